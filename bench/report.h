#pragma once
#include <string>

namespace brakmor::bench {

// One figure beside its baseline: `NAME: VALUE UNIT (baseline: VALUE UNIT, ratio: R)`.
struct Figure {
  std::string name;
  double value;
  double baseline;
  std::string unit;
};

std::string format(const Figure& figure);
// A line of supporting detail, kept apart from the figures by a leading "# ".
std::string detail(const std::string& text);

}  // namespace brakmor::bench
