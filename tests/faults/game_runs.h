#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "faults/child_run.h"
#include "faults/sprite_farm.h"

namespace brakmor::faults {

// What a run of the game left: how it ended and the windows it opened ("WxH" lines).
struct GameRun {
  ChildEnd end;
  std::string windows;
};

// The real game in the farm, headless (dummy video) unless `environment` says otherwise, with the window
// spy preloaded.
GameRun run_game(const SpriteFarm& farm, std::map<std::string, std::optional<std::string>> environment = {});

// The runner in the farm, going from the menu through Begin the fight to START.
ChildEnd run_runner_to_start(const SpriteFarm& farm);
// The runner in the farm, straight into a fight of the pairing "KIND1,KIND2" for a few ticks.
ChildEnd run_runner_fight(const SpriteFarm& farm, const std::string& pairing);

// How the game must stop on a picture it cannot read: a failing status, nothing on standard output and
// exactly one line on standard error, "PROGRAM: sprites/FILE: reason".
::testing::AssertionResult stopped_naming(const ChildEnd& end, const std::string& program, const std::string& file);

}  // namespace brakmor::faults
