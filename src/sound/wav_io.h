#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brakmor {

// A sound file that cannot be read or written; what() names the file and why, in printable text.
class SoundFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Interleaved 16-bit frames (left, right) at 48 kHz.
using Frames = std::vector<std::int16_t>;

// Writes 48 kHz 16-bit stereo WAV holding exactly these samples.
void write_wav(const std::string& path, const Frames& frames);
// Why `path` cannot be a sound file at all (missing, a folder, a pipe...), or nothing when it may be one.
std::optional<std::string> not_a_sound_file(const std::string& path);
// Reads a WAV file; it must be 48 kHz stereo.
Frames read_wav(const std::string& path);

}  // namespace brakmor
