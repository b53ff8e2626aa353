// Picture paths that are not ordinary pictures: a header claiming a giant picture, a folder, a named
// pipe, a file the game may not read, a JPEG with bytes after its end. Each refusal is one exact line,
// status 1, before any window opens; the giant is refused from its header, at once and without memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "faults/game_runs.h"
#include "faults/sprite_farm.h"
#include "platform/picture.h"
#include "platform/sdl_session.h"

namespace {

namespace fs = std::filesystem;
using namespace brakmor::faults;

void put_big_endian(std::string& out, std::uint32_t value) {
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>((value >> shift) & 0xFF);
}

// The PNG chunk checksum (CRC-32, as the format defines it), bit by bit: a few bytes only.
std::uint32_t crc32_of(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void put_chunk(std::string& out, const std::string& type, const std::string& data) {
  put_big_endian(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  put_big_endian(out, crc32_of(body));
}

// A complete, well-formed PNG whose header claims width x height pixels (its pixel data is a stub).
void write_png_header_claiming(const fs::path& file, std::uint32_t width, std::uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  put_big_endian(header, width);
  put_big_endian(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  put_chunk(png, "IEND", "");
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << png;
}

// Replaces the farm's link with a copy of the generated file, so that it can be changed.
void copy_over_link(const SpriteFarm& farm, const std::string& file) {
  const fs::path link = farm.dir() / "sprites" / file;
  fs::remove(link);
  fs::copy_file(fs::path(BRAKMOR_SPRITES) / file, link);
}

struct OddFile {
  const char* name;
  std::string file;
  std::function<void(const SpriteFarm&, const fs::path&)> make;
  std::string reason;  // what follows "brakmor: sprites/FILE: "
};

void PrintTo(const OddFile& o, std::ostream* os) { *os << o.name; }

const std::vector<OddFile> kOddFiles = {
    {"GiantPng", "punch.png", [](const SpriteFarm&, const fs::path& p) { write_png_header_claiming(p, 60000, 60000); },
     "picture is 60000 × 60000, larger than 8192 × 8192"},
    {"WidePng", "Rak/1.png", [](const SpriteFarm&, const fs::path& p) { write_png_header_claiming(p, 8193, 10); },
     "picture is 8193 × 10, larger than 8192 × 8192"},
    {"TallPng", "Glaid/39.png", [](const SpriteFarm&, const fs::path& p) { write_png_header_claiming(p, 1, 8193); },
     "picture is 1 × 8193, larger than 8192 × 8192"},
    {"Folder", "punch.png",
     [](const SpriteFarm&, const fs::path& p) {
       fs::remove(p);
       fs::create_directory(p);
     },
     "is a folder, not a picture file"},
    {"NamedPipe", "Rumble/1.png",
     [](const SpriteFarm&, const fs::path& p) {
       fs::remove(p);
       ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
     },
     "is not a regular file (a pipe, device or socket)"},
    {"CutJpeg", "bg2.jpg",
     [](const SpriteFarm& farm, const fs::path& p) {
       copy_over_link(farm, "bg2.jpg");
       fs::resize_file(p, fs::file_size(p) - 2);  // without its end marker
     },
     "the JPEG data stops before its end"},
};

class OddFileTest : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddFileTest, StopsTheGameWithItsOwnLineBeforeAnyWindow) {
  SpriteFarm farm;
  GetParam().make(farm, farm.dir() / "sprites" / GetParam().file);
  const GameRun run = run_game(farm);
  EXPECT_TRUE(run.end.exited && run.end.status == 1) << run.end.describe();
  EXPECT_EQ(run.end.err, "brakmor: sprites/" + GetParam().file + ": " + GetParam().reason + "\n");
  EXPECT_EQ(run.end.out, "");
  EXPECT_EQ(run.windows, "");
}

INSTANTIATE_TEST_SUITE_P(Table, OddFileTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableFile, StopsTheGameSayingSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file whatever its permissions";
  SpriteFarm farm;
  copy_over_link(farm, "position.png");
  fs::permissions(farm.dir() / "sprites/position.png", fs::perms::none);
  const GameRun run = run_game(farm);
  EXPECT_TRUE(run.end.exited && run.end.status == 1) << run.end.describe();
  EXPECT_EQ(run.end.err, "brakmor: sprites/position.png: cannot read the file: Permission denied\n");
  EXPECT_EQ(run.windows, "");
}

long peak_kilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Before the header was read, this picture took some 100 s and 14 GB before the decoder gave up.
TEST(GiantPicture, IsRefusedFromItsHeaderAtOnceAndWithoutMemory) {
  brakmor::SdlSession sdl;
  SpriteFarm farm;
  const fs::path file = farm.dir() / "sprites/punch.png";
  write_png_header_claiming(file, 60000, 60000);
  const long before = peak_kilobytes();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(brakmor::load_picture(file.string(), 25, 25), brakmor::PictureError);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_LT(peak_kilobytes() - before, 16 * 1024) << "the peak grew by " << peak_kilobytes() - before << " KB";
}

// Cameras and editors leave bytes after a JPEG's end marker: the picture is whole and reads as without them.
TEST(JpegWithTrailingBytes, ReadsLikeTheSamePictureWithout) {
  brakmor::SdlSession sdl;
  SpriteFarm farm;
  copy_over_link(farm, "bg3.jpg");
  const fs::path file = farm.dir() / "sprites/bg3.jpg";
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string("\0\0trailer written by an editor\xFF", 32);
  const brakmor::Picture with = brakmor::load_picture(file.string(), 1600, 800);
  const brakmor::Picture without = brakmor::load_picture((fs::path(BRAKMOR_SPRITES) / "bg3.jpg").string(), 1600, 800);
  ASSERT_EQ(with.width(), without.width());
  for (int y = 0; y < 800; y += 97)
    for (int x = 0; x < 1600; x += 89) ASSERT_EQ(with.pixel(x, y), without.pixel(x, y)) << x << "," << y;
}

TEST(JpegWithTrailingBytes, StartsTheGame) {
  SpriteFarm farm;
  copy_over_link(farm, "bg1.jpg");
  std::ofstream(farm.dir() / "sprites/bg1.jpg", std::ios::binary | std::ios::app) << "Exif trailer";
  const ChildEnd end = run_runner_to_start(farm);
  EXPECT_TRUE(end.exited && end.status == 0 && end.err.empty()) << end.describe();
}

}  // namespace
