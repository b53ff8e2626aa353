/*
 * Finds the game's config folder from the environment and hands the controller mapping file in it
 * to SDL. Trouble is not reported to the caller: a missing folder or file passes in silence, and a
 * file that cannot be used costs one warning line.
 */
#include "pads/pad_mappings.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <system_error>

#include "common/file_problem.h"
#include "common/terminal_text.h"

namespace brakmor {

std::optional<std::filesystem::path> config_folder() {
  // An unset, empty or relative value falls through to HOME.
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
  const std::string shown = quoted_file_name(file.string());
  std::error_code error;
  // With an error code this does not throw. Only a missing file ends quietly below; a status that
  // failed otherwise goes on to be told as a problem.
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return;
  std::optional<std::string> problem = file_problem(file.string());
  if (!problem && !std::filesystem::is_regular_file(status)) problem = "is not a plain file";
  if (problem) {
    warnings << "brakmor: pad mappings " << shown << " ignored: " << *problem << '\n';
    return;
  }
  // SDL's reason may quote the line it could not take.
  if (SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0)
    warnings << "brakmor: pad mappings " << shown
             << " ignored: " << quoted_for_terminal(SDL_GetError(), kQuotedReasonShown) << '\n';
}

}  // namespace brakmor
