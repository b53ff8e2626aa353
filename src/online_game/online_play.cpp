#include "online_game/online_play.h"

#include <chrono>
#include <thread>

#include "common/random.h"
#include "common/seat_keys.h"
#include "igra/game.h"

namespace brakmor::online {

namespace {

// A decided fight plays on this long (a second at the normal pace) so the knockout is seen to its end,
// as in the runner; then Space asks for the rematch.
constexpr std::uint32_t kTicksAfterDecision = 20;
// How long the last words of a session are given to reach the other side.
constexpr int kFarewellMs = 200;

MatchSettings match_settings(const OnlinePlaySetup& setup, const Game& game) {
  MatchSettings m;
  m.hosting = setup.hosting;
  m.address = setup.hosting ? std::string() : setup.address.host;
  m.port = setup.address.port;
  m.version = setup.version;
  m.tick_ms = setup.tick_ms;
  m.link = setup.link;
  m.link_seed = setup.link_seed;
  m.offer.seed = setup.seed;
  m.offer.width = static_cast<std::uint16_t>(game.state().width);
  m.offer.height = static_cast<std::uint16_t>(game.state().height);
  m.offer.kinds = {static_cast<std::uint8_t>(kRosterRak), static_cast<std::uint8_t>(kRosterGlaid)};
  m.offer.input_delay = static_cast<std::uint8_t>(setup.input_delay);
  // The host's rounds and clock rule the match; there is no computer online.
  m.offer.rounds = static_cast<std::uint8_t>(game.state().match.options.rounds);
  m.offer.clock_seconds = static_cast<std::uint8_t>(game.state().match.options.clock_seconds);
  return m;
}

bool decided_on_screen(const Game& game) { return game.fight_decided(); }

}  // namespace

std::int64_t clock_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One fight of the session: the game as the rollback session sees it, and how far the fight is.
struct OnlinePlay::Fight {
  Fight(Game& game, HeldOutput* output) : output(output), link(game, hooks(game)) {}

  GameLink::Hooks hooks(Game& game) {
    GameLink::Hooks h;
    h.show = [&game](const TickInputs& seats) { game.tick(seats); };
    // A tick's sounds start once, when it is first shown; a correction re-runs it in silence.
    h.shown = [&game](std::uint32_t) {
      const GameState& state = game.state();
      game.services().sound.after_tick(state.sound_cues.started, state.sound_cues.music, state.audio);
    };
    h.confirmed = [this](std::uint32_t tick, const TickRecord& record) {
      if (ended) return;
      if (output)
        for (const std::string& line : record.lines) output->to().line(line);
      played.inputs.push_back(record.input);
      if (record.decided && !decided_at) decided_at = tick;
      if (decided_at && tick >= *decided_at + kTicksAfterDecision) ended = true;
    };
    return h;
  }

