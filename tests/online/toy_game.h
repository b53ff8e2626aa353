#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "online/rollback_session.h"

namespace brakmor::online::test {

// A small deterministic fight for the session to drive: two positions, two healths, a jump each and its
// own dice, all stepped by both players' inputs. Just enough that a wrong input or a wrong restore shows
// in the checksum.
struct ToyState {
  std::array<int, 2> x{200, 600};
  std::array<int, 2> height{};
  std::array<int, 2> rise{};
  std::array<int, 2> health{1000, 1000};
  std::uint32_t dice = 1;
  std::uint32_t ticks = 0;
  bool operator==(const ToyState&) const = default;
};

ToyState toy_start(std::uint32_t seed);
void toy_tick(ToyState& state, const TickInputs& inputs);
std::uint32_t toy_checksum(const ToyState& state);

// One confirmed tick as a side saw it.
struct Confirmed {
  std::uint32_t tick;
  TickInputs inputs;
  std::uint32_t checksum;
  bool operator==(const Confirmed&) const = default;
};

class ToyGame final : public RollbackGame {
 public:
  // `planted_fault`: this side alone nudges its state on that tick, as a desync would.
  explicit ToyGame(std::uint32_t seed, std::optional<std::uint32_t> planted_fault = std::nullopt);

  void save(int slot) override;
  void load(int slot) override;
  std::uint32_t advance(std::uint32_t tick, const TickInputs& inputs, TickRun run) override;
  void confirmed(std::uint32_t tick, const TickInputs& inputs, std::uint32_t checksum) override;

  const std::vector<Confirmed>& history() const { return history_; }
  // How often each tick was first shown: exactly once for every tick that ran, if the effects rule holds.
  const std::vector<int>& shown() const { return shown_; }
  std::uint64_t reruns() const { return reruns_; }
  bool rerun_out_of_order() const { return rerun_out_of_order_; }

 private:
  ToyState state_;
  std::array<ToyState, RollbackSession::kSnapshotSlots> slots_{};
  std::optional<std::uint32_t> planted_fault_;
  std::vector<Confirmed> history_;
  std::vector<int> shown_;
  std::uint64_t reruns_ = 0;
  bool rerun_out_of_order_ = false;  // a tick re-run that was never shown, or a tick ran not after the last
  std::uint32_t expected_tick_ = 0;
};

// The same inputs played straight through, with no network and no rollback: the checksum after each tick.
std::vector<std::uint32_t> offline_checksums(std::uint32_t seed, const std::vector<TickInputs>& inputs);

// A side's keys for a tick in the tests: varied, and the same whenever asked for the same tick.
FightInput scripted_input(std::uint32_t seed, int side, std::uint32_t tick);

}  // namespace brakmor::online::test
