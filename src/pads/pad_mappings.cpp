#include "pads/pad_mappings.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <system_error>

namespace brakmor {

std::optional<std::filesystem::path> config_folder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "brakmor";
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    return std::filesystem::path(home) / ".config" / "brakmor";
  return std::nullopt;
}

void add_user_pad_mappings(std::ostream& warnings) {
  const auto folder = config_folder();
  if (!folder) return;
  const std::filesystem::path file = *folder / "gamecontrollerdb.txt";
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (!std::filesystem::is_regular_file(status)) {
    warnings << "brakmor: pad mappings " << file.string() << " ignored: not a regular file\n";
    return;
  }
  if (SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0)
    warnings << "brakmor: pad mappings " << file.string() << " ignored: " << SDL_GetError() << '\n';
}

}  // namespace brakmor
