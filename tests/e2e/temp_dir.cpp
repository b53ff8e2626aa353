/*
 * Makes a uniquely named scratch directory that lives as long as its object, and reads whole files
 * back as unaltered bytes.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace brakmor::e2e {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brakmor-e2e-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace brakmor::e2e
