/*
 * Turns the command line into one of three drawing jobs: all the pictures, the contact sheets or
 * the desktop icons, written into the folder given. Help is answered first, before SDL_image is
 * started. A job reports failure by throwing, which is caught here and becomes the exit status.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <iostream>

#include "art/app_icons.h"
#include "art/contact_sheets.h"
#include "art/generate.h"

namespace {
void usage(std::ostream& out) {
  out << "usage: brakmor-art DIR            draw every picture the game reads into DIR\n"
         "       brakmor-art --sheets DIR   draw, for looking at, a contact sheet per fighter kind\n"
         "                                 (every frame, numbered) and one of the other pictures\n"
         "       brakmor-art --icons DIR    draw the desktop icon into DIR/hicolor (PNG at each size, SVG)\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    usage(std::cout);
    return 0;
  }
  const bool sheets = argc == 3 && std::strcmp(argv[1], "--sheets") == 0;
  const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
  // A lone argument that starts with a dash is refused, so --sheets without its DIR is not taken
  // for a folder name.
  if (!(argc == 2 && argv[1][0] != '-') && !sheets && !icons) {
    usage(std::cerr);
    return 2;
  }
  // Only the JPEG and PNG writers are needed; no window.
  if (IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) == 0) std::cerr << "SDL_image: " << IMG_GetError() << "\n";
  // 0 is success and 1 a job that threw; bad usage has already returned 2.
  int status = 0;
  try {
    if (sheets)
      brakmor::art::write_contact_sheets(argv[2]);
    else if (icons)
      brakmor::art::write_app_icons(argv[2]);
    else
      brakmor::art::write_all_pictures(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "brakmor-art: " << e.what() << "\n";
    status = 1;
  }
  IMG_Quit();
  return status;
}
