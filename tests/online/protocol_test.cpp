// The wire format: every kind of packet survives the trip, and a table of broken ones is refused with
// its reason.
#include "online/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brakmor::online {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const Packet& packet) {
  const Wire wire = encode(packet);
  return Bytes(wire.view().begin(), wire.view().end());
}

// The five characters of "1.0.0" fix where the later fields lie in the encoded packet. The offsets
// in the tests below count on that length, so a longer or shorter version means changing them too.
Welcome a_welcome() {
  Welcome w;
  w.version = VersionText("1.0.0");
  w.seed = 0xdeadbeef;
  w.width = 1200;
  w.height = 800;
  w.kinds = {1, 2};
  w.input_delay = 2;
  w.rounds = 3;
  w.clock_seconds = 99;
  return w;
}

// The count must not exceed kMaxInputsPerPacket, the most a packet holds. The negative advantage
// sends a signed value through the wire format, and the mask keeps each key byte to bits the
// decoder accepts.
Inputs some_inputs(std::uint8_t count) {
  Inputs p;
  p.fight = 3;
  p.first_tick = 1000;
  p.count = count;
  p.received = 998;
  p.frame = 1002;
  p.advantage = -4;
  for (std::uint8_t i = 0; i < count; ++i) p.inputs[i] = i & kFightInputMask;
  return p;
}

TEST(Protocol, EveryKindOfPacketDecodesToWhatWasEncoded) {
  Checksums sums;
  sums.first_tick = 77;
  sums.count = kMaxChecksumsPerPacket;
  // The four bytes of a sum differ from each other and from sum to sum (0x01020304, then
  // 0x02040608), so swapped bytes or shifted entries would show.
  for (std::size_t i = 0; i < sums.count; ++i) sums.sums[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
  const std::vector<Packet> packets = {
      Hello{kProtocolVersion, VersionText("1.0.0")},
      Hello{7, VersionText(std::string(kMaxVersionLength, 'v'))},
      a_welcome(),
      Refuse{RefuseReason::VersionMismatch, kProtocolVersion, VersionText("0.9")},
      Refuse{RefuseReason::SessionFull, kProtocolVersion, VersionText("1.0.0")},
      some_inputs(1),
      some_inputs(kMaxInputsPerPacket),
      sums,
      Leave{},
      Rematch{},
      OutOfStep{kMaxTick},
      Pick{3, kFighterKinds - 1, true},
      Pick{0, 0, false},
      [] {
        // The auto value lies outside the range of tick counts, so it gets a round trip of its
        // own.
        Welcome auto_delay = a_welcome();
        auto_delay.input_delay = kAutoInputDelay;
        return Packet{auto_delay};
      }(),
  };
  for (const Packet& packet : packets) {
    const Bytes wire = bytes_of(packet);
    ASSERT_LE(wire.size(), kMaxPacketBytes);
    const Decoded decoded = decode(wire);
    ASSERT_TRUE(decoded.packet) << "kind " << packet.index() << ": " << decoded.error;
    EXPECT_EQ(decoded.packet->index(), packet.index());
    // Compares encoded bytes, which covers each kind of packet without needing an equality
    // operator for it.
    EXPECT_EQ(bytes_of(*decoded.packet), wire) << "kind " << packet.index();
  }
  // A field that both encode and decode left out would pass the byte comparison above, so the
  // Welcome's fields are also checked by value.
  const Decoded welcome = decode(bytes_of(a_welcome()));
  const Welcome& w = std::get<Welcome>(*welcome.packet);
  EXPECT_EQ(w.version.view(), "1.0.0");
  EXPECT_EQ(w.seed, 0xdeadbeefu);
  EXPECT_EQ(w.width, 1200);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.kinds[1], 2);
  EXPECT_EQ(w.input_delay, 2);
  EXPECT_EQ(w.rounds, 3);
  EXPECT_EQ(w.clock_seconds, 99);
}

// Sets byte `at` of an encoded packet.
Bytes patched(Bytes b, std::size_t at, std::uint8_t value) {
  // at() throws on an offset past the end, so a wrong offset in a test fails there instead of
  // writing outside the packet.
  b.at(at) = value;
  return b;
}
Bytes patched(const Packet& packet, std::size_t at, std::uint8_t value) { return patched(bytes_of(packet), at, value); }

// Drops bytes from the end; asking for more than there are leaves an empty packet.
Bytes cut(const Packet& packet, std::size_t drop) {
  Bytes b = bytes_of(packet);
  b.erase(b.end() - static_cast<std::ptrdiff_t>(std::min(drop, b.size())), b.end());
  return b;
}

