/*
 * Turns a Packet into bytes and bytes back into a checked Packet, keeping no state between calls.
 * encode() dispatches on the variant's type to a write_body overload, which puts the kind byte
 * first and then the fields through Writer. decode() reads that kind byte, hands the rest to the
 * matching reader, and judges the total length last. Each read function must take its fields in
 * exactly the order its write_body wrote them, so the two change together. Refusals come back as a
 * reason in Decoded.
 */
#include "online/protocol.h"

#include <algorithm>
#include <type_traits>

namespace brakmor::online {
namespace {

// These numbers are the first byte on the wire, so renumbering one breaks play with builds that
// use the old value.
enum class Kind : std::uint8_t {
  Hello = 1,
  Welcome = 2,
  Refuse = 3,
  Inputs = 4,
  Checksums = 5,
  Leave = 6,
  Rematch = 7,
  OutOfStep = 8,
  Pick = 9
};

// Appends to a Wire it only refers to, so the Wire must outlive it.
class Writer {
 public:
  explicit Writer(Wire& wire) : wire_(wire) {}
  // at() throws rather than write past kMaxPacketBytes. The largest packet with counts in range is
  // a full Checksums: 1 + 1 + 4 + 1 + 16 * 4 = 71 bytes.
  void u8(std::uint8_t v) { wire_.bytes.at(wire_.size++) = v; }
  // Low byte first whatever the machine's own byte order: 0x1234 goes out as 34 12.
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void text(const VersionText& t) {
    u8(static_cast<std::uint8_t>(t.view().size()));
    for (char c : t.view()) u8(static_cast<std::uint8_t>(c));
  }

 private:
  Wire& wire_;
};

// Reads fields in order; any read past the end marks the packet short and yields zeros.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t u8() {
    if (at_ >= bytes_.size()) {
      short_ = true;
      return 0;
    }
    return bytes_[at_++];
  }
  std::uint16_t u16() {
    // The low byte is read in its own statement because C++ leaves the operand order of | open;
    // two reads in one expression could swap the bytes.
    const std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | (u8() << 8));
  }
  std::uint32_t u32() {
    const std::uint32_t low = u16();
    return low | (static_cast<std::uint32_t>(u16()) << 16);
  }
  bool short_read() const { return short_; }
  bool finished() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool short_ = false;
};

bool printable(std::uint8_t c) { return c >= 0x20 && c <= 0x7e; }

// Reads a counted version text; nullopt (with the reason) when its length or a character is out of range.
std::optional<VersionText> read_text(Reader& in, std::string_view& error) {
  const std::size_t length = in.u8();
  // Checked before the loop, since the length indexes the fixed array below. An empty version is
  // refused too, so a sender must have filled its version in.
  if (length == 0 || length > kMaxVersionLength) {
    error = "version text length out of range";
    return std::nullopt;
  }
  std::array<char, kMaxVersionLength> chars{};
  for (std::size_t i = 0; i < length; ++i) {
    // If the text is cut off, the missing character reads as 0 and fails the printable test;
    // decode() then replaces that reason with "packet too short".
    const std::uint8_t c = in.u8();
    if (!printable(c)) {
      error = "version text not printable";
      return std::nullopt;
    }
    chars[i] = static_cast<char>(c);
  }
  return VersionText(std::string_view(chars.data(), length));
}

