#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace brakmor {

// What the training dummy does: a fixed move, the computer's own rules, a second player's keys, or
// the player's recording played back.
enum class DummyMode { Stand, Walk, Jump, Attack, JumpAttack, Computer, Second, Playback };

// The modes in the order the cycling key steps through them.
inline constexpr std::array<DummyMode, 8> kDummyModes{DummyMode::Stand,  DummyMode::Walk,       DummyMode::Jump,
                                                      DummyMode::Attack, DummyMode::JumpAttack, DummyMode::Computer,
                                                      DummyMode::Second, DummyMode::Playback};

// The mode's word, as the runner's script and trace write it: stand, walk, jump, attack, jumpattack,
// computer, second, playback.
std::string_view dummy_mode_name(DummyMode mode);
std::optional<DummyMode> dummy_mode_named(std::string_view word);
// The mode after `mode`, round the end.
DummyMode next_dummy_mode(DummyMode mode);

}  // namespace brakmor
