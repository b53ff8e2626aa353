/*
 * Each pass of the loop goes to one of three stages: a running session, a name being looked up, or
 * the offline game. Whether play_ and lookup_ are set selects the stage. An offline tick can leave
 * a request in the Online screen's state: hosting, or joining a numeric address, starts a session
 * at once, while joining a name goes through the lookup first. When a session ends, play_ is
 * emptied and the next pass is an offline tick again.
 */
#include "online_game/online_from_menu.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <mutex>
#include <optional>

#include "igra/game.h"
#include "online_game/local_addresses.h"

namespace brakmor::online {

// A name being looked up on a thread of its own: the window goes on meanwhile, and a Cancel simply
// stops waiting for it (the thread finishes alone and only this shared record hears of it).
struct OnlineFromMenu::Lookup {
  // Guards done and found, which the lookup thread writes. The address asked for is set before
  // that thread starts and stays unchanged, so the thread reads it without the lock.
  std::mutex mutex;
  bool done = false;
  std::optional<std::string> found;  // the first IPv4 address of the name
  OnlineAddress asked;
};

namespace {

// Blocks until the resolver answers, so it is called on the lookup thread and not in a pass. A
// failed lookup and an address that cannot be written as text both give nullopt.
std::optional<std::string> first_ipv4(const std::string& name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  char text[INET_ADDRSTRLEN] = {};
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool shown = ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
  ::freeaddrinfo(found);
  if (!shown) return std::nullopt;
  return std::string(text);
}

}  // namespace

// The recent list is copied from setup_, not from the parameter, which has been moved from by
// then. This relies on setup_ being declared before recent_.
OnlineFromMenu::OnlineFromMenu(Game& game, OnlineFromMenuSetup setup)
    : game_(game), setup_(std::move(setup)), recent_(setup_.recent) {
  game_.online_screen().set_recent(recent_);
}

// Ending the session comes first because it may add one more thread to retiring_. Each has to be
// joined, since destroying a joinable std::thread terminates the program.
OnlineFromMenu::~OnlineFromMenu() {
  end_session();
  for (std::thread& t : retiring_) t.join();
}

void OnlineFromMenu::run(const std::function<bool()>& after_offline_tick) {
  while (game_.state().running) {
    if (pass(clock_ms(), after_offline_tick) == Outcome::Closed) return;
    // The menus keep the window's pace; a fight's ticks are due by the session's clock.
    if (play_ && play_->in_fight()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

OnlineFromMenu::Outcome OnlineFromMenu::pass(std::int64_t now_ms, const std::function<bool()>& after_offline_tick) {
  if (play_) return step_session(now_ms);
  if (lookup_) return step_lookup(now_ms);
  game_.tick();
  const GameState& state = game_.state();
  game_.services().sound.after_tick(state.sound_cues.started, state.sound_cues.music, state.audio);
  if (after_offline_tick && !after_offline_tick()) return Outcome::Closed;
  if (!state.running) return Outcome::Closed;
  // Reached only after both stop checks, so a request made in the closing tick starts nothing.
  take_request(now_ms);
  return Outcome::Going;
}

void OnlineFromMenu::take_request(std::int64_t now_ms) {
  const GameState& state = game_.state();
  if (state.current != kOnline || !state.online) return;
  const OnlineMenuState& asked = *state.online;
  if (asked.asked == OnlineAsk::Host) {
    start(true, {"", setup_.port}, now_ms);
  } else if (asked.asked == OnlineAsk::Join) {
    // Kept before parsing, so that a failure can put the player's own text back on the page.
    joined_ = asked.address;
    OnlineAddress where;
    try {
      where = join_address(joined_);
    } catch (const AddressError& e) {
      game_.online_screen().failed(OnlinePage::Join, e.what(), joined_);
      return;
    }
    if (numeric_ipv4(where.host)) {
      start(false, where, now_ms);
      return;
    }
    // A name is looked up without holding the window.
    auto lookup = std::make_shared<Lookup>();
    lookup->asked = where;
    lookup_ = lookup;
    // The thread holds its own share of the record and nothing of this object, so it may outlive
    // both a Cancel and the object itself.
    std::thread([lookup] {
      std::optional<std::string> found = first_ipv4(lookup->asked.host);
      const std::lock_guard lock(lookup->mutex);
      lookup->found = std::move(found);
      lookup->done = true;
    }).detach();
  }
}

OnlineFromMenu::Outcome OnlineFromMenu::step_lookup(std::int64_t now_ms) {
  game_.tick();
  const GameState& state = game_.state();
  game_.services().sound.after_tick(state.sound_cues.started, state.sound_cues.music, state.audio);
  if (!state.running) return Outcome::Closed;
  // Tested before the answer is looked at: a Cancel in the same tick as the answer wins, and no
  // session starts.
  if (state.current != kOnline || !state.online || state.online->asked == OnlineAsk::Cancel) {
    lookup_.reset();
    return Outcome::Going;
  }
  std::optional<std::string> found;
  OnlineAddress where;
  {
    // The answer is copied out and the lock released before lookup_ is reset, because that reset
    // destroys the mutex if the thread has already dropped its share.
    const std::lock_guard lock(lookup_->mutex);
    if (!lookup_->done) return Outcome::Going;
    found = lookup_->found;
    where = lookup_->asked;
  }
  lookup_.reset();
  if (!found) {
    game_.online_screen().failed(OnlinePage::Join, "cannot find the address " + where.host, joined_);
    return Outcome::Going;
  }
  where.host = *found;
  start(false, where, now_ms);
  return Outcome::Going;
}

void OnlineFromMenu::start(bool hosting, const OnlineAddress& where, std::int64_t now_ms) {
  OnlinePlaySetup setup = setup_.session;
  setup.hosting = hosting;
  setup.address = where;
  setup.from_menu = true;
  hosting_ = hosting;
  remembered_ = false;
  outside_shown_ = false;
  try {
    // If the constructor throws, play_ stays null and the next pass is an offline tick.
    play_ = std::make_unique<OnlinePlay>(game_, setup, now_ms);
  } catch (const TransportError& e) {
    game_.online_screen().failed(hosting ? OnlinePage::Choice : OnlinePage::Join, e.what(), hosting ? "" : joined_);
    return;
  }
  if (hosting) show_host_addresses();
}

// Rebuilds the whole list, so it can be called again once the router has answered. Port 4000, for
// example, adds ":4000" to each local address, while the outside one is shown as the mapping gives
// it.
void OnlineFromMenu::show_host_addresses() {
  std::string port(1, ':');
  port += std::to_string(play_->match().port());
  std::vector<std::string> shown;
  for (std::string address : local_addresses()) shown.push_back(address.append(port));
  if (const router::PortMapping* mapping = play_->port_mapping())
    if (const auto outside = mapping->outside()) shown.push_back(*outside + " (from the internet)");
  outside_shown_ = false;
  if (const router::PortMapping* mapping = play_->port_mapping()) outside_shown_ = mapping->outside().has_value();
  game_.online_screen().set_host_addresses(std::move(shown));
}

OnlineFromMenu::Outcome OnlineFromMenu::step_session(std::int64_t now_ms) {
  const OnlinePlay::Outcome outcome = play_->step(now_ms);
  if (outcome == OnlinePlay::Outcome::Closed) {
    end_session();
    return Outcome::Closed;
  }
  const GameState& state = game_.state();
  if (outcome == OnlinePlay::Outcome::Going) {
    // A Cancel is looked for only while the session is still going; an outcome that ends it takes
    // precedence.
    if (state.current == kOnline && state.online && state.online->asked == OnlineAsk::Cancel) {
      play_->cancel();
      end_session();
      game_.session_lines().clear_news();
      return Outcome::Going;
    }
    // The router's outside address joins the host's list once it answered.
    if (hosting_ && !outside_shown_ && state.current == kOnline && play_->port_mapping() &&
        play_->port_mapping()->outside())
      show_host_addresses();
    // An address is remembered only once the other player was reached, so a mistyped one never
    // enters the list. The flag keeps this to one time per try, though met() is asked again on
    // later passes.
    if (!hosting_ && play_->met() && !remembered_) {
      remembered_ = true;
      recent_ = with_recent(recent_, joined_);
      game_.online_screen().set_recent(recent_);
      if (setup_.keep_recent) setup_.keep_recent(recent_);
    }
    return Outcome::Going;
  }
  // Back to the menus. Before the other player was reached, that is a try that failed: the Online
  // screen's page again, with the session's one line.
  const bool met = play_->met();
  // Copied, like met, before end_session() destroys the match that holds the message.
  const std::string why = play_->match().end() ? play_->match().end()->message : std::string();
  end_session();
  if (!met) {
    game_.session_lines().clear_news();
    game_.go_to(kOnline);
    game_.online_screen().failed(hosting_ ? OnlinePage::Choice : OnlinePage::Join, why, joined_);
  }
  return Outcome::Going;
}

// Does nothing without a session, so the destructor can call it in any state. The mapping is taken
// out before play_ is reset, which would otherwise destroy it on this thread and hold up the
// window.
void OnlineFromMenu::end_session() {
  if (!play_) return;
  // Taking the forwarding back waits for the router's answer first, which can take seconds.
  if (std::unique_ptr<router::PortMapping> mapping = play_->release_port_mapping())
    retiring_.emplace_back([mapping = std::move(mapping)]() mutable { mapping.reset(); });
  play_.reset();
}

}  // namespace brakmor::online
