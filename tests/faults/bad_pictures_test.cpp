// A picture the game cannot read, one at a time, in every way a file can be broken: the game stops with
// one line naming the file before any window opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <tuple>
#include <vector>

#include "faults/game_runs.h"
#include "faults/loading_order.h"
#include "faults/sprite_farm.h"
#include "platform/picture.h"
#include "platform/sdl_session.h"

namespace {

using namespace brakmor::faults;

struct Broken {
  std::string file;
  Damage damage;
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.file << " " << name_of(b.damage); }

std::string test_name(const ::testing::TestParamInfo<Broken>& info) {
  std::string name = info.param.file + "_" + name_of(info.param.damage);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

std::vector<Broken> each(const std::vector<std::string>& files, Damage damage) {
  std::vector<Broken> cases;
  for (const std::string& file : files) cases.push_back({file, damage});
  return cases;
}

// The first and last numbered picture of each gallery, and every other start-up picture.
std::vector<std::string> representatives() {
  const std::vector<std::string> all = start_up_pictures();
  std::vector<std::string> chosen;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto folder = [](const std::string& f) { return f.substr(0, f.find('/') + 1); };
    const bool numbered = all[i].find('/') != std::string::npos;
    const bool first = i == 0 || folder(all[i - 1]) != folder(all[i]);
    const bool last = i + 1 == all.size() || folder(all[i + 1]) != folder(all[i]);
    if (!numbered || first || last) chosen.push_back(all[i]);
  }
  return chosen;
}

using StartUpPictureTest = ::testing::TestWithParam<Broken>;

TEST_P(StartUpPictureTest, StopsTheGameNamingItBeforeAnyWindow) {
  SpriteFarm farm;
  farm.damage(GetParam().file, GetParam().damage);
  const GameRun run = run_game(farm);
  EXPECT_TRUE(stopped_naming(run.end, "brakmor", GetParam().file));
  EXPECT_EQ(run.windows, "");
}

INSTANTIATE_TEST_SUITE_P(Missing, StartUpPictureTest, ::testing::ValuesIn(each(start_up_pictures(), Damage::Missing)),
                         test_name);
INSTANTIATE_TEST_SUITE_P(Garbage, StartUpPictureTest, ::testing::ValuesIn(each(start_up_pictures(), Damage::Garbage)),
                         test_name);
INSTANTIATE_TEST_SUITE_P(Empty, StartUpPictureTest, ::testing::ValuesIn(each(representatives(), Damage::Empty)),
                         test_name);
INSTANTIATE_TEST_SUITE_P(Truncated, StartUpPictureTest, ::testing::ValuesIn(each(representatives(), Damage::Truncated)),
                         test_name);

// Every picture, broken each way, read on its own: the loader refuses it with its path. This covers the
// files that the game runs above take only a sample of.
class LoaderTest : public ::testing::TestWithParam<Damage> {
 protected:
  brakmor::SdlSession sdl;
};

TEST_P(LoaderTest, RefusesEveryBrokenPictureNamingIt) {
  SpriteFarm farm;
  std::vector<std::string> files = start_up_pictures();
  files.push_back(kHitPicture);
  for (const std::string& file : files) {
    farm.damage(file, GetParam());
    const std::string path = (farm.dir() / "sprites" / file).string();
    try {
      brakmor::load_picture(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const brakmor::PictureError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(path + ": ")) << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachDamage, LoaderTest,
                         ::testing::Values(Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage),
                         [](const auto& info) { return name_of(info.param); });

// With two pictures broken, the one the game reads first is named, whatever their folders or names say.
using TwoBrokenTest = ::testing::TestWithParam<std::tuple<Broken, Broken>>;

TEST_P(TwoBrokenTest, NamesTheFirstInLoadingOrder) {
  const auto& [one, other] = GetParam();
  const std::vector<std::string> order = start_up_pictures();
  const auto place = [&](const Broken& b) { return std::find(order.begin(), order.end(), b.file) - order.begin(); };
  SpriteFarm farm;
  farm.damage(one.file, one.damage);
  farm.damage(other.file, other.damage);
  const GameRun run = run_game(farm);
  EXPECT_TRUE(stopped_naming(run.end, "brakmor", place(one) < place(other) ? one.file : other.file));
  EXPECT_EQ(run.windows, "");
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TwoBrokenTest,
    ::testing::Values(std::tuple{Broken{"Rak/14.png", Damage::Missing}, Broken{"Rak/2.png", Damage::Truncated}},
                      std::tuple{Broken{"cop.ico", Damage::Garbage}, Broken{"Rak/1.png", Damage::Empty}},
                      std::tuple{Broken{"Glaid/1.png", Damage::Missing}, Broken{"punch.png", Damage::Garbage}},
                      std::tuple{Broken{"bg1.jpg", Damage::Truncated}, Broken{"Rumble/66.png", Damage::Truncated}},
                      std::tuple{Broken{"position.png", Damage::Empty}, Broken{"bg3.jpg", Damage::Missing}}));

// hit.png is read when START builds a fight: the runner walks there from the menu.
using HitPictureTest = ::testing::TestWithParam<Damage>;

TEST_P(HitPictureTest, StopsTheRunnerAtStartNamingIt) {
  SpriteFarm farm;
  farm.damage(kHitPicture, GetParam());
  EXPECT_TRUE(stopped_naming(run_runner_to_start(farm), "brakmor-sim", kHitPicture));
}

INSTANTIATE_TEST_SUITE_P(EachDamage, HitPictureTest,
                         ::testing::Values(Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage),
                         [](const auto& info) { return name_of(info.param); });

// A kind's second colours are read only when a match of that kind against itself begins; a bad one
// stops the runner then, naming it, and never troubles a fight of two kinds.
using SecondColoursPictureTest = ::testing::TestWithParam<Damage>;

TEST_P(SecondColoursPictureTest, StopsAMirrorMatchAtStartNamingItAndNoOtherPairing) {
  const std::string file = "Glaid_alt/1.png";
  SpriteFarm farm;
  farm.damage(file, GetParam());
  EXPECT_TRUE(stopped_naming(run_runner_fight(farm, "Glaid,Glaid"), "brakmor-sim", file));
  const ChildEnd other = run_runner_fight(farm, "Rak,Glaid");
  EXPECT_TRUE(other.exited && other.status == 0 && other.err.empty()) << other.describe();
}

INSTANTIATE_TEST_SUITE_P(EachDamage, SecondColoursPictureTest, ::testing::Values(Damage::Missing, Damage::Garbage),
                         [](const auto& info) { return name_of(info.param); });

TEST(HitPictureWhole, TheSameWalkReachesTheFight) {
  SpriteFarm farm;
  const ChildEnd end = run_runner_to_start(farm);
  ASSERT_TRUE(end.exited && end.status == 0 && end.err.empty()) << end.describe();
  std::ifstream trace(farm.dir() / "trace.jsonl");
  std::string line, last;
  while (std::getline(trace, line)) last = line;
  EXPECT_NE(last.find("\"current\":1,"), std::string::npos) << last;
}

}  // namespace
