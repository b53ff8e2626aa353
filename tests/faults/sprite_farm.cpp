/*
 * Builds a throwaway tree of links to the generated pictures and spoils chosen files in it. The
 * constructor recreates the folders and links each file. damage() swaps one link for a real file,
 * or for nothing, and the destructor clears the tree away.
 */
#include "faults/sprite_farm.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace brakmor::faults {

namespace {

std::vector<char> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string name_of(Damage damage) {
  switch (damage) {
    case Damage::Missing:
      return "Missing";
    case Damage::Empty:
      return "Empty";
    case Damage::Truncated:
      return "Truncated";
    case Damage::Garbage:
      return "Garbage";
  }
  return "?";
}

SpriteFarm::SpriteFarm() {
  static std::atomic<int> made{0};
  // The process id keeps parallel test processes apart, and the counter keeps farms within one
  // process apart.
  dir_ = fs::temp_directory_path() / ("brakmor-faults-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
  // An earlier process with the same id may have left its folder behind.
  fs::remove_all(dir_);
  const fs::path source(BRAKMOR_SPRITES);
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const fs::path target = dir_ / "sprites" / fs::relative(entry.path(), source);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else {
      fs::create_directories(target.parent_path());
      fs::create_symlink(entry.path(), target);
    }
  }
}

SpriteFarm::~SpriteFarm() { fs::remove_all(dir_); }

void SpriteFarm::damage(const std::string& file, Damage how) {
  const fs::path link = dir_ / "sprites" / file;
  std::vector<char> bytes = bytes_of(link);
  // The link goes after its bytes are read but before anything is written: writing through it
  // would overwrite the generated picture.
  fs::remove(link);
  switch (how) {
    case Damage::Missing:
      return;
    case Damage::Empty:
      bytes.clear();
      break;
    case Damage::Truncated:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::Garbage: {
      // Seeding with the file's size gives the same garbage on each run.
      std::mt19937 dice(static_cast<unsigned>(bytes.size()));
      for (char& b : bytes) b = static_cast<char>(dice());
      break;
    }
  }
  write(link, bytes);
}

}  // namespace brakmor::faults
