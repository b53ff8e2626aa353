/*
 * Runs the simulator as a child process through the shell and collects its results from files in a
 * scratch folder. The fixture prepares that folder with the pictures before each test and deletes
 * it afterwards, so output and trace must be read within the test body.
 */
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace brakmor::test {

struct Result {
  int status;
  std::string out;
  std::string err;
};

inline std::string slurp(const std::filesystem::path& file) {
  // A file that cannot be opened yields an empty string.
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs brakmor-sim in `dir` with the given arguments and script on standard input.
inline Result run_sim(const std::filesystem::path& dir, const std::string& args, const std::string& script) {
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the shell reads it.
  std::ofstream(dir / "script.txt") << script;
  const std::string command =
      "cd '" + dir.string() + "' && '" BRAKMOR_SIM "' " + args + " < script.txt > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  // An exit code of 3 gives 3; -1 means the shell itself did not exit normally.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
}

// A scratch folder with its own copy of the generated pictures, for one runner test.
class SimDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart.
    dir = std::filesystem::temp_directory_path() / ("brakmor-runner-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(BRAKMOR_SPRITES, dir / "sprites", std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::vector<nlohmann::json> trace() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / "trace.jsonl");
    // A missing trace gives an empty list, while a blank line makes parse throw.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path dir;
};

}  // namespace brakmor::test
