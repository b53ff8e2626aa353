/*
 * Runs the game's ticks for the rollback session and keeps what each tick left in a ring of
 * records. A re-run overwrites the tick's earlier record, so confirming it hands on the latest
 * run.
 */
#include "online_game/game_link.h"

#include "igra/game.h"

namespace brakmor::online {

GameLink::GameLink(Game& game, Hooks hooks) : game_(game), hooks_(std::move(hooks)) {}

void GameLink::save(int slot) { slots_.at(static_cast<std::size_t>(slot)) = game_.snapshot(); }

void GameLink::load(int slot) { game_.restore(slots_.at(static_cast<std::size_t>(slot))); }

std::uint32_t GameLink::shared_checksum(const Snapshot& snapshot) {
  Snapshot shared = snapshot;
  // Each player's own volumes and mute: two honest machines may differ here.
  shared.game.audio = AudioSettings{};
  shared.game.mute_key_held = false;
  const std::uint64_t sum = checksum(shared);
  // Folds the upper half into the lower, so a difference in either half can reach the 32 bits
  // sent.
  return static_cast<std::uint32_t>(sum ^ (sum >> 32));
}

std::uint32_t GameLink::advance(std::uint32_t tick, const TickInputs& inputs, TickRun run) {
  if (run == TickRun::FirstShown)
    hooks_.show(inputs);
  else
    game_.rerun(inputs);
  // Tick 70 uses record 6 (70 % 64), so a tick has to be confirmed before the one 64 later runs.
  TickRecord& record = records_[tick % kKept];
  record.input = game_.state().input;
  record.lines = game_.tick_lines();
  record.decided = game_.fight_decided();
  record.note = hooks_.note ? hooks_.note(tick, record.lines) : std::string();
  if (run == TickRun::FirstShown && hooks_.shown) hooks_.shown(tick);
  return shared_checksum(game_.snapshot());
}

void GameLink::confirmed(std::uint32_t tick, const TickInputs&, std::uint32_t) {
  hooks_.confirmed(tick, records_[tick % kKept]);
}

}  // namespace brakmor::online
