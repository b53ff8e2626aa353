#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace brakmor {

// Writes `text` as the whole of `file` through a temporary file beside it and a rename, so that a crash
// leaves the old file or the new one, never half of one. The folder must exist. Returns why it could
// not, or nullopt.
std::optional<std::string> write_atomically(const std::filesystem::path& file, const std::string& text);

}  // namespace brakmor
