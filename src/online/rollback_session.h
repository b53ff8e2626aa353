#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "online/fight_input.h"
#include "online/protocol.h"

namespace brakmor::online {

// How a tick is being run: shown for the first time (draw it, start its sounds), or re-run after a
// correction of the other player's inputs (draw nothing, start nothing: its effects already started when
// it was first shown).
enum class TickRun { FirstShown, Rerun };

// What rollback needs of a fight, and nothing more: keep and restore whole states, run one tick from both
// players' inputs, name the state after it by a checksum.
class RollbackGame {
 public:
  virtual ~RollbackGame() = default;
  // Keeps the current state (the state before the tick about to run) in a slot, 0 .. kSnapshotSlots - 1.
  virtual void save(int slot) = 0;
  // Makes the state kept in that slot the current one.
  virtual void load(int slot) = 0;
  // Runs one tick and returns the checksum of the state after it.
  virtual std::uint32_t advance(std::uint32_t tick, const TickInputs& inputs, TickRun run) = 0;
  // The tick is final: these are both players' real inputs, and its latest run is the one that counts
  // (write its trace line and replay entry now). Called exactly once per tick, in order.
  virtual void confirmed(std::uint32_t tick, const TickInputs& inputs, std::uint32_t checksum) = 0;
};

// One side of a rollback fight, without a clock or a socket: the caller hands in this player's input once
// per tick and the other side's packets as they come, and sends what the session gives it.
//
// This player's input for tick T is the one taken at tick T - delay (the first `delay` ticks are empty),
// and runs at once; the other player's input is predicted by repeating the last one known, for at most
// kMaxPrediction ticks; past that the session waits. When the real inputs differ from the predicted ones,
// the session restores the state before the first wrong tick and re-runs up to the present. Ticks whose
// inputs are all real are confirmed in order; their checksums go to the other side, and one that differs
// there ends the fight as out of step.
class RollbackSession {
 public:
  static constexpr std::uint32_t kMaxPrediction = 8;
  static constexpr int kSnapshotSlots = kMaxPrediction + 2;

  // `fight` numbers the fights of one session; packets of any other fight are ignored.
  RollbackSession(RollbackGame& game, int side, int input_delay, std::uint8_t fight = 0);

  // This machine's tick: runs the next tick with this player's input, unless that would predict more than
  // kMaxPrediction ticks of the other player (then nothing runs and the input is dropped: false).
  bool step(FightInput local);
  // The other side's inputs and acknowledgement. Corrections re-run ticks at once. A packet that
  // contradicts what the session already holds, or claims what was never sent, is ignored whole.
  void receive(const Inputs& packet);
  void receive(const Checksums& packet);

  // This side's inputs for every tick the other side has not acknowledged, oldest first.
  // Nothing before this side holds any input of its own (no delay, no tick run yet).
  std::optional<Inputs> outgoing_inputs() const;
  // Checksums of confirmed ticks not yet handed out, oldest first, a packet's worth at a time.
  std::optional<Checksums> take_checksums();

  // The first tick whose checksums differ between the two sides, once one is found.
  std::optional<std::uint32_t> out_of_step() const { return out_of_step_; }
  // The tick length to use, in thousandths of the normal one: longer while this side runs ahead.
  int tick_length_permille() const;

  std::uint32_t frame() const { return frame_; }                // the next tick to run
  std::uint32_t confirmed_ticks() const { return reported_; }   // ticks confirmed so far
  std::uint64_t reruns() const { return reruns_; }              // ticks re-run after corrections, in total
  int input_delay() const { return static_cast<int>(delay_); }  // this side's own, in ticks
  // How many ticks this side runs ahead of the latest the other side told of (behind: negative).
  int ticks_ahead() const { return static_cast<int>(frame_) - static_cast<int>(their_frame_); }

 private:
  // Enough room for every tick that can still matter: the inputs not yet acknowledged, the ticks that may
  // be re-run, and the other side running ahead by its prediction and both delays.
  static constexpr std::uint32_t kRing = 64;
  // The other side can never be further ahead than this; inputs past it are not taken.
  static constexpr std::uint32_t kMaxLead = 32;

  struct TickSum {
    std::uint32_t tick = 0;
    std::uint32_t sum = 0;
    bool known = false;
  };

  TickInputs inputs_for(std::uint32_t tick) const;
  void rerun_from(std::uint32_t tick);
  void confirm_ready_ticks();
  void compare(std::uint32_t tick);

  RollbackGame& game_;
  int side_;
  std::uint8_t fight_;
  int other_;
  std::uint32_t delay_;

  std::array<FightInput, kRing> local_{};
  std::array<FightInput, kRing> remote_{};
  std::array<FightInput, kRing> used_remote_{};  // what each run tick took for the other player
  std::array<std::uint32_t, kRing> sums_{};      // checksum after each run tick's latest run
  std::array<TickSum, kRing> own_confirmed_{};
  std::array<TickSum, kRing> their_confirmed_{};

  std::uint32_t frame_ = 0;
  std::uint32_t local_end_ = 0;        // this side holds its own inputs for every tick below this
  std::uint32_t remote_received_ = 0;  // ... and the other side's for every tick below this
  std::uint32_t acknowledged_ = 0;     // the other side holds this side's inputs for every tick below this
  std::uint32_t reported_ = 0;         // ticks below this are confirmed
  std::uint32_t checksums_sent_ = 0;   // confirmed ticks below this had their checksums handed out
  std::uint32_t their_frame_ = 0;      // the latest frame the other side told of
  int their_advantage_ = 0;
  std::uint64_t reruns_ = 0;
  std::optional<std::uint32_t> out_of_step_;
};

}  // namespace brakmor::online
