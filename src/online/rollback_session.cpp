#include "online/rollback_session.h"

#include <algorithm>

namespace brakmor::online {

RollbackSession::RollbackSession(RollbackGame& game, int side, int input_delay, std::uint8_t fight)
    : game_(game),
      side_(side),
      fight_(fight),
      other_(1 - side),
      delay_(static_cast<std::uint32_t>(std::clamp(input_delay, 0, kMaxInputDelay))) {
  // The first `delay` ticks carry no keys of this side: nothing was pressed before the fight. The other
  // side's delay may differ; it only shifts that side's own keys.
  local_end_ = delay_;
}

TickInputs RollbackSession::inputs_for(std::uint32_t tick) const {
  TickInputs inputs{};
  inputs[side_] = local_[tick % kRing];
  if (tick < remote_received_)
    inputs[other_] = remote_[tick % kRing];
  else if (remote_received_ > 0)
    inputs[other_] = remote_[(remote_received_ - 1) % kRing];  // the other player keeps doing what they did
  return inputs;
}

bool RollbackSession::step(FightInput local) {
  if (frame_ - std::min(frame_, remote_received_) >= kMaxPrediction) return false;
  // Never hold more unacknowledged inputs than one packet carries.
  if (local_end_ - acknowledged_ >= kMaxInputsPerPacket) return false;
  local_[local_end_ % kRing] = local & kFightInputMask;
  ++local_end_;
  game_.save(static_cast<int>(frame_ % kSnapshotSlots));
  const TickInputs inputs = inputs_for(frame_);
  used_remote_[frame_ % kRing] = inputs[other_];
  sums_[frame_ % kRing] = game_.advance(frame_, inputs, TickRun::FirstShown);
  ++frame_;
  confirm_ready_ticks();
  return true;
}

void RollbackSession::rerun_from(std::uint32_t tick) {
  game_.load(static_cast<int>(tick % kSnapshotSlots));
  for (std::uint32_t t = tick; t < frame_; ++t) {
    if (t != tick) game_.save(static_cast<int>(t % kSnapshotSlots));
    const TickInputs inputs = inputs_for(t);
    used_remote_[t % kRing] = inputs[other_];
    sums_[t % kRing] = game_.advance(t, inputs, TickRun::Rerun);
    ++reruns_;
  }
}

void RollbackSession::receive(const Inputs& packet) {
  const std::uint32_t first = packet.first_tick;
  const std::uint32_t end = first + packet.count;
  // Ranges first: nothing acknowledged that was never sent, no gap before the first input, no tick that
  // has left the ring or lies beyond where the other side can be.
  if (packet.fight != fight_ || packet.received > local_end_ || packet.count == 0 ||
      packet.count > kMaxInputsPerPacket || first > remote_received_)
    return;
  for (std::uint32_t t = std::max(first, remote_received_ > kRing ? remote_received_ - kRing + 1 : 0u);
       t < std::min(end, remote_received_); ++t)
    if (remote_[t % kRing] != (packet.inputs[t - first] & kFightInputMask)) return;  // contradicts itself

  acknowledged_ = std::max(acknowledged_, packet.received);
  if (packet.frame >= their_frame_) {
    their_frame_ = packet.frame;
    their_advantage_ = packet.advantage;
  }

  const std::uint32_t limit = std::min(end, frame_ + kMaxLead);
  std::optional<std::uint32_t> first_wrong;
  for (std::uint32_t t = remote_received_; t < limit; ++t) {
    const FightInput real = packet.inputs[t - first] & kFightInputMask;
    remote_[t % kRing] = real;
    if (t < frame_ && !first_wrong && used_remote_[t % kRing] != real) first_wrong = t;
  }
  remote_received_ = std::max(remote_received_, limit);
  if (first_wrong) rerun_from(*first_wrong);
  confirm_ready_ticks();
}

void RollbackSession::confirm_ready_ticks() {
  const std::uint32_t ready = std::min(frame_, remote_received_);
  for (; reported_ < ready; ++reported_) {
    const std::uint32_t t = reported_;
    game_.confirmed(t, inputs_for(t), sums_[t % kRing]);
    own_confirmed_[t % kRing] = {t, sums_[t % kRing], true};
    compare(t);
  }
}

void RollbackSession::compare(std::uint32_t tick) {
  const TickSum& mine = own_confirmed_[tick % kRing];
  const TickSum& theirs = their_confirmed_[tick % kRing];
  if (!mine.known || !theirs.known || mine.tick != tick || theirs.tick != tick) return;
  if (mine.sum != theirs.sum && (!out_of_step_ || tick < *out_of_step_)) out_of_step_ = tick;
}

void RollbackSession::receive(const Checksums& packet) {
  if (packet.fight != fight_ || packet.count == 0 || packet.count > kMaxChecksumsPerPacket) return;
  for (std::uint32_t i = 0; i < packet.count; ++i) {
    const std::uint32_t t = packet.first_tick + i;
    // Only ticks that can still meet this side's own checksum: not long gone, not far ahead.
    if (t + kRing / 2 < reported_ || t >= reported_ + kRing / 2) continue;
    their_confirmed_[t % kRing] = {t, packet.sums[i], true};
    compare(t);
  }
}

std::optional<Inputs> RollbackSession::outgoing_inputs() const {
  if (local_end_ == 0) return std::nullopt;
  Inputs packet;
  packet.fight = fight_;
  const std::uint32_t first = std::min(acknowledged_, local_end_ - 1);
  packet.first_tick = first;
  packet.count = static_cast<std::uint8_t>(std::min<std::uint32_t>(local_end_ - first, kMaxInputsPerPacket));
  for (std::uint32_t i = 0; i < packet.count; ++i) packet.inputs[i] = local_[(first + i) % kRing];
  packet.received = remote_received_;
  packet.frame = frame_;
  const int advantage = static_cast<int>(frame_) - static_cast<int>(their_frame_);
  packet.advantage = static_cast<std::int8_t>(std::clamp(advantage, -127, 127));
  return packet;
}

std::optional<Checksums> RollbackSession::take_checksums() {
  if (reported_ > kRing && checksums_sent_ < reported_ - kRing) checksums_sent_ = reported_ - kRing;
  if (checksums_sent_ >= reported_) return std::nullopt;
  Checksums packet;
  packet.fight = fight_;
  packet.first_tick = checksums_sent_;
  packet.count =
      static_cast<std::uint8_t>(std::min<std::uint32_t>(reported_ - checksums_sent_, kMaxChecksumsPerPacket));
  for (std::uint32_t i = 0; i < packet.count; ++i) packet.sums[i] = own_confirmed_[(checksums_sent_ + i) % kRing].sum;
  checksums_sent_ += packet.count;
  return packet;
}

int RollbackSession::tick_length_permille() const {
  // Each side sees the other's frame late by the same travel time, so half the difference of the two
  // advantages is how far this side really runs ahead.
  const int mine = static_cast<int>(frame_) - static_cast<int>(their_frame_);
  const int lead_twice = mine - their_advantage_;
  if (lead_twice < 2) return 1000;
  return 1000 + std::min(lead_twice / 2, 4) * 50;
}

}  // namespace brakmor::online
