/*
 * Runs an online session as a state machine driven by update(). Connecting lasts until the guest's
 * Hello is answered by the host's Welcome; in Ready the sides exchange picks; begin() starts a
 * RollbackSession and Running steps it; Ended keeps the reason. Each update() reads the network
 * first, then judges the silence, then repeats the pick or runs the due ticks, and finally flushes
 * what was queued. A rematch leads from Running back to Ready, and host_again() from Ended to
 * Connecting. Outgoing packets may pass through the simulated link, so they must be released from
 * it before a flush or a disconnect.
 */
#include "online/online_match.h"

#include <algorithm>
#include <type_traits>

#include "common/terminal_text.h"

namespace brakmor::online {
namespace {

// Running far behind the clock (a stall, a slow machine): catch up at most this many ticks per update,
// then forget the rest rather than rushing through them.
constexpr int kMaxCatchUpTicks = 4;

// Encoded in advance, because the transport turns extra players away by itself, without asking the
// match.
Wire session_full_notice(const std::string& version) {
  return encode(Refuse{RefuseReason::SessionFull, kProtocolVersion, VersionText(version)});
}

std::string address_text(const MatchSettings& s) { return s.address + ":" + std::to_string(s.port); }

}  // namespace

// The transport is built from settings_, as the parameter has been moved from; settings_ must
// therefore be initialised first. A socket that cannot be set up throws TransportError out of the
// constructor.
OnlineMatch::OnlineMatch(MatchSettings settings, std::int64_t now_ms)
    : settings_(std::move(settings)),
      transport_(settings_.hosting
                     ? EnetTransport::host(settings_.address, settings_.port, session_full_notice(settings_.version))
                     : EnetTransport::join(settings_.address, settings_.port)),
      link_(settings_.link, settings_.link_seed),
      started_ms_(now_ms),
      last_heard_ms_(now_ms) {}

OnlineMatch::~OnlineMatch() {
  if (state_ != State::Ended) leave();
}

void OnlineMatch::finish(MatchEnd::Reason reason, std::string message) {
  // The first reason stands: a later call cannot replace it. The transport is not touched here, so
  // callers disconnect it themselves where that is still needed.
  if (state_ == State::Ended) return;
  state_ = State::Ended;
  end_ = MatchEnd{reason, std::move(message)};
  waiting_ = false;
}

void OnlineMatch::leave() {
  if (state_ == State::Ended) return;
  // Both players' leaving ends as PeerLeft; this flag lets guest_gone() tell them apart.
  left_here_ = true;
  // Words still held by the simulated link go out first, so the other side hears the goodbye last.
  release_link(INT64_MAX);
  // Goes straight to the transport: on the simulated link it would be held back, and an ended
  // match releases nothing more.
  transport_->send(encode(Leave{}).view(), true);
  transport_->disconnect();
  finish(MatchEnd::Reason::PeerLeft, "you left the session");
}

// True when a host may take another guest: the last one was lost or left by itself. A version
// mismatch, a fight out of step or the host's own leaving does not count.
bool OnlineMatch::guest_gone() const {
  return settings_.hosting && end_ &&
         (end_->reason == MatchEnd::Reason::ConnectionLost ||
          (end_->reason == MatchEnd::Reason::PeerLeft && !left_here_));
}

// Goes back to the state of a new match while keeping the open socket. left_here_ needs no reset,
// since guest_gone() has already ruled out an end made by leave().
void OnlineMatch::host_again(std::int64_t now_ms) {
  if (!guest_gone()) return;
  transport_->take_next_guest();
  // Words still held for the last guest are not for the next one.
  link_ = LinkSimulator(settings_.link, settings_.link_seed);
  state_ = State::Connecting;
  agreement_ = Welcome{};
  session_.reset();
  fight_ = 0;
  asked_rematch_ = other_asked_rematch_ = false;
  own_pick_.reset();
  other_pick_.reset();
  next_pick_ms_ = 0;
  end_.reset();
  started_ms_ = last_heard_ms_ = now_ms;
  next_tick_ms_ = 0;
  connected_ = false;
  waiting_ = false;
}

void OnlineMatch::send(const Packet& packet, bool reliable, std::int64_t now_ms) {
  // With any fault configured, the packet waits in link_ until release_link() finds it due; even
  // with no delay it does not leave by itself.
  if (settings_.link.any())
    link_.send(encode(packet), reliable, now_ms);
  else
    transport_->send(encode(packet).view(), reliable);
}

// Passing INT64_MAX empties the link whatever the release times, still in their order.
void OnlineMatch::release_link(std::int64_t now_ms) {
  for (const Outgoing& out : link_.due(now_ms)) transport_->send(out.wire.view(), out.reliable);
}

void OnlineMatch::handle(const Packet& packet, std::int64_t now_ms) {
  // The protocol number and the version text must both be equal. Packets other than Hello and
  // Welcome pass as matching.
  const bool versions_match = [&] {
    if (const auto* hello = std::get_if<Hello>(&packet))
      return hello->protocol == kProtocolVersion && hello->version.view() == settings_.version;
    if (const auto* welcome = std::get_if<Welcome>(&packet))
      return welcome->protocol == kProtocolVersion && welcome->version.view() == settings_.version;
    return true;
  }();

  if (const auto* hello = std::get_if<Hello>(&packet)) {
    // A second Hello finds the host past Connecting and is ignored, so the agreement cannot change
    // under a selection or a fight.
    if (!settings_.hosting || state_ != State::Connecting) return;
    if (!versions_match) {
      send(Refuse{RefuseReason::VersionMismatch, kProtocolVersion, VersionText(settings_.version)}, true, now_ms);
      // The refusal may still be held by the simulated link, and the transport drops anything sent
      // after disconnect(), so it has to leave first.
      release_link(INT64_MAX);
      transport_->flush();
      transport_->disconnect();
      finish(MatchEnd::Reason::VersionMismatch,
             "the other player runs Brakmor " + quoted_for_terminal(hello->version.view()));
      return;
    }
    // The host's offer becomes the agreement as it is; the guest copies it from the Welcome and
    // does not bargain.
    agreement_ = settings_.offer;
    agreement_.protocol = kProtocolVersion;
    agreement_.version = VersionText(settings_.version);
    send(agreement_, true, now_ms);
    // The host need not wait for an answer: the Welcome and the picks are both reliable and keep
    // their order, so the guest is Ready before the host's first pick reaches it.
    state_ = State::Ready;
  } else if (const auto* welcome = std::get_if<Welcome>(&packet)) {
    if (settings_.hosting || state_ != State::Connecting) return;
    if (!versions_match) {
      transport_->disconnect();
      finish(MatchEnd::Reason::VersionMismatch,
             "the other player runs Brakmor " + quoted_for_terminal(welcome->version.view()));
      return;
    }
    agreement_ = *welcome;
    state_ = State::Ready;
  } else if (const auto* refuse = std::get_if<Refuse>(&packet)) {
    // A refusal counts only before the Welcome; afterwards it cannot end a session already agreed.
    if (settings_.hosting || state_ != State::Connecting) return;
    transport_->disconnect();
    if (refuse->reason == RefuseReason::SessionFull)
      finish(MatchEnd::Reason::SessionFull, "the session already has two players");
    else
      finish(MatchEnd::Reason::VersionMismatch,
             "the other player runs Brakmor " + quoted_for_terminal(refuse->version.view()));
  } else if (const auto* inputs = std::get_if<Inputs>(&packet)) {
    // Before the first begin() there is no session and inputs are dropped. During a rematch's
    // selection the last fight's session is still here and takes them, until begin() replaces it.
    if (session_) session_->receive(*inputs);
  } else if (const auto* sums = std::get_if<Checksums>(&packet)) {
    if (session_) session_->receive(*sums);
  } else if (const auto* step = std::get_if<OutOfStep>(&packet)) {
    if (state_ != State::Running) return;
    transport_->disconnect();
    finish(MatchEnd::Reason::OutOfStep, "the fight went out of step at tick " + std::to_string(step->tick));
  } else if (std::holds_alternative<Leave>(packet)) {
    // Accepted in any state. left_here_ stays false, so a host may then call host_again().
    transport_->disconnect();
    finish(MatchEnd::Reason::PeerLeft, "the other player left");
  }
  if (const auto* pick = std::get_if<Pick>(&packet)) {
    // Picks of a fight already over (or not yet agreed) are late or early words: not for this selection.
    if (state_ == State::Ready && pick->fight == fight_) other_pick_ = *pick;
  }
  if (std::holds_alternative<Rematch>(packet) && state_ == State::Running) {
    other_asked_rematch_ = true;
    start_rematch_when_agreed();
  }
}

void OnlineMatch::pump_network(std::int64_t now_ms) {
  release_link(now_ms);
  // A handled packet can end the match; whatever is still queued behind it is then left unread.
  while (state_ != State::Ended) {
    const auto event = transport_->poll(0);
    if (!event) break;
    switch (event->kind) {
      case TransportEvent::Kind::Connected:
        connected_ = true;
        last_heard_ms_ = now_ms;
        // The guest speaks first; the host says nothing until this Hello arrives.
        if (!settings_.hosting) send(Hello{kProtocolVersion, VersionText(settings_.version)}, true, now_ms);
        break;
      case TransportEvent::Kind::Disconnected:
        // The same event means two things: before a connection the attempt failed, after one the
        // partner was lost.
        finish(connected_ ? MatchEnd::Reason::ConnectionLost : MatchEnd::Reason::CannotConnect,
               connected_ ? "connection lost" : "cannot connect to " + address_text(settings_));
        break;
      case TransportEvent::Kind::Received: {
        // Even a packet that fails to decode shows the link is alive, so it ends the silence
        // before it is looked at.
        last_heard_ms_ = now_ms;
        const Decoded decoded =
            event->oversized ? Decoded{std::nullopt, "packet too long"} : decode(event->wire.view());
        if (decoded.packet)
          handle(*decoded.packet, now_ms);
        else
          ++packets_refused_;
        break;
      }
    }
  }
  // Replies made while handling packets may be due at once; this second pass keeps them from
  // waiting for the next update.
  release_link(now_ms);
}

void OnlineMatch::ask_rematch(std::int64_t now_ms) {
  // Asking again has no effect, so the request is sent once per fight.
  if (state_ != State::Running || asked_rematch_) return;
  asked_rematch_ = true;
  send(Rematch{}, true, now_ms);
  start_rematch_when_agreed();
}

void OnlineMatch::start_rematch_when_agreed() {
  // Called when either request comes in, so whichever is second starts the selection.
  if (!asked_rematch_ || !other_asked_rematch_) return;
  asked_rematch_ = other_asked_rematch_ = false;
  own_pick_.reset();
  other_pick_.reset();
  // Each side counts for itself, so both go from fight 0 to 1 without sending the number on its
  // own. Picks carry it, and handle() drops those of another fight.
  ++fight_;
  state_ = State::Ready;
}

void OnlineMatch::pick(int kind, bool ready, std::int64_t now_ms) {
  // START is final: the other side may already be fighting with this pick.
  if (state_ != State::Ready || kind < 0 || kind >= kFighterKinds || (own_pick_ && own_pick_->ready)) return;
  const Pick mine{fight_, static_cast<std::uint8_t>(kind), ready};
  // Repeating the same choice sends nothing, so this may be called every frame; a change goes out
  // at once.
  if (own_pick_ && own_pick_->kind == mine.kind && own_pick_->ready == mine.ready) return;
  own_pick_ = mine;
  send(mine, true, now_ms);
}

std::array<std::uint8_t, 2> OnlineMatch::picked_kinds() const {
  // Starts from the agreed fighters, so a side that has not picked yet still has one.
  std::array<std::uint8_t, 2> kinds = agreement_.kinds;
  if (own_pick_) kinds[side()] = own_pick_->kind;
  if (other_pick_) kinds[1 - side()] = other_pick_->kind;
  return kinds;
}

int OnlineMatch::round_trip_ms() const {
  const LinkConditions& held = settings_.link;
  // ENet cannot see time spent in the simulated link, so it is added here, for both directions as
  // if the other side held packets alike. Delay 50 and jitter 20 add 2 * (50 + 10) = 120 ms.
  return transport_->link_figures().round_trip_ms + 2 * (held.delay_ms + held.jitter_ms / 2);
}

std::optional<int> OnlineMatch::input_delay() const {
  if (state_ == State::Running && session_) return session_->input_delay();
  if (state_ == State::Connecting) {
    const int offered = settings_.offer.input_delay;
    // Before the Welcome a guest does not know the host's offer, and an automatic delay needs a
    // measured round trip.
    if (!settings_.hosting || offered == kAutoInputDelay) return std::nullopt;
    return offered;
  }
  // An estimate that moves with the round trip; begin() settles the value for the fight.
  if (agreement_.input_delay == kAutoInputDelay) return auto_input_delay(round_trip_ms(), settings_.tick_ms);
  return agreement_.input_delay;
}

// Does not check that both sides pressed START: the caller decides when. With an automatic delay
// each side uses its own measured round trip, so the two delays may differ.
void OnlineMatch::begin(RollbackGame& game, std::int64_t now_ms) {
  if (state_ != State::Ready) return;
  fight_round_trip_ms_ = round_trip_ms();
  const int delay = agreement_.input_delay == kAutoInputDelay
                        ? auto_input_delay(fight_round_trip_ms_, settings_.tick_ms)
                        : agreement_.input_delay;
  session_ = std::make_unique<RollbackSession>(game, side(), delay, fight_);
  state_ = State::Running;
  // The first tick is due at once.
  next_tick_ms_ = now_ms;
}

void OnlineMatch::run_due_ticks(std::int64_t now_ms, const KeySource& keys) {
  for (int ran = 0; now_ms >= next_tick_ms_; ++ran) {
    if (ran == kMaxCatchUpTicks) {
      // With 20 ms ticks due from 100 and a clock at 200, those of 100 to 160 run; the one due at
      // 180 is moved to 200 and the backlog is forgotten.
      next_tick_ms_ = now_ms;
      break;
    }
    // A refused step still uses up its time slot, and the inputs below are sent all the same, so
    // the other side keeps hearing from this one.
    if (!session_->step(keys(session_->frame()))) ++stalled_ticks_;
    if (const auto inputs = session_->outgoing_inputs()) send(*inputs, false, now_ms);
    while (const auto sums = session_->take_checksums()) send(*sums, true, now_ms);
    // The session stretches or shortens ticks around 1000 permille: 20 ms at 1050 gives 21.
    // Fractions are dropped, and the minimum of 1 keeps the loop moving towards now_ms.
    next_tick_ms_ += std::max<std::int64_t>(1, settings_.tick_ms * session_->tick_length_permille() / 1000);
  }
}

void OnlineMatch::update(std::int64_t now_ms, const KeySource& keys, bool run_ticks) {
  if (state_ == State::Ended) return;
  pump_network(now_ms);
  if (state_ == State::Ended) return;

  // Measured after pump_network(), so packets that piled up while this machine stalled count as
  // heard now and do not look like a lost partner.
  const std::int64_t silence = now_ms - last_heard_ms_;
  if (!connected_) {
    if (!settings_.hosting && now_ms - started_ms_ > kConnectWithinMs) {
      transport_->disconnect();
      finish(MatchEnd::Reason::CannotConnect, "cannot connect to " + address_text(settings_));
    }
    return;  // a host waits for its guest as long as its player likes
  }
  if (silence > kLostAfterMs) {
    transport_->disconnect();
    finish(MatchEnd::Reason::ConnectionLost, "connection lost");
    return;
  }
  // Clears by itself with the next packet received.
  waiting_ = silence > kWaitingAfterMs;

  if (state_ == State::Ready && now_ms >= next_pick_ms_) {
    // On the selection nothing else is said: the pick, said again now and then, keeps the other side
    // from taking the silence for a lost connection.
    if (!own_pick_) own_pick_ = Pick{fight_, agreement_.kinds[side()], false};
    // Sent again even after START and even if unchanged, as the other side may have nothing else
    // to hear.
    send(*own_pick_, true, now_ms);
    next_pick_ms_ = now_ms + kPickRepeatMs;
  }
  if (state_ != State::Running) {
    // This path returns early, so it must release and flush for itself, or the pick would not
    // leave in this update.
    release_link(now_ms);
    transport_->flush();
    return;
  }
  if (run_ticks) {
    run_due_ticks(now_ms, keys);
  } else if (now_ms >= next_tick_ms_) {
    // Keeps acknowledging and telling the other side where this one stands.
    if (const auto inputs = session_->outgoing_inputs()) send(*inputs, false, now_ms);
    while (const auto sums = session_->take_checksums()) send(*sums, true, now_ms);
    // With the ticks held, next_tick_ms_ only paces the sending. Counting from now_ms leaves no
    // backlog to rush through when they resume.
    next_tick_ms_ = now_ms + settings_.tick_ms;
  }
  if (const auto tick = session_->out_of_step()) {
    send(OutOfStep{*tick}, true, now_ms);
    // The other side must get the tick number before the link closes, so the held packets are
    // forced out, flushed and only then disconnected.
    release_link(INT64_MAX);
    transport_->flush();
    transport_->disconnect();
    finish(MatchEnd::Reason::OutOfStep, "the fight went out of step at tick " + std::to_string(*tick));
    return;
  }
  release_link(now_ms);
  transport_->flush();
}

}  // namespace brakmor::online