void write_body(Writer& out, const Hello& p) {
  out.u8(static_cast<std::uint8_t>(Kind::Hello));
  out.u16(p.protocol);
  out.text(p.version);
}
void write_body(Writer& out, const Welcome& p) {
  out.u8(static_cast<std::uint8_t>(Kind::Welcome));
  out.u16(p.protocol);
  out.text(p.version);
  out.u32(p.seed);
  out.u16(p.width);
  out.u16(p.height);
  out.u8(p.kinds[0]);
  out.u8(p.kinds[1]);
  out.u8(p.input_delay);
  out.u8(p.rounds);
  out.u8(p.clock_seconds);
}
void write_body(Writer& out, const Refuse& p) {
  out.u8(static_cast<std::uint8_t>(Kind::Refuse));
  out.u8(static_cast<std::uint8_t>(p.reason));
  out.u16(p.protocol);
  out.text(p.version);
}
void write_body(Writer& out, const Inputs& p) {
  out.u8(static_cast<std::uint8_t>(Kind::Inputs));
  out.u8(p.fight);
  out.u32(p.first_tick);
  out.u8(p.count);
  out.u32(p.received);
  out.u32(p.frame);
  // The sign survives the trip as two's complement: -3 travels as 253 and read_inputs casts it
  // back to -3.
  out.u8(static_cast<std::uint8_t>(p.advantage));
  // The second bound only keeps the read inside the array. A count of 40 would still be written as
  // 40 with 32 inputs behind it, and the decoder refuses it.
  for (std::size_t i = 0; i < p.count && i < kMaxInputsPerPacket; ++i) out.u8(p.inputs[i]);
}
void write_body(Writer& out, const Checksums& p) {
  out.u8(static_cast<std::uint8_t>(Kind::Checksums));
  out.u8(p.fight);
  out.u32(p.first_tick);
  out.u8(p.count);
  for (std::size_t i = 0; i < p.count && i < kMaxChecksumsPerPacket; ++i) out.u32(p.sums[i]);
}
void write_body(Writer& out, const Leave&) { out.u8(static_cast<std::uint8_t>(Kind::Leave)); }
void write_body(Writer& out, const Rematch&) { out.u8(static_cast<std::uint8_t>(Kind::Rematch)); }
void write_body(Writer& out, const OutOfStep& p) {
  out.u8(static_cast<std::uint8_t>(Kind::OutOfStep));
  out.u32(p.tick);
}

void write_body(Writer& out, const Pick& p) {
  out.u8(static_cast<std::uint8_t>(Kind::Pick));
  out.u8(p.fight);
  out.u8(p.kind);
  out.u8(p.ready ? 1 : 0);
}

// The reason is held as a view, so pass only string literals or other text that outlives the
// result.
Decoded refused(std::string_view why) { return {std::nullopt, why}; }

Decoded read_hello(Reader& in) {
  Hello p;
  // The protocol number is passed on unchecked here, so comparing it is left to whoever receives
  // the packet.
  p.protocol = in.u16();
  std::string_view error;
  const auto version = read_text(in, error);
  if (!version) return refused(error);
  p.version = *version;
  return {p, {}};
}

Decoded read_welcome(Reader& in) {
  Welcome p;
  p.protocol = in.u16();
  std::string_view error;
  const auto version = read_text(in, error);
  if (!version) return refused(error);
  p.version = *version;
  p.seed = in.u32();
  p.width = in.u16();
  p.height = in.u16();
  // Braced initialisation evaluates left to right, so the host's kind is surely read before the
  // guest's.
  p.kinds = {in.u8(), in.u8()};
  p.input_delay = in.u8();
  p.rounds = in.u8();
  p.clock_seconds = in.u8();
  if (p.width < kMinWindowWidth || p.width > kMaxWindowWidth || p.height < kMinWindowHeight ||
      p.height > kMaxWindowHeight)
    return refused("window size out of range");
  if (p.kinds[0] >= kFighterKinds || p.kinds[1] >= kFighterKinds) return refused("fighter kind out of range");
  // The auto value is let through by name, as it stands for a choice and not for a number of
  // ticks.
  if (p.input_delay > kMaxInputDelay && p.input_delay != kAutoInputDelay) return refused("input delay out of range");
  if (std::ranges::find(kRoundChoices, p.rounds) == kRoundChoices.end()) return refused("rounds out of range");
  if (std::ranges::find(kClockChoices, p.clock_seconds) == kClockChoices.end()) return refused("clock out of range");
  return {p, {}};
}

Decoded read_refuse(Reader& in) {
  Refuse p;
  const std::uint8_t reason = in.u8();
  // The raw byte is compared before the cast, so p.reason only ever holds a declared value.
  if (reason != static_cast<std::uint8_t>(RefuseReason::VersionMismatch) &&
      reason != static_cast<std::uint8_t>(RefuseReason::SessionFull))
    return refused("refusal reason unknown");
  p.reason = static_cast<RefuseReason>(reason);
  p.protocol = in.u16();
  std::string_view error;
  const auto version = read_text(in, error);
  if (!version) return refused(error);
  p.version = *version;
  return {p, {}};
}

