#pragma once
#include <cstdint>
#include <initializer_list>

namespace brakmor {

// The action codes that give one of a computer fighter's inputs.
class ActionSet {
 public:
  constexpr ActionSet(std::initializer_list<int> codes) {
    for (int code : codes) members_ |= std::uint32_t{1} << code;
  }
  constexpr bool contains(int code) const { return code >= 0 && code < 32 && (members_ >> code) & 1U; }

 private:
  std::uint32_t members_ = 0;
};

// Which action codes walk right, walk left, jump and attack; the same for every kind.
struct ActionSets {
  ActionSet rght;
  ActionSet lft;
  ActionSet up;
  ActionSet x;
};

inline constexpr ActionSets kActionSets{
    {0, 1, 2, 7, 8, 9, 20},
    {3, 4, 5, 10, 11, 12, 13},
    {7, 11, 13, 20},
    {13, 14, 15, 16, 17, 18, 19, 20},
};

}  // namespace brakmor