Bytes grown(const Packet& packet) {
  Bytes b = bytes_of(packet);
  b.push_back(0);
  return b;
}

TEST(Protocol, BrokenPacketsAreRefusedWithTheirReason) {
  // Byte offsets: kind 0; Hello protocol 1-2, text length 3; Welcome text at 3, then seed, width, height,
  // kinds, delay, rounds, clock; Inputs fight 1, first tick 2-5, count 6, received 7-10, frame 11-14, advantage 15,
  // keys 16..
  const Packet hello = Hello{kProtocolVersion, VersionText("1.0")};
  // With its text in bytes 4-8, this packet has the seed at 9-12, width at 13-14, height at 15-16,
  // kinds at 17 and 18, delay at 19, rounds at 20 and clock at 21.
  const Packet welcome = a_welcome();
  const std::size_t after_text = 3 + 1 + 5;  // Welcome's fields after the version text start here
  // Four keys in bytes 16-19 make 20 bytes in all. A count patched to 5 asks for a byte that is
  // not there, and a count of 3 leaves one over.
  const Packet inputs = some_inputs(4);
  Checksums one_sum;
  one_sum.count = 1;
  struct Case {
    const char* what;
    Bytes bytes;
    std::string_view error;
  };
  // Numbers go lowest byte first: 100 and 0 in the width's bytes make a width of 100, and 0xff in
  // the height's second byte turns 800 (0x0320) into 0xff20. Likewise 0x80 in byte 5 is the top
  // byte of the first tick, making 1000 into 0x800003e8. Each case is built to reach one
  // particular check, so a new check placed ahead of another in the decoder can change the reason
  // expected here.
  const std::vector<Case> cases = {
      {"nothing", {}, "empty packet"},
      {"unknown kind", {0}, "unknown packet kind"},
      {"kind past the last", {10}, "unknown packet kind"},
      {"too long for any packet", Bytes(kMaxPacketBytes + 1, 6), "packet too long"},
      {"leave with a tail", grown(Leave{}), "packet too long for its kind"},
      {"hello cut short", cut(hello, 1), "packet too short"},
      {"hello with a tail", grown(hello), "packet too long for its kind"},
      {"empty version text", patched(hello, 3, 0), "version text length out of range"},
      {"version text too long", patched(hello, 3, kMaxVersionLength + 1), "version text length out of range"},
      {"version text with a newline", patched(hello, 4, '\n'), "version text not printable"},
      {"version text past ASCII", patched(hello, 5, 0xc3), "version text not printable"},
      {"welcome cut short", cut(welcome, 1), "packet too short"},
      {"window too narrow", patched(patched(welcome, after_text + 4, 100), after_text + 5, 0),
       "window size out of range"},
      {"window too tall", patched(welcome, after_text + 7, 0xff), "window size out of range"},
      {"host kind past the roster", patched(welcome, after_text + 8, kFighterKinds), "fighter kind out of range"},
      {"guest kind past the roster", patched(welcome, after_text + 9, 0xff), "fighter kind out of range"},
      {"input delay too long", patched(welcome, after_text + 10, kMaxInputDelay + 1), "input delay out of range"},
      {"best of 2", patched(welcome, after_text + 11, 2), "rounds out of range"},
      {"no rounds", patched(welcome, after_text + 11, 0), "rounds out of range"},
      {"a 61 s clock", patched(welcome, after_text + 12, 61), "clock out of range"},
      {"refusal for no reason", patched(Refuse{}, 1, 0), "refusal reason unknown"},
      {"no inputs", patched(inputs, 6, 0), "input count out of range"},
      {"more inputs than a packet holds", patched(inputs, 6, kMaxInputsPerPacket + 1), "input count out of range"},
      {"count says more than is there", patched(inputs, 6, 5), "packet too short"},
      {"count says less than is there", patched(inputs, 6, 3), "packet too long for its kind"},
      {"first tick past the end of time", patched(inputs, 5, 0x80), "tick out of range"},
      {"acknowledged past the end of time", patched(inputs, 10, 0x41), "tick out of range"},
      {"frame past the end of time", patched(inputs, 14, 0xff), "tick out of range"},
      {"a key the game does not have", patched(inputs, 17, 0x10), "input has unknown keys"},
      {"no checksums", patched(one_sum, 6, 0), "checksum count out of range"},
      {"too many checksums", patched(one_sum, 6, kMaxChecksumsPerPacket + 1), "checksum count out of range"},
      {"checksums cut short", cut(one_sum, 2), "packet too short"},
      {"out of step past the end of time", patched(OutOfStep{1}, 4, 0x40), "tick out of range"},
      {"pick past the roster", patched(Pick{}, 2, kFighterKinds), "fighter kind out of range"},
      {"ready neither yes nor no", patched(Pick{}, 3, 2), "ready is neither yes nor no"},
      {"pick cut short", cut(Pick{}, 1), "packet too short"},
      {"pick with a tail", grown(Pick{}), "packet too long for its kind"},
  };
  // EXPECT rather than ASSERT lets the rest of the table run after a mismatch, and c.what names
  // the case that failed.
  for (const Case& c : cases) {
    const Decoded decoded = decode(c.bytes);
    EXPECT_FALSE(decoded.packet) << c.what;
    EXPECT_EQ(decoded.error, c.error) << c.what;
  }
}

