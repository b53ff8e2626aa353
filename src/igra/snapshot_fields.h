#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "igra/snapshot.h"

namespace brakmor {

template <typename T>
concept HasFieldList = requires(T& t) {
  for_each_field(t, [](std::string_view, auto&) {});
};

namespace detail {

template <typename T>
struct OptionalParts : std::false_type {};
template <typename T>
requires HasFieldList<T>
struct OptionalParts<std::optional<T>> : std::true_type {
};
template <typename T>
requires HasFieldList<T>
struct OptionalParts<const std::optional<T>> : std::true_type {
};

template <typename Leaf>
struct FieldWalk {
  std::string prefix;
  Leaf& leaf;

  std::string inner(std::string_view name) const { return name.empty() ? prefix : prefix + std::string(name) + "."; }

  template <typename T>
  void operator()(std::string_view name, T& field) const {
    if constexpr (HasFieldList<T>) {
      for_each_field(field, FieldWalk{inner(name), leaf});
    } else if constexpr (OptionalParts<T>::value) {
      // A part that may be missing counts by its presence, then by its fields when it is there.
      leaf(prefix + std::string(name), field);
      if (field) for_each_field(*field, FieldWalk{prefix, leaf});
    } else {
      leaf(prefix + std::string(name), field);
    }
  }
};

}  // namespace detail

// Every rule field of a snapshot, by its full name ("p1.heart.x"), in the checksum's order: the lists of
// the state structs, walked down to the fields that have no list of their own. leaf(name, field) may
// change the field when the snapshot is not const.
template <typename Self, typename Leaf>
requires StateOf<Self, Snapshot>
void for_each_rule_field(Self& snapshot, Leaf&& leaf) {
  for_each_field(snapshot, detail::FieldWalk<std::remove_reference_t<Leaf>>{"", leaf});
}

}  // namespace brakmor