Decoded read_inputs(Reader& in) {
  Inputs p;
  p.fight = in.u8();
  p.first_tick = in.u32();
  p.count = in.u8();
  p.received = in.u32();
  p.frame = in.u32();
  p.advantage = static_cast<std::int8_t>(in.u8());
  // Must come before the loop, which uses the count to index the fixed array.
  if (p.count == 0 || p.count > kMaxInputsPerPacket) return refused("input count out of range");
  // With first_tick at most 2^30 and count at most 32, first_tick + count cannot wrap, and a frame
  // still fits a signed int.
  if (p.first_tick > kMaxTick || p.received > kMaxTick || p.frame > kMaxTick) return refused("tick out of range");
  for (std::size_t i = 0; i < p.count; ++i) {
    p.inputs[i] = in.u8();
    if ((p.inputs[i] & ~kFightInputMask) != 0) return refused("input has unknown keys");
  }
  return {p, {}};
}

Decoded read_checksums(Reader& in) {
  Checksums p;
  p.fight = in.u8();
  p.first_tick = in.u32();
  p.count = in.u8();
  if (p.count == 0 || p.count > kMaxChecksumsPerPacket) return refused("checksum count out of range");
  if (p.first_tick > kMaxTick) return refused("tick out of range");
  for (std::size_t i = 0; i < p.count; ++i) p.sums[i] = in.u32();
  return {p, {}};
}

Decoded read_out_of_step(Reader& in) {
  OutOfStep p;
  p.tick = in.u32();
  if (p.tick > kMaxTick) return refused("tick out of range");
  return {p, {}};
}

Decoded read_pick(Reader& in) {
  Pick p;
  p.fight = in.u8();
  p.kind = in.u8();
  const std::uint8_t ready = in.u8();
  if (p.kind >= kFighterKinds) return refused("fighter kind out of range");
  // Only 0 and 1 pass, matching what write_body sends.
  if (ready > 1) return refused("ready is neither yes nor no");
  p.ready = ready == 1;
  return {p, {}};
}

}  // namespace

VersionText::VersionText(std::string_view text) {
  for (char c : text) {
    if (size_ == kMaxVersionLength) break;
    chars_[size_++] = printable(static_cast<std::uint8_t>(c)) ? c : '?';
  }
}

Wire encode(const Packet& packet) {
  Wire wire;
  Writer out(wire);
  // A new Packet alternative without a write_body overload fails to compile here; the switch in
  // decode() gives no such error and must be extended by hand.
  std::visit([&](const auto& p) { write_body(out, p); }, packet);
  return wire;
}

Decoded decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return refused("empty packet");
  if (bytes.size() > kMaxPacketBytes) return refused("packet too long");
  Reader in(bytes);
  Decoded result;
  // Casting an unlisted byte is well defined because the enum has a fixed underlying type; it
  // lands in default.
  switch (static_cast<Kind>(in.u8())) {
    case Kind::Hello:
      result = read_hello(in);
      break;
    case Kind::Welcome:
      result = read_welcome(in);
      break;
    case Kind::Refuse:
      result = read_refuse(in);
      break;
    case Kind::Inputs:
      result = read_inputs(in);
      break;
    case Kind::Checksums:
      result = read_checksums(in);
      break;
    case Kind::Leave:
      result = {Leave{}, {}};
      break;
    case Kind::Rematch:
      result = {Rematch{}, {}};
      break;
    case Kind::OutOfStep:
      result = read_out_of_step(in);
      break;
    case Kind::Pick:
      result = read_pick(in);
      break;
    default:
      return refused("unknown packet kind");
  }
  // Size is judged after the fields: a short packet read zeros, which may have looked in range.
  if (in.short_read()) return refused("packet too short");
  // A range refusal stops reading early, so it must return before the leftover check, which would
  // report the wrong reason.
  if (!result.packet) return result;
  // Even one extra byte refuses the packet: a Leave is exactly 1 byte, and 2 bytes are turned
  // away.
  if (!in.finished()) return refused("packet too long for its kind");
  return result;
}

}  // namespace brakmor::online
