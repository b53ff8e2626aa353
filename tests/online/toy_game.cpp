/*
 * Steps a two-player toy fight from both sides' inputs and hashes its whole state, so separate
 * runs can be compared tick by tick. ToyGame puts that fight behind save, load and advance, noting
 * in a flag any tick run out of order. The offline run goes through the same step and hash without
 * slots, giving the checksums to compare with.
 */
#include "toy_game.h"

#include <algorithm>

namespace brakmor::online::test {
namespace {

// Zero would map to itself forever, so the dice must start nonzero; a nonzero value never becomes
// zero.
std::uint32_t next_dice(std::uint32_t& dice) {
  dice ^= dice << 13;
  dice ^= dice >> 17;
  dice ^= dice << 5;
  return dice;
}

// Takes the low byte first by shifting, so the hash doesn't depend on the machine's byte order.
void mix(std::uint32_t& hash, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    hash ^= (value >> (8 * i)) & 0xff;
    hash *= 16777619u;
  }
}

}  // namespace

ToyState toy_start(std::uint32_t seed) {
  ToyState state;
  state.dice = seed * 2654435761u + 1;
  if (state.dice == 0) state.dice = 1;
  return state;
}

// Side 0 moves and strikes before side 1 moves, so swapping the sides changes results.
void toy_tick(ToyState& s, const TickInputs& inputs) {
  for (int p = 0; p < 2; ++p) {
    const FightInput in = inputs[p];
    if (in & kMoveLeft) s.x[p] -= 7;
    if (in & kMoveRight) s.x[p] += 7;
    s.x[p] = std::clamp(s.x[p], 0, 800);
    // From the ground, heights run 12, 23, up to 78, and reach 0 again on the 25th tick.
    if ((in & kJump) && s.height[p] == 0) s.rise[p] = 12;
    s.height[p] = std::max(0, s.height[p] + s.rise[p]);
    if (s.height[p] > 0)
      --s.rise[p];
    else
      s.rise[p] = 0;
    // Dice are drawn here only on a hit, for 1 to 5 damage.
    if ((in & kAttack) && std::abs(s.x[0] - s.x[1]) < 150 && s.height[1 - p] == 0)
      s.health[1 - p] -= 1 + static_cast<int>(next_dice(s.dice) % 5);
  }
  next_dice(s.dice);
  ++s.ticks;
}

std::uint32_t toy_checksum(const ToyState& s) {
  std::uint32_t hash = 2166136261u;
  for (int p = 0; p < 2; ++p) {
    mix(hash, static_cast<std::uint32_t>(s.x[p]));
    mix(hash, static_cast<std::uint32_t>(s.height[p]));
    mix(hash, static_cast<std::uint32_t>(s.rise[p]));
    mix(hash, static_cast<std::uint32_t>(s.health[p]));
  }
  mix(hash, s.dice);
  mix(hash, s.ticks);
  return hash;
}

ToyGame::ToyGame(std::uint32_t seed, std::optional<std::uint32_t> planted_fault)
    : state_(toy_start(seed)), planted_fault_(planted_fault) {}

void ToyGame::save(int slot) { slots_.at(slot) = state_; }
void ToyGame::load(int slot) {
  state_ = slots_.at(slot);
  expected_tick_ = state_.ticks;
}

std::uint32_t ToyGame::advance(std::uint32_t tick, const TickInputs& inputs, TickRun run) {
  if (tick != expected_tick_ || tick != state_.ticks) rerun_out_of_order_ = true;
  if (run == TickRun::FirstShown) {
    if (shown_.size() <= tick) shown_.resize(tick + 1, 0);
    ++shown_[tick];
  } else {
    ++reruns_;
    if (shown_.size() <= tick || shown_[tick] == 0) rerun_out_of_order_ = true;
  }
  toy_tick(state_, inputs);
  // Flips the lowest bit before hashing, 200 becoming 201, and does so again whenever this tick is
  // re-run.
  if (planted_fault_ && *planted_fault_ == tick) state_.x[0] ^= 1;
  expected_tick_ = tick + 1;
  return toy_checksum(state_);
}

void ToyGame::confirmed(std::uint32_t tick, const TickInputs& inputs, std::uint32_t checksum) {
  history_.push_back({tick, inputs, checksum});
}

std::vector<std::uint32_t> offline_checksums(std::uint32_t seed, const std::vector<TickInputs>& inputs) {
  ToyState state = toy_start(seed);
  std::vector<std::uint32_t> sums;
  for (const TickInputs& in : inputs) {
    toy_tick(state, in);
    sums.push_back(toy_checksum(state));
  }
  return sums;
}

FightInput scripted_input(std::uint32_t seed, int side, std::uint32_t tick) {
  // Held for stretches of a few ticks, like a player's keys, so predictions are sometimes right.
  std::uint32_t h = seed * 7919u + static_cast<std::uint32_t>(side) * 104729u + (tick / 5) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<FightInput>(h & kFightInputMask);
}

}  // namespace brakmor::online::test
