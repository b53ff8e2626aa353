/*
 * Builds the one-line texts of the benchmark results: a figure beside its baseline with their
 * ratio, or a supporting detail line.
 */
#include "report.h"

#include <cstdio>

namespace brakmor::bench {

namespace {

std::string number(double v) {
  char buf[64];
  // From 100 up one decimal is kept, below that three significant digits: 1234.56 gives 1234.6 and
  // 0.01234 gives 0.0123.
  std::snprintf(buf, sizeof buf, v >= 100 ? "%.1f" : "%.3g", v);
  return buf;
}

}  // namespace

std::string format(const Figure& f) {
  char ratio[32];
  // A zero or negative baseline prints the ratio 0.00 instead of dividing by it.
  std::snprintf(ratio, sizeof ratio, "%.2f", f.baseline > 0 ? f.value / f.baseline : 0.0);
  return f.name + ": " + number(f.value) + " " + f.unit + " (baseline: " + number(f.baseline) + " " + f.unit +
         ", ratio: " + ratio + ")";
}

std::string detail(const std::string& text) { return "# " + text; }

}  // namespace brakmor::bench