// A Welcome's delay is 0 .. 3 ticks or auto, and nothing between: every byte from 4 to 254 is refused.
TEST(Protocol, AWelcomesDelayIsATickCountOrAuto) {
  // Byte 19: three bytes of kind and protocol, one for the text length, five of text, then ten for
  // seed, width, height and the two kinds.
  const std::size_t delay_at = 3 + 1 + 5 + 10;
  // An int counter, because a std::uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int delay = 0; delay <= 255; ++delay) {
    const Decoded decoded = decode(patched(a_welcome(), delay_at, static_cast<std::uint8_t>(delay)));
    const bool taken = delay <= kMaxInputDelay || delay == kAutoInputDelay;
    // ASSERT stops the test on a mismatch, so the std::get below is not reached without a packet.
    ASSERT_EQ(decoded.packet.has_value(), taken) << delay;
    if (taken)
      EXPECT_EQ(std::get<Welcome>(*decoded.packet).input_delay, delay);
    else
      EXPECT_EQ(decoded.error, "input delay out of range") << delay;
  }
}

// The auto delay: whole ticks of one-way time (half the round trip), never more than three.
TEST(AutoInputDelay, WholeTicksOfOneWayTimeAtMostThree) {
  // The rows sit on both sides of each step: at 50 ms a tick, a round trip of 99 ms is 49.5 ms one
  // way and gives 0, while 100 ms gives 1. 2000 ms would be 20 ticks and is held to 3. A negative
  // round trip gives 0, and a tick length of 0, by which nothing can be divided, gives the longest
  // delay.
  const struct {
    int round_trip_ms, tick_ms, delay;
  } cases[] = {
      {0, 50, 0},   {1, 50, 0},   {60, 50, 0},  {99, 50, 0},   {100, 50, 1}, {199, 50, 1},
      {200, 50, 2}, {299, 50, 2}, {300, 50, 3}, {2000, 50, 3}, {-5, 50, 0},  {19, 10, 0},
      {20, 10, 1},  {45, 10, 2},  {60, 10, 3},  {30, 1000, 0}, {100, 0, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(auto_input_delay(c.round_trip_ms, c.tick_ms), c.delay) << c.round_trip_ms << " ms at " << c.tick_ms;
}

// The words the command lines and the settings file take for it.
TEST(AutoInputDelay, NamedAutoOrZeroToThree) {
  // Words must match exactly: a capital letter, a leading zero, a sign or an empty word gives
  // nullopt, not a nearby value.
  const struct {
    const char* word;
    std::optional<int> delay;
  } cases[] = {
      {"auto", kAutoInputDelay},
      {"0", 0},
      {"3", 3},
      {"4", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"Auto", std::nullopt},
      {"02", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(input_delay_named(c.word), c.delay) << c.word;
  // The way back gives the same words that input_delay_named takes, so a written setting can be
  // read again.
  EXPECT_EQ(input_delay_name(kAutoInputDelay), "auto");
  EXPECT_EQ(input_delay_name(2), "2");
}

TEST(Protocol, VersionTextKeepsToPrintableAsciiAndItsLimit) {
  // Building a VersionText mends the text, turning the newline into '?' and cutting 100 characters
  // to the limit, whereas the decoder refuses a packet with either fault.
  EXPECT_EQ(VersionText("1.2\n").view(), "1.2?");
  EXPECT_EQ(VersionText(std::string(100, 'x')).view().size(), kMaxVersionLength);
}

}  // namespace
}  // namespace brakmor::online
