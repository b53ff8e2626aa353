/*
 * Holds a run of consecutive ticks in fixed slots, bounded by the newest tick and a count. keep,
 * forget_after and clear journal those two numbers before altering them. keep also swaps the
 * overwritten slot into the journal, which lets go_back_to undo it.
 */
#include "igra/rewind_ring.h"

#include <algorithm>
#include <utility>

namespace brakmor {

RewindRing::Change& RewindRing::journal() {
  Change& c = journal_[static_cast<std::size_t>(changes_ % kJournalled)];
  ++changes_;
  c.newest = newest_;
  c.count = count_;
  c.tick = -1;
  return c;
}

void RewindRing::keep(int tick, Snapshot state, TickEvents shown) {
  if (tick < 0) return;
  // Must precede the reset below, so that undoing also recovers the run a gap discards.
  Change& c = journal();
  if (count_ == 0 || tick != newest_ + 1) count_ = 0;
  KeptTick& kept = slot(tick);
  // The old content goes to the journal; the journal's old storage takes the new copy.
  c.tick = tick;
  std::swap(c.replaced, kept);
  kept.state = std::move(state);
  kept.shown = std::move(shown);
  newest_ = tick;
  count_ = std::min(count_ + 1, kCapacity);
}

const KeptTick* RewindRing::at(int tick) const {
  if (count_ == 0 || tick < newest_ - count_ + 1 || tick > newest_) return nullptr;
  return &slots_[static_cast<std::size_t>(tick % kCapacity)];
}

void RewindRing::forget_after(int tick) {
  if (count_ == 0 || tick >= newest_) return;
  journal();
  // With newest 10 and count 4, forgetting after 8 leaves 2: ticks 7 and 8. Slots stay untouched,
  // so undoing needs only the numbers.
  count_ = std::max(0, count_ - (newest_ - tick));
  newest_ = tick;
}

void RewindRing::clear() {
  if (count_ == 0) return;
  journal();
  count_ = 0;
}

void RewindRing::go_back_to(long changes) {
  if (changes > changes_) changes = changes_;
  if (changes_ - changes > kJournalled) {
    count_ = 0;
    changes_ = changes;
    return;
  }
  // Newest change first, since one slot may have been overwritten repeatedly.
  while (changes_ > changes) {
    --changes_;
    Change& c = journal_[static_cast<std::size_t>(changes_ % kJournalled)];
    if (c.tick >= 0) std::swap(slot(c.tick), c.replaced);
    newest_ = c.newest;
    count_ = c.count;
  }
}

}  // namespace brakmor
