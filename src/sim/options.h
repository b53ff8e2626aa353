#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "replay/replay_setup.h"
#include "sound/audio_settings.h"

namespace brakmor::sim {

struct Shot {
  long tick;
  std::string file;
};

// Playing one side of an online fight instead of a script alone.
struct OnlineOptions {
  bool hosting = false;
  std::string address;  // guest: the host to join; host: "" (every address)
  int port = 7510;
  int tick_ms = 50;
  int input_delay = 2;  // ticks, or kAutoInputDelay; the host's choice reaches the guest
  int net_delay = 0, net_jitter = 0, net_loss = 0, net_dup = 0;
  unsigned net_seed = 1;
  std::string as_version;  // empty: this build's version; tests of the refusal claim another
};

// The runner's command line.
struct Options {
  unsigned seed = 1;
  std::optional<std::pair<int, int>> size;
  std::optional<std::pair<int, int>> fight;  // roster indices of player one and the opponent
  bool second = false;
  MatchOptions match;
  bool training = false;  // training instead of a fight: its selection, or with --fight its fight at once
  std::string trace_file;
  std::string audio_file;
  std::optional<AudioSettings> volumes;  // master, music and effects from --volume
  std::vector<Shot> shots;
  std::string script = "-";
  std::string settings_file;  // empty: the standard keys, and no settings file is read or written
  // The settings file's volumes and mute are taken too, and the file is written whenever the run changes
  // a setting, as the game writes its own.
  bool keep_settings = false;
  int synctest = 0;     // re-run this many ticks after every tick and compare checksums; 0 leaves it off
  std::string replay;   // play this replay instead of a script
  std::string record;   // write the run's input here as a replay
  std::string replays;  // the folder the Replays screen lists; empty: none
  std::optional<OnlineOptions> online;
  bool frame_data = false;  // print each kind's moves, as measured from the rules, and nothing else
  bool markdown = false;    // with frame_data: as the README's markdown table instead of JSON
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The window sizes the game plays at: the only ones --size takes and a guest accepts from its host.
inline constexpr std::pair<int, int> kGameSizes[] = {{800, 700}, {1200, 800}, {1600, 900}};
bool is_game_size(int width, int height);

// Further back than a second of play a rollback will never go.
inline constexpr int kMaxSynctest = 20;

inline constexpr const char* kUsage =
    "usage: brakmor-sim [--seed N] [--size WxH] [--fight KIND1,KIND2] [--second] [--training] [--trace FILE] "
    "[--rounds 1|3|5] [--clock 0|60|99] [--computer easy|normal|hard] [--audio FILE.wav] "
    "[--volume MASTER,MUSIC,EFFECTS] [--shot TICK:FILE.png ...] [--settings FILE [--keep-settings]] [--synctest K] "
    "[--record FILE] [--replays DIR] [--replay FILE | SCRIPT]\n"
    "       brakmor-sim (--host PORT | --join ADDR:PORT) [--tick-ms N] [--input-delay 0-3|auto] [--net-delay MS] "
    "[--net-jitter MS] [--net-loss PCT] [--net-dup PCT] [--net-seed N] [--trace FILE] [--record FILE] [SCRIPT]\n"
    "       brakmor-sim --frame-data [--markdown]";

Options parse_options(const std::vector<std::string>& args);

// The part of the options a replay carries.
replay::ReplaySetup setup_of(const Options& options);

}  // namespace brakmor::sim
