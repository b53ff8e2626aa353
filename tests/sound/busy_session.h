#pragma once
#include <string>
#include <vector>

namespace brakmor::test {

// The busiest play the sound has to carry: two players walk into reach, then mash attacks and jumps,
// backing off and coming in again, for 667 ticks (a ninth of five minutes) on one pairing.
inline std::string busy_fight_script() {
  const std::vector<std::string> mash = {"X K", "", "X K T", "Up", "X K", "", "K X Up", "T", "X", "K"};
  const std::vector<std::string> apart = {"F Right X", "F Right", "F Right T K", "F Right", "F Right X Up", "F Right"};
  const std::vector<std::string> back = {"H Left K", "H Left", "H Left X T", "H Left", "H Left Up K", "H Left"};
  constexpr int kTicks = 667;
  std::string script = "12 H Left\n";
  int ticks = 12;
  while (ticks < kTicks)
    for (const auto& [block, repeats] : {std::pair{&mash, 4}, std::pair{&apart, 2}, std::pair{&back, 2}})
      for (int r = 0; r < repeats; ++r)
        for (const std::string& keys : *block)
          if (ticks < kTicks) {
            script += keys.empty() ? "1\n" : "1 " + keys + "\n";
            ++ticks;
          }
  return script;
}

inline const std::vector<std::string>& every_pairing() {
  static const std::vector<std::string> pairings = {"Rumble,Rumble", "Rumble,Rak", "Rumble,Glaid",
                                                    "Rak,Rumble",    "Rak,Rak",    "Rak,Glaid",
                                                    "Glaid,Rumble",  "Glaid,Rak",  "Glaid,Glaid"};
  return pairings;
}

}  // namespace brakmor::test
