// libFuzzer target for the online packet decoder (built by `make fuzz-build` with clang): any bytes either
// decode into a packet whose every field is in range, and which encodes back to the same bytes, or are
// refused with a reason; a decoded fight packet handed to a running rollback session leaves it sound.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "online/protocol.h"
#include "online/rollback_session.h"
#include "toy_game.h"

namespace {

using namespace brakmor;
using namespace brakmor::online;

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Decoded decoded = decode({data, size});
  if (!decoded.packet) {
    require(!decoded.error.empty());
    return 0;
  }
  require(decoded.error.empty());
  const Wire again = encode(*decoded.packet);
  require(again.size == size && std::equal(again.bytes.begin(), again.bytes.begin() + size, data));

  if (const auto* w = std::get_if<Welcome>(&*decoded.packet)) {
    require(w->kinds[0] < kFighterKinds && w->kinds[1] < kFighterKinds &&
            (w->input_delay <= kMaxInputDelay || w->input_delay == kAutoInputDelay));
    require(w->width >= kMinWindowWidth && w->width <= kMaxWindowWidth);
  }
  if (const auto* pick = std::get_if<Pick>(&*decoded.packet)) require(pick->kind < kFighterKinds);
  brakmor::online::test::ToyGame game(1);
  RollbackSession session(game, kGuestSide, 1);
  for (int i = 0; i < 5; ++i) session.step(kJump);
  if (const auto* inputs = std::get_if<Inputs>(&*decoded.packet)) {
    require(inputs->count >= 1 && inputs->count <= kMaxInputsPerPacket);
    session.receive(*inputs);
  }
  if (const auto* sums = std::get_if<Checksums>(&*decoded.packet)) session.receive(*sums);
  require(session.confirmed_ticks() <= session.frame() && session.frame() == 5);
  for (int shown : game.shown()) require(shown == 1);
  require(!game.rerun_out_of_order());
  return 0;
}
