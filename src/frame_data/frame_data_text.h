#pragma once
#include <string>
#include <vector>

#include "frame_data/frame_data.h"

namespace brakmor::frame_data {

// The moves as JSON: an array with one object per kind, in the roster's order, each with "kind", "ground"
// and "air"; every move's keys in one fixed order, null for a value the rules never gave.
std::string as_json(const std::vector<KindData>& kinds);

// The same as a markdown table, one row per move, as the README shows it.
std::string as_markdown(const std::vector<KindData>& kinds);

}  // namespace brakmor::frame_data
