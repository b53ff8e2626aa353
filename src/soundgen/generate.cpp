#include "soundgen/generate.h"

#include <filesystem>
#include <future>
#include <vector>

#include "sound/sound_names.h"
#include "soundgen/effects.h"
#include "soundgen/music.h"
#include "soundgen/wav_file.h"

namespace brakmor::soundgen {

void write_all_sounds(const std::string& dir) {
  std::filesystem::create_directories(dir);
  // The two loops are the long work: each on its own thread, beside the effects.
  std::vector<std::future<void>> loops;
  for (std::string_view name : kMusicNames)
    loops.push_back(
        std::async(std::launch::async, [&dir, name] { write_wav(music_file(dir, name), quantise(make_music(name))); }));
  for (std::string_view name : kEffectNames) write_wav(effect_file(dir, name), quantise(make_effect(name)));
  for (auto& loop : loops) loop.get();
}

}  // namespace brakmor::soundgen
