#include "sound/sound_names.h"
#include "sound_measures.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

constexpr std::size_t kTickSamples = 2400 * 2;  // 50 ms of stereo at 48 kHz
constexpr double kLongestEffect = 2.5;          // seconds: no effect rings longer
const double kAudible = kFullScale * 0.01;      // -40 dBFS

// The mix of whole fights, rendered by the runner as the game plays them.
class RenderedMix : public SimDir {
 protected:
  void SetUp() override {
    SimDir::SetUp();
    std::filesystem::copy(BRAKMOR_SOUNDS, dir / "sounds", std::filesystem::copy_options::recursive);
  }
  Frames render(const std::string& args, const std::string& script) {
    const Result r = run_sim(dir, args + " --trace trace.jsonl --audio mix.wav", script);
    EXPECT_EQ(r.status, 0) << r.err;
    return read_wav((dir / "mix.wav").string());
  }
  static double block_level(const Frames& f, int tick) {
    return rms(f, (tick - 1) * kTickSamples, tick * kTickSamples);
  }
};

std::string golden(const char* script) { return slurp(std::string(BRAKMOR_GOLDEN) + "/" + script); }

TEST_F(RenderedMix, IsLoudWhereTheEffectsStartAndSilentWellAfter) {
  // No music, so the effects stand alone.
  // A long look at the verdict before Space, so that everything has rung out for a while.
  std::string script = golden("two_players.script");
  script.insert(script.rfind("5 Space"), "100\n");
  const Frames mix = render("--volume 100,0,100", script);
  const auto t = trace();
  ASSERT_EQ(mix.size(), t.size() * kTickSamples);
  int last_start = -1000, hit_ticks = 0, quiet_ticks = 0;
  for (const auto& line : t) {
    const int tick = line["tick"];
    const auto out = line["out"].get<std::vector<std::string>>();
    if (!line["sounds"].empty()) {
      last_start = tick;
      EXPECT_GT(block_level(mix, tick), kAudible) << "tick " << tick << " " << line["sounds"];
    }
    // The hit is heard on the tick its line is written.
    if (std::count(out.begin(), out.end(), "ИИ попал") + std::count(out.begin(), out.end(), "игрок попал") > 0) {
      ++hit_ticks;
      EXPECT_GT(block_level(mix, tick), 2 * kAudible) << "tick " << tick;
    }
    if ((tick - last_start) * 0.05 > kLongestEffect) {
      ++quiet_ticks;
      EXPECT_EQ(peak(mix, (tick - 1) * kTickSamples, tick * kTickSamples), 0) << "tick " << tick;
    }
  }
  EXPECT_GT(hit_ticks, 3);
  EXPECT_GT(quiet_ticks, 0);
}

TEST_F(RenderedMix, IsSilentWhenMuted) {
  const Frames loud = render("", "1\n" + golden("two_players.script"));
  const auto heard = trace();
  EXPECT_GT(peak(loud), kAudible);
  const Frames muted = render("", "1 M\n" + golden("two_players.script"));
  const auto muted_trace = trace();
  ASSERT_EQ(muted.size(), loud.size());
  EXPECT_EQ(peak(muted), 0);
  // Muting silences the mix, not the game: the same effects start on the same ticks.
  ASSERT_EQ(muted_trace.size(), heard.size());
  for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(muted_trace[i]["sounds"], heard[i]["sounds"]);
}

TEST_F(RenderedMix, PlaysTheMusicUnderTheWholeFight) {
  const Frames mix = render("--volume 100,70,0", golden("vs_computer.script"));
  int fight_ticks = 0;
  for (const auto& line : trace()) {
    if (line["music"] != "fight") continue;
    ++fight_ticks;
    EXPECT_GT(block_level(mix, line["tick"]), kAudible / 4) << "tick " << line["tick"];
  }
  EXPECT_GT(fight_ticks, 100);
}

// One effect alone, at full volume, comes out sample for sample as its file holds it.
TEST_F(RenderedMix, MixesTheDecodedSamplesUnchangedAtFullVolume) {
  const Frames mix = render("--fight Rak,Glaid --second --volume 100,0,100", "1 X\n20\n");
  const Frames claw = read_wav(effect_file((dir / "sounds").string(), "attack_rak"));
  ASSERT_GE(mix.size(), claw.size());
  EXPECT_TRUE(std::equal(claw.begin(), claw.end(), mix.begin()));
  EXPECT_EQ(peak(mix, claw.size()), 0);
  // At half the master volume every sample is halved as the mixer halves it.
  const Frames half = render("--fight Rak,Glaid --second --volume 50,0,100", "1 X\n20\n");
  for (std::size_t i = 0; i < claw.size(); ++i) ASSERT_EQ(half[i], claw[i] * 64 / 128) << "sample " << i;
}

TEST_F(RenderedMix, ASoundFolderMissingAFileStopsTheRunNamingIt) {
  std::filesystem::remove(dir / "sounds" / "hit.wav");
  const Result r = run_sim(dir, "--fight Rak,Glaid --audio mix.wav", "1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("sounds/hit.wav"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
}  // namespace brakmor::test
