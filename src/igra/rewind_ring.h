#pragma once
#include <vector>

#include "common/tick.h"
#include "fighter/tick_events.h"
#include "igra/snapshot.h"

namespace brakmor {

// Training's rewind walks back at most this far from the newest tick kept: ten seconds.
inline constexpr int kRewindTicks = 10 * kTicksPerSecond;

// One training tick as it was played: the whole game after it, and the strikes its frame showed.
struct KeptTick {
  Snapshot state;
  TickEvents shown;
};

// The training fight's last ticks, each by its count of ticks since the fight began (the fight screen's
// fight_ticks), oldest to newest without a gap: the fight as the player played it, a rewind's forgotten
// ticks left out. Slots are reused round the ring, so keeping a tick copies into storage already there.
//
// Every change is numbered and the last few are journalled with what they replaced, so that a restore of
// the whole game (the synctest's, a few ticks back) puts the ring back as it was when its snapshot was
// taken, ticks overwritten since included.
class RewindRing {
 public:
  // The ten seconds and the tick before the oldest: a tick's frame is drawn from the one before it.
  static constexpr int kCapacity = kRewindTicks + 2;
  // Changes that can be taken back: a tick makes at most three, and a restore goes back at most 20 ticks.
  static constexpr int kJournalled = 64;

  RewindRing() : slots_(kCapacity), journal_(kJournalled) {}

  // Keeps `state` as tick `tick`: the next after the newest, or the first of an empty ring. Any other tick
  // starts the ring afresh with it.
  // Taken by value: the caller's fresh snapshot moves in, and nothing of it is copied twice.
  void keep(int tick, Snapshot state, TickEvents shown);
  // The tick kept as `tick`, or nullptr.
  const KeptTick* at(int tick) const;
  // The ticks after `tick` are gone: play goes on from it.
  void forget_after(int tick);
  void clear();

  // How many changes the ring has had: a snapshot of the game keeps it, and a restore goes back to it.
  long changes() const { return changes_; }
  // The ring as it was after `changes` changes; empty when the journal does not reach that far back.
  void go_back_to(long changes);

 private:
  struct Change {
    int newest = 0;
    int count = 0;
    int tick = -1;  // the slot overwritten, whose old content `replaced` holds; -1: none
    KeptTick replaced;
  };
  // Journals the change about to be made, and returns its entry.
  Change& journal();
  KeptTick& slot(int tick) { return slots_[static_cast<std::size_t>(tick % kCapacity)]; }

  std::vector<KeptTick> slots_;
  int newest_ = 0;
  int count_ = 0;
  std::vector<Change> journal_;  // change n at n % kJournalled
  long changes_ = 0;
};

}  // namespace brakmor
