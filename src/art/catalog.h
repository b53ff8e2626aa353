#pragma once
#include <span>
#include <string>
#include <vector>

#include "art/fighter_look.h"

namespace brakmor::art {

// A picture that is not a fighter frame: its file, size and how it is drawn.
struct FlatPicture {
  const char* file;
  int width, height;
  void (*draw)(const Canvas&);
};

std::span<const FlatPicture> flat_pictures();
std::vector<FighterArt> fighter_kinds();

// Every picture file the game reads, relative to the pictures folder: the game's own list, which the
// generator must write exactly.
std::vector<std::string> picture_files();

}  // namespace brakmor::art
