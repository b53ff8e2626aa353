#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "online/protocol.h"

namespace brakmor::online {

// A bad link, as this side's sending sees it. These machines cannot shape real traffic, so the game can
// play a link's faults on itself: each packet this side sends is held back by the delay plus a random
// jitter, and unreliable ones may be lost or sent twice.
struct LinkConditions {
  int delay_ms = 0;
  int jitter_ms = 0;  // each packet waits delay + a whole number in [0, jitter]
  int loss_percent = 0;
  int duplicate_percent = 0;
  bool any() const { return delay_ms > 0 || jitter_ms > 0 || loss_percent > 0 || duplicate_percent > 0; }
};

// One packet due to leave now.
struct Outgoing {
  Wire wire;
  bool reliable = false;
};

// Deterministic for a seed: the same packets handed in in the same order meet the same fates, whatever
// the clock says. Reliable packets ride on the transport's own retransmission, so they are only delayed
// and keep their order; unreliable ones may overtake each other.
class LinkSimulator {
 public:
  // At most this many packets wait at once; past it new ones are dropped, like a full router queue.
  static constexpr std::size_t kMaxWaiting = 1024;

  LinkSimulator(LinkConditions conditions, std::uint32_t seed);

  void send(const Wire& wire, bool reliable, std::int64_t now_ms);
  // The packets whose time has come, in the order they leave.
  std::vector<Outgoing> due(std::int64_t now_ms);
  std::size_t waiting() const { return waiting_.size(); }

 private:
  struct Held {
    std::int64_t release_ms;
    std::uint64_t order;
    Outgoing packet;
  };
  int roll_percent();
  void hold(const Outgoing& packet, std::int64_t release_ms);

  LinkConditions conditions_;
  std::mt19937 dice_;
  std::deque<Held> waiting_;
  std::int64_t last_reliable_release_ = 0;
  std::uint64_t next_order_ = 0;
};

}  // namespace brakmor::online
