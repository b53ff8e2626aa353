#include "sound/wav_io.h"

#include <sndfile.h>

#include <memory>

#include "common/terminal_text.h"
#include "sound/sound_names.h"

namespace brakmor {

namespace {
using SoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;
}  // namespace

void write_wav(const std::string& path, const Frames& frames) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const SoundFile file(sf_open(path.c_str(), SFM_WRITE, &info), sf_close);
  if (!file) throw SoundFileError("cannot write " + quoted_file_name(path) + ": " + sf_strerror(nullptr));
  // Only the samples: no peak chunk with a time stamp in it, so the same sound gives the same bytes.
  sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  const auto count = static_cast<sf_count_t>(frames.size());
  if (sf_write_short(file.get(), frames.data(), count) != count)
    throw SoundFileError("cannot write " + quoted_file_name(path) + ": " + sf_strerror(file.get()));
}

Frames read_wav(const std::string& path) {
  SF_INFO info{};
  const SoundFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
  if (!file) throw SoundFileError("cannot read " + quoted_file_name(path) + ": " + sf_strerror(nullptr));
  if (info.samplerate != kSampleRate || info.channels != kChannels)
    throw SoundFileError("cannot read " + path + ": not 48 kHz stereo");
  Frames frames(static_cast<std::size_t>(info.frames) * kChannels);
  const auto count = static_cast<sf_count_t>(frames.size());
  if (sf_read_short(file.get(), frames.data(), count) != count)
    throw SoundFileError("cannot read " + quoted_file_name(path) + ": " + sf_strerror(file.get()));
  return frames;
}

}  // namespace brakmor
