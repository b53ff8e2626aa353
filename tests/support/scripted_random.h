#pragma once
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/random.h"

namespace brakmor::test {

// Dice that answer from a list and remember every range they were asked for.
class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(std::deque<int> answers = {}) : answers_(std::move(answers)) {}
  int uniform(int low, int high) override {
    asked.emplace_back(low, high);
    if (answers_.empty()) return low;
    int v = answers_.front();
    answers_.pop_front();
    if (v < low || v > high) throw std::logic_error("scripted answer outside the asked range");
    return v;
  }
  void push(int v) { answers_.push_back(v); }
  std::vector<std::pair<int, int>> asked;

 private:
  std::deque<int> answers_;
};

}  // namespace brakmor::test
