#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "common/input_delay.h"
#include "fight/match.h"
#include "online/fight_input.h"
#include "roster/roster.h"

namespace brakmor::online {

// The wire format between the two machines. Every packet starts with one byte naming its kind; the rest is
// fixed-width little-endian fields, plus at most one short counted list. The decoder checks the exact size
// and every range before anything is used, and decodes into fixed-size values: a packet cannot make the
// game allocate, whatever it says.

inline constexpr std::uint16_t kProtocolVersion = 2;
inline constexpr std::size_t kMaxPacketBytes = 128;
inline constexpr std::size_t kMaxVersionLength = 32;
inline constexpr std::size_t kMaxInputsPerPacket = 32;
inline constexpr std::size_t kMaxChecksumsPerPacket = 16;
inline constexpr int kMaxInputDelay = kLongestInputDelay;
// A fighter kind travels as its roster index, 0 .. kFighterKinds - 1.
inline constexpr int kFighterKinds = kRosterSize;
// Far beyond any fight (about 1.7 years of ticks), small enough that tick arithmetic never overflows.
inline constexpr std::uint32_t kMaxTick = 1u << 30;
inline constexpr int kMinWindowWidth = 320, kMaxWindowWidth = 7680;
inline constexpr int kMinWindowHeight = 240, kMaxWindowHeight = 4320;

// A game version as text: printable ASCII, 1 to 32 characters, kept in place.
class VersionText {
 public:
  VersionText() = default;
  // Longer text is cut to the limit; characters outside printable ASCII become '?'.
  explicit VersionText(std::string_view text);
  std::string_view view() const { return {chars_.data(), size_}; }
  bool operator==(const VersionText& other) const { return view() == other.view(); }

 private:
  std::array<char, kMaxVersionLength> chars_{};
  std::size_t size_ = 0;
};

// The guest's first words: who it is.
struct Hello {
  std::uint16_t protocol = kProtocolVersion;
  VersionText version;
};

// The host's answer to a matching Hello: everything both sides need to run the same fight.
struct Welcome {
  std::uint16_t protocol = kProtocolVersion;
  VersionText version;
  std::uint32_t seed = 0;
  std::uint16_t width = 0;  // the rules run at the host's window size on both sides
  std::uint16_t height = 0;
  std::array<std::uint8_t, 2> kinds{};  // roster index of the host's and the guest's fighter
  // Ticks, 0 .. kMaxInputDelay, the same on both sides; or kAutoInputDelay: each side takes its own from the
  // round trip it measured (a side's delay only shifts its own keys, so the two need not agree).
  std::uint8_t input_delay = 0;
  std::uint8_t rounds = 1;         // the host's match: best of 1, 3 or 5
  std::uint8_t clock_seconds = 0;  // 0 (no clock), 60 or 99 seconds a round
};

enum class RefuseReason : std::uint8_t { VersionMismatch = 1, SessionFull = 2 };

// A connection turned away; carries the refusing side's version so the player learns what the other runs.
struct Refuse {
  RefuseReason reason = RefuseReason::VersionMismatch;
  std::uint16_t protocol = kProtocolVersion;
  VersionText version;
};

// Sent every tick, unreliably: this side's inputs for every tick the other side has not acknowledged.
struct Inputs {
  std::uint8_t fight = 0;        // which fight of the session (rematches count up), so late packets of
                                 // the last fight are never taken for this one
  std::uint32_t first_tick = 0;  // the tick of inputs[0]
  std::uint8_t count = 0;        // 1 .. kMaxInputsPerPacket
  std::uint32_t received = 0;    // this side holds the other side's inputs for every tick below this
  std::uint32_t frame = 0;       // the next tick this side will run
  std::int8_t advantage = 0;     // this side's frame minus the other's latest frame, as this side saw it
  std::array<FightInput, kMaxInputsPerPacket> inputs{};
};

// Checksums of the state after consecutive confirmed ticks, compared on the other side.
struct Checksums {
  std::uint8_t fight = 0;
  std::uint32_t first_tick = 0;
  std::uint8_t count = 0;  // 1 .. kMaxChecksumsPerPacket
  std::array<std::uint32_t, kMaxChecksumsPerPacket> sums{};
};

struct Leave {};    // this player left the session (Escape)
struct Rematch {};  // this player asks for another fight (Space after a decided fight)
struct OutOfStep {  // this side found the two fights differing after this tick
  std::uint32_t tick = 0;
};

// Sent reliably on the character selection, at every change: the fighter this player has in their own
// cell, and whether they pressed START.
struct Pick {
  std::uint8_t fight = 0;  // which fight of the session the pick is for
  std::uint8_t kind = 0;   // roster index, 0 .. kFighterKinds - 1
  bool ready = false;
};

using Packet = std::variant<Hello, Welcome, Refuse, Inputs, Checksums, Leave, Rematch, OutOfStep, Pick>;

// One encoded packet, in place.
struct Wire {
  std::array<std::uint8_t, kMaxPacketBytes> bytes{};
  std::size_t size = 0;
  std::span<const std::uint8_t> view() const { return {bytes.data(), size}; }
};

// Encodes a packet whose fields are in range (the encoder clamps nothing: an out-of-range field is a bug
// on this side, and the other side's decoder would refuse it).
Wire encode(const Packet& packet);

// Either a packet that passed every check, or why the bytes were refused.
struct Decoded {
  std::optional<Packet> packet;
  std::string_view error;  // empty when packet holds a value; a static text otherwise
};

Decoded decode(std::span<const std::uint8_t> bytes);

}  // namespace brakmor::online