  HeldOutput* output;
  PlayedFight played;
  bool handed_over = false;
  GameLink link;
  std::optional<std::uint32_t> decided_at;
  bool ended = false;  // decided, and its last second confirmed on this side
};

OnlinePlay::OnlinePlay(Game& game, const OnlinePlaySetup& setup, std::int64_t now_ms)
    : game_(game), setup_(setup), match_(match_settings(setup, game), now_ms) {
  game_.play_online(setup.hosting ? kHostSide : kGuestSide);
  game_.set_opponent(Opponent::SecondPlayer);
  if (!setup.from_menu) game_.go_to(kCharacterSelection);
  if (setup.hosting && setup.router.ask)
    port_mapping_ = std::make_unique<router::PortMapping>(setup.router, match_.port());
}

void OnlinePlay::cancel() {
  match_.leave();
  // Only a player who was there waits for the goodbye to go out; a Cancel while waiting is at once.
  if (met_) match_.drain(kFarewellMs);
  if (fighting_) fight_is_over();
  fighting_ = false;
  if (setup_.output) setup_.output->held = false;
  game_.play_online(std::nullopt);
  game_.set_opponent(Opponent::Computer);
  game_.session_lines().set_status("");
}

OnlinePlay::~OnlinePlay() = default;

OnlinePlay::Outcome OnlinePlay::run() {
  while (true) {
    const Outcome outcome = step(clock_ms());
    if (outcome != Outcome::Going) return outcome;
    // The menus keep the window's pace; a fight's ticks are due by the session's clock.
    if (fighting_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

OnlinePlay::Outcome OnlinePlay::step(std::int64_t now_ms) {
  count_second(now_ms);
  return fighting_ ? fight_step(now_ms) : menu_step(now_ms);
}

// The link's figures once a second, whether the overlay shows or not, so its graph has a past when opened.
void OnlinePlay::count_second(std::int64_t now_ms) {
  if (last_second_ms_ && now_ms - *last_second_ms_ < 1000) return;
  const LinkFigures link = match_.link_figures();
  ConnectionFigures figures;
  figures.round_trip_ms = link.round_trip_ms;
  figures.jitter_ms = link.jitter_ms;
  figures.loss_percent = link.loss_percent;
  figures.input_delay = match_.input_delay();
  const RollbackSession* session = fighting_ ? match_.session() : nullptr;
  if (session && last_second_ms_) {
    const std::uint64_t reruns = session->reruns();
    // A new fight's session counts from 0 again.
    const std::uint64_t since = reruns >= reruns_counted_ ? reruns - reruns_counted_ : reruns;
    figures.corrected_per_second =
        static_cast<int>(since * 1000 / static_cast<std::uint64_t>(now_ms - *last_second_ms_));
    figures.ticks_ahead = session->ticks_ahead();
  }
  reruns_counted_ = session ? session->reruns() : 0;
  last_second_ms_ = now_ms;
  game_.connection_overlay().add_second(figures);
}

OnlinePlay::Outcome OnlinePlay::menu_step(std::int64_t now_ms) {
  SessionLines& lines = game_.session_lines();
  if (match_.state() == OnlineMatch::State::Connecting)
    lines.set_status(setup_.hosting ? "waiting for a player to join on port " + std::to_string(match_.port())
                                    : "connecting to " + setup_.address.host);
  else if (match_.waiting())
    lines.set_status("waiting for the other player");
  else
    lines.set_status("");
  if (port_mapping_ && !router_told_) {
    if (const auto said = port_mapping_->line()) {
      lines.set_news(*said);
      router_told_ = true;
    }
  }
  game_.tick();
  const GameState& state = game_.state();
  game_.services().sound.after_tick(state.sound_cues.started, state.sound_cues.music, state.audio);
  if (!state.running) {
    match_.leave();
    match_.drain(kFarewellMs);
    return Outcome::Closed;
  }
  if (state.input.down(Key::Connection) && !state.keys_before[static_cast<std::size_t>(Key::Connection)])
    game_.connection_overlay().toggle();
  // The Online screen takes its own Escape, as its Cancel.
  const bool own_escape = state.current == kOnline;
  if (!own_escape && state.input.down(Key::Escape) && !state.keys_before[static_cast<std::size_t>(Key::Escape)]) {
    match_.leave();
    match_.drain(kFarewellMs);
    return leave_for_menu("");
  }
  match_.update(
      now_ms, [](std::uint32_t) { return FightInput{0}; }, false);
  if (match_.end())
    return match_.guest_gone() ? host_again(match_.end()->message, now_ms) : leave_for_menu(match_.end()->message);
  if (match_.state() != OnlineMatch::State::Ready) return Outcome::Going;
  if (!sized_) {
    // A guest joined: what became of the last one is old news.
    game_.session_lines().clear_news();
    met_ = true;
    // From the Online screen, the selection comes now that both are there.
    if (state.current == kOnline) game_.go_to(kCharacterSelection);
    // The rules run at the host's size on both machines; the window scales the picture to fit.
    const Welcome& agreed = match_.agreement();
    if (agreed.width != state.width || agreed.height != state.height)
      game_.set_window_size(agreed.width, agreed.height);
    sized_ = true;
  }
  const std::pair<int, bool> mine{game_.own_pick(), game_.online_ready()};
  if (told_pick_ != mine) {
    match_.pick(mine.first, mine.second, now_ms);
    told_pick_ = mine;
  }
  if (match_.other_pick()) game_.show_other_pick(match_.other_pick()->kind);
  // The delay the fight would take if it began now: an auto one follows the round trip measured so far.
  if (const auto delay = match_.input_delay())
    game_.show_input_delay((match_.input_delay_is_auto() ? "input delay auto: " : "input delay ") +
                           std::to_string(*delay));
  if (match_.both_ready()) begin_fight(now_ms);
  return Outcome::Going;
}

void OnlinePlay::begin_fight(std::int64_t now_ms) {
  const std::array<std::uint8_t, 2> kinds = match_.picked_kinds();
  auto next = std::make_unique<Fight>(game_, setup_.output);
  // Both machines roll the same dice from the same state.
  game_.services().random.restore(SeededRandom(match_.agreement().seed).save());
  const Welcome& agreed = match_.agreement();
  const MatchOptions match{agreed.rounds, agreed.clock_seconds, ComputerStrength::Normal};
  game_.start_shared_fight(kinds[0], kinds[1], match);
  next->played = {agreed.seed, agreed.width, agreed.height, kinds, {}, match};
  match_.begin(next->link, now_ms);
  fight_ = std::move(next);
  fighting_ = true;
  if (setup_.output) setup_.output->held = true;
  wants_rematch_ = false;
  asked_rematch_ = false;
  pending_ = Input{};
  game_.session_lines().set_status("");
}

// This machine's own drain read as the menus read a tick, so that a key or a click acts once per press.
MenuInput OnlinePlay::own_menu_input() const {
  return MenuInput(own_, own_before_.button_held, own_before_.keys, own_before_.pointer_x, own_before_.pointer_y);
}

OnlinePlay::Outcome OnlinePlay::fight_step(std::int64_t now_ms) {
  own_before_ = own_;
  // This player's own events, straight from the window, between the session's ticks.
  own_ = game_.services().frontend.drain();
  pending_.keys = own_.keys;
  for (std::size_t k = 0; k < kKeyCount; ++k) pending_.key_pressed[k] = pending_.key_pressed[k] || own_.key_pressed[k];
  if (own_.close_requested) {
    fight_is_over();
    match_.leave();
    match_.drain(kFarewellMs);
    return Outcome::Closed;
  }
  // There is no pause online (the other player's fight would stop too): Escape asks in a box over the
  // fight, which goes on under it, and only Yes leaves.
  LeaveMatchBox& box = game_.leave_box();
  const std::string shown_status = game_.session_lines().status();
  bool box_changed = false;
  const MenuInput own = own_menu_input();
  // The link's overlay is this machine's own; F3 works whether the Leave box is open or not.
  const bool overlay_toggled = own.fresh(Key::Connection);
  if (overlay_toggled) game_.connection_overlay().toggle();
  if (box.is_open()) {
    const LeaveMatchBox::Answer answer = box.take(own, game_.state().width);
    box_changed = box.changed();
    if (answer == LeaveMatchBox::Answer::Leave) {
      fight_is_over();
      match_.leave();
      match_.drain(kFarewellMs);
      return leave_for_menu("");
    }
    // The box took this drain's presses: none of them asks for the rematch.
  } else if (own.fresh(Key::Escape)) {
    box.open();
    box_changed = true;
    game_.services().frontend.set_pad_mode(PadMode::Menu);
  } else if (own.choose() && decided_on_screen(game_)) {
    wants_rematch_ = true;
  }
  const auto own_keys = [this](std::uint32_t) {
    // This player fights with player one's keys, whichever side of the fight they are on.
    const FightInput keys = seat_input(pending_, 0);
    pending_.key_pressed = {};  // a tap counts for one tick
    return keys;
  };
  match_.update(now_ms, own_keys, !fight_->ended);
  if (fight_->ended) fight_is_over();
  if (match_.end()) {
    if (match_.guest_gone()) return host_again(match_.end()->message, now_ms);
    match_.drain(kFarewellMs);
    return leave_for_menu(match_.end()->message);
  }
  if (match_.state() == OnlineMatch::State::Ready) {
    back_to_selection();
    return Outcome::Going;
  }
  if (fight_->ended && wants_rematch_ && !asked_rematch_) {
    match_.ask_rematch(now_ms);
    asked_rematch_ = true;
  }
  game_.session_lines().set_status(asked_rematch_ || match_.waiting() ? "waiting for the other player" : "");
  // No tick may come to draw what changed (a stalled fight, one that is over): the last frame again.
  if (box_changed || overlay_toggled || game_.session_lines().status() != shown_status) game_.repaint();
  return Outcome::Going;
}

void OnlinePlay::back_to_selection() {
  fighting_ = false;
  game_.session_lines().set_status("");
  if (setup_.output) setup_.output->held = false;
  told_pick_.reset();
  game_.play_online(match_.side());
  game_.go_to(kCharacterSelection);
}

void OnlinePlay::fight_is_over() {
  if (!fight_ || fight_->handed_over || fight_->played.inputs.empty()) return;
  fight_->handed_over = true;
  if (setup_.fight_over) setup_.fight_over(fight_->played);
}

// The notice is a copy: the match forgets why the last guest went once it waits for the next.
OnlinePlay::Outcome OnlinePlay::host_again(std::string notice, std::int64_t now_ms) {
  // A fight cut short is kept as far as both machines confirmed it, as when leaving.
  if (fighting_) fight_is_over();
  fighting_ = false;
  if (setup_.output) setup_.output->held = false;
  match_.host_again(now_ms);
  sized_ = false;
  told_pick_.reset();
  game_.play_online(kHostSide);
  game_.set_opponent(Opponent::SecondPlayer);
  game_.go_to(kCharacterSelection);
  game_.session_lines().set_news(std::move(notice));
  return Outcome::Going;
}

OnlinePlay::Outcome OnlinePlay::leave_for_menu(const std::string& notice) {
  // A fight cut short (out of step, lost, left) is kept as far as both machines confirmed it.
  if (fighting_) fight_is_over();
  fighting_ = false;
  if (setup_.output) setup_.output->held = false;
  game_.play_online(std::nullopt);
  game_.set_opponent(Opponent::Computer);
  game_.go_to(kMainMenu);
  game_.session_lines().set_status("");
  if (!notice.empty()) game_.session_lines().set_news(notice);
  return Outcome::BackToMenu;
}

}  // namespace brakmor::online
