#pragma once
#include <concepts>
#include <type_traits>

namespace brakmor {

// Each state struct lists its fields once, in a `for_each_field(state, visit)` beside it, calling
// visit(name, field) for each rule field in hashing order; the snapshot's checksum, its "first differing
// field" and the tests all walk that list. Each list opens with a structured binding of every member,
// so a member added to the struct and not to the list (or removed from it) does not build.
// A list takes the state const or not: the same list reads for the checksum and changes for the tests.
template <typename Self, typename State>
concept StateOf = std::same_as<std::remove_const_t<Self>, State>;

}  // namespace brakmor
