#include "online/link_simulator.h"

#include <algorithm>

namespace brakmor::online {

LinkSimulator::LinkSimulator(LinkConditions conditions, std::uint32_t seed) : conditions_(conditions), dice_(seed) {}

// The engine's raw output reduced by hand, so the fates do not hang on a library's distribution code.
int LinkSimulator::roll_percent() { return static_cast<int>(dice_() % 100); }

void LinkSimulator::hold(const Outgoing& packet, std::int64_t release_ms) {
  if (waiting_.size() >= kMaxWaiting) return;
  waiting_.push_back({release_ms, next_order_++, packet});
}

void LinkSimulator::send(const Wire& wire, bool reliable, std::int64_t now_ms) {
  // Every packet draws all its dice, used or not, so one fate never shifts the next packet's.
  const int jitter = conditions_.jitter_ms > 0 ? static_cast<int>(dice_() % (conditions_.jitter_ms + 1u)) : 0;
  const bool lost = roll_percent() < conditions_.loss_percent;
  const bool doubled = roll_percent() < conditions_.duplicate_percent;
  const int second_jitter = conditions_.jitter_ms > 0 ? static_cast<int>(dice_() % (conditions_.jitter_ms + 1u)) : 0;
  const std::int64_t release = now_ms + conditions_.delay_ms + jitter;
  if (reliable) {
    last_reliable_release_ = std::max(last_reliable_release_, release);
    hold({wire, true}, last_reliable_release_);
    return;
  }
  if (lost) return;
  hold({wire, false}, release);
  if (doubled) hold({wire, false}, now_ms + conditions_.delay_ms + second_jitter);
}

std::vector<Outgoing> LinkSimulator::due(std::int64_t now_ms) {
  std::vector<Outgoing> leaving;
  std::vector<Held> ready;
  std::erase_if(waiting_, [&](const Held& h) {
    if (h.release_ms > now_ms) return false;
    ready.push_back(h);
    return true;
  });
  std::sort(ready.begin(), ready.end(), [](const Held& a, const Held& b) {
    return a.release_ms != b.release_ms ? a.release_ms < b.release_ms : a.order < b.order;
  });
  leaving.reserve(ready.size());
  for (const Held& h : ready) leaving.push_back(h.packet);
  return leaving;
}

}  // namespace brakmor::online
