#pragma once
#include <vector>

#include "fighter/gallery_layout.h"

namespace brakmor::art {

// One right-facing block of a kind's frame list and the file numbers it is written to.
struct PlannedBlock {
  Pose pose;
  int first_file;  // file names are first_file .. first_file + length - 1
  int length;
};

// The files are numbered by frame-list position plus one; only right-facing blocks are drawn.
std::vector<PlannedBlock> plan_blocks(const GalleryLayout& layout);
std::vector<int> planned_files(const GalleryLayout& layout);

}  // namespace brakmor::art
