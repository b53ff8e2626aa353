/*
 * Writes and reads sound files through libsndfile, accepting only 48 kHz stereo on the way in.
 * Samples travel as interleaved 16-bit values, and a failure becomes a SoundFileError carrying the
 * quoted path and reason. The reader first asks not_a_sound_file, so a missing path or a folder is
 * refused before the library opens it. The file handle closes itself, also when an error is
 * thrown.
 */
#include "sound/wav_io.h"

#include <sndfile.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "common/terminal_text.h"
#include "sound/sound_names.h"

namespace brakmor {

namespace {
using SoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;
}

void write_wav(const std::string& path, const Frames& frames) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const SoundFile file(sf_open(path.c_str(), SFM_WRITE, &info), sf_close);
  // With no handle to ask, sf_strerror takes null and reports why the open failed.
  if (!file)
    throw SoundFileError("cannot write " + quoted_file_name(path) + ": " +
                         quoted_for_terminal(sf_strerror(nullptr), kQuotedReasonShown));
  // Only the samples: no peak chunk with a time stamp in it, so the same sound gives the same bytes.
  sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  const auto count = static_cast<sf_count_t>(frames.size());
  if (sf_write_short(file.get(), frames.data(), count) != count)
    throw SoundFileError("cannot write " + quoted_file_name(path) + ": " +
                         quoted_for_terminal(sf_strerror(file.get()), kQuotedReasonShown));
}

std::optional<std::string> not_a_sound_file(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Tested before the error code, which a missing file may set too.
  if (status.type() == std::filesystem::file_type::not_found) return "no such file";
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) return "is a folder, not a sound file";
  // A pipe or a device would hold the reader up for ever, or read without end.
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file (a pipe, device or socket)";
  return std::nullopt;
}

Frames read_wav(const std::string& path) {
  if (const auto problem = not_a_sound_file(path))
    throw SoundFileError("cannot read " + quoted_file_name(path) + ": " +
                         quoted_for_terminal(*problem, kQuotedReasonShown));
  SF_INFO info{};
  const SoundFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
  if (!file)
    throw SoundFileError("cannot read " + quoted_file_name(path) + ": " +
                         quoted_for_terminal(sf_strerror(nullptr), kQuotedReasonShown));
  // Nothing is resampled here. The sample depth is not checked, because sf_read_short converts
  // other depths to 16 bits.
  if (info.samplerate != kSampleRate || info.channels != kChannels)
    throw SoundFileError("cannot read " + quoted_file_name(path) + ": not 48 kHz stereo");
  // The library counts left-right pairs: one second is 48000 frames but 96000 samples.
  Frames frames(static_cast<std::size_t>(info.frames) * kChannels);
  const auto count = static_cast<sf_count_t>(frames.size());
  // A short read is an error, so a partly filled buffer is never returned.
  if (sf_read_short(file.get(), frames.data(), count) != count)
    throw SoundFileError("cannot read " + quoted_file_name(path) + ": " +
                         quoted_for_terminal(sf_strerror(file.get()), kQuotedReasonShown));
  return frames;
}

}  // namespace brakmor
