// The settings' Sound page heard: a volume it changes and its mute reach the mix from the next sample on.
#include "sound_measures.h"
#include "support/run_sim.h"

namespace brakmor::test {
namespace {

constexpr std::size_t kTickSamples = 2400 * 2;  // 50 ms of stereo at 48 kHz

class SoundPageMix : public SimDir {
 protected:
  void SetUp() override {
    SimDir::SetUp();
    std::filesystem::copy(BRAKMOR_SOUNDS, dir / "sounds", std::filesystem::copy_options::recursive);
  }
  // The menus' music alone (no effects), with the script's clicks on the Sound page.
  Frames render(const std::string& clicks) {
    // Into the settings, then the Sound page by its label: the clicks start at tick 6.
    const std::string script = "2 @200,450\n1 down\n1 @0,0\n1 @640,150 tap\n" + clicks + "60\n";
    const Result r = run_sim(dir, "--volume 100,70,0 --audio mix.wav", script);
    EXPECT_EQ(r.status, 0) << r.err;
    return read_wav((dir / "mix.wav").string());
  }
};

TEST_F(SoundPageMix, TheMasterVolumeAndTheMuteAreHeardAtOnce) {
  // Five clicks on the master's "-" (50 %), or five clicks beside it that change nothing, or one on Mute.
  std::string halved, unchanged;
  for (int i = 0; i < 5; ++i) {
    halved += "1 @430,260 tap\n";
    unchanged += "1 @300,260 tap\n";
  }
  const Frames half = render(halved), whole = render(unchanged), muted = render("1 @150,500 tap\n4\n");
  ASSERT_EQ(half.size(), whole.size());
  ASSERT_EQ(muted.size(), whole.size());
  // Before the first click the runs are the same music.
  const std::size_t first_click = 5 * kTickSamples, after = 11 * kTickSamples;
  EXPECT_GT(rms(whole, 0, first_click), 100);
  EXPECT_EQ(rms(half, 0, first_click), rms(whole, 0, first_click));
  // From the tick after the fifth click on, at half the level (44 / 89 of the mixer's 128), every tick.
  for (std::size_t from = after; from + kTickSamples <= whole.size(); from += kTickSamples) {
    const double ratio = rms(half, from, from + kTickSamples) / rms(whole, from, from + kTickSamples);
    EXPECT_NEAR(ratio, 44.0 / 89.0, 0.02) << "tick " << from / kTickSamples + 1;
  }
  // Muted on its tick: nothing from the next one on.
  EXPECT_GT(rms(muted, 0, first_click), 100);
  EXPECT_EQ(peak(muted, first_click + kTickSamples), 0);
}

}  // namespace
}  // namespace brakmor::test
