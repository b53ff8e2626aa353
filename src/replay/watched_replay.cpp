/*
 * Expands a replay's script into one Input per tick and runs those inputs through a game of its
 * own. WatchedReplay does it a step at a time and gathers pictures and sounds for the viewer,
 * while summarise runs straight to the end and reads the result off the fighters. Both seed the
 * random source from the replay and call start_from before the first input, so that the run begins
 * as the recorded one did.
 */
#include "replay/watched_replay.h"

#include "fighter/fighter_kind.h"
#include "platform/key_bindings.h"
#include "replay/keyboard_taps.h"
#include "replay/start_from.h"
#include "roster/roster.h"

namespace brakmor::replay {

namespace {

constexpr int kTicksPerSecond = 20;

// Part seconds are dropped: 1310 ticks give 65 s, shown as 1:05, where the added zero keeps the
// seconds two digits wide.
std::string minutes_and_seconds(long ticks) {
  const long seconds = ticks / kTicksPerSecond;
  const long rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The canvas's pixels, seen as a picture without a copy.
Picture view_of(SDL_Surface* target) {
  // SDL does not take over the pixels given here, so freeing the view leaves them alone, and the
  // view must not be read once the target's pixels are gone.
  SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(target->pixels, target->w, target->h, 32, target->pitch,
                                                     target->format->format));
  if (!view) throw std::runtime_error(std::string("cannot show the replay: ") + SDL_GetError());
  return Picture(std::move(view));
}

}  // namespace

std::vector<Input> replay_inputs(const Replay& replay) {
  std::vector<Input> inputs;
  const KeyBindings keys;
  // One carry serves the whole script, since the pointer position and let-go keys pass from one
  // directive to the next.
  sim::ScriptCarry carry;
  for (const sim::Directive& d : replay.script)
    for (long nth = 0; nth < d.count; ++nth) {
      Input input = sim::input_for(d, nth, carry);
      for (const std::string& name : d.keyboard_keys)
        if (const auto held = scancode_named(name)) keys.press(*held, input.keys);
      press_keyboard_taps(d, nth, keys, input);
      inputs.push_back(input);
    }
  return inputs;
}

WatchedReplay::WatchedReplay(const Replay& replay, const Galleries& galleries, const std::string& sprites_dir,
                             Output& output)
    : inputs_(replay_inputs(replay)),
      random_(replay.setup.seed),
      game_(galleries, GameServices{frontend_, random_, output, sprites_dir}) {
  // The player's mute is what is heard while watching, and the watching game marks that one itself.
  game_.show_mute_mark(false);
  start_from(game_, replay.setup);
}

bool WatchedReplay::step() {
  // A replay that closed its game has ended there.
  if (next_ >= inputs_.size() || !game_.state().running) return false;
  frontend_.feed(inputs_[next_++]);
  game_.tick();
  const auto& started = game_.state().sound_cues.started;
  // Appended, not assigned, so that several steps between two calls of take_sounds keep all their
  // sounds.
  sounds_.insert(sounds_.end(), started.begin(), started.end());
  // A size the replay changes to gives the target new pixels.
  if (frontend_.target() != viewed_) {
    viewed_ = frontend_.target();
    frame_ = view_of(viewed_);
  }
  return true;
}

std::vector<std::string_view> WatchedReplay::take_sounds() { return std::exchange(sounds_, {}); }

ReplaySummary summarise(const Replay& replay, const Galleries& galleries, const std::string& sprites_dir) {
  const std::vector<Input> inputs = replay_inputs(replay);
  OffscreenFrontend frontend;
  SeededRandom random(replay.setup.seed);
  DiscardedOutput output;
  Game game(galleries, GameServices{frontend, random, output, sprites_dir});
  start_from(game, replay.setup);
  for (const Input& input : inputs) {
    if (!game.state().running) break;
    game.rerun(input);
  }
  ReplaySummary summary;
  // Counts the script's ticks, not the ticks run, so a replay that closes its game early still
  // shows its full length.
  summary.length = minutes_and_seconds(static_cast<long>(inputs.size()));
  summary.online = replay.setup.fight && replay.setup.second;
  const Fighter* one = game.mycharacter();
  const Fighter* two = game.hischaracter();
  if (!one || !two) {
    summary.fighters = "no fight";
    return summary;
  }
  const std::string first(one->kind.name), second(two->kind.name);
  summary.fighters = first + " v " + second;
  // Of two fighters of one kind, the side says which.
  const bool mirror = first == second;
  // A win needs one fighter at zero or below and the other above it; both standing or both down is
  // undecided.
  if (two->health <= 0 && one->health > 0)
    summary.outcome = first + (mirror ? " (left)" : "") + " won";
  else if (one->health <= 0 && two->health > 0)
    summary.outcome = second + (mirror ? " (right)" : "") + " won";
  else
    summary.outcome = "undecided";
  return summary;
}

}  // namespace brakmor::replay
