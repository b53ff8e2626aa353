#pragma once
// Online play between two machines, in layers that each stand on their own and are tested alone:
//
//   protocol.h          the wire format and its strict decoder (fixed-size values, no allocation)
//   link_simulator.h    a seeded bad link (delay, jitter, loss, duplicates) on what this side sends
//   enet_transport.h    the ENet socket: one guest, reliable control channel, unreliable input channel
//   rollback_session.h  prediction, correction by re-running, confirmed ticks, time sync, checksums;
//                       no clock, no socket, and no game: the fight is reached through RollbackGame
//   online_match.h      (this file) the handshake, timeouts and clock that tie the four together
//
// What the game must bring to plug in: a RollbackGame over its fight (save/load whole value states into
// kSnapshotSlots slots, advance one tick from both players' four keys returning a checksum of the whole
// state, and on confirmed() write the trace line / replay entry of that tick's latest run). During a
// TickRun::Rerun it draws nothing and starts no sound; its sound events of a first-shown tick play once.
// The window or runner calls update() every frame, shows waiting() as a notice, and on end() shows its
// message and returns to the main menu (the runner exits 3).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/enet_transport.h"
#include "online/link_simulator.h"
#include "online/protocol.h"
#include "online/rollback_session.h"

namespace brakmor::online {

// How a session between two machines ends, and the one line the player reads.
struct MatchEnd {
  enum class Reason { CannotConnect, ConnectionLost, VersionMismatch, SessionFull, OutOfStep, PeerLeft };
  Reason reason;
  std::string message;
};

struct MatchSettings {
  bool hosting = false;
  std::string address;  // host: the address to bind ("" for all); guest: the host to join
  std::uint16_t port = 7510;
  std::string version;  // this build's game version, compared in the handshake
  Welcome offer;        // host: what the fight will be (seed, size, kinds, input delay)
  LinkConditions link;  // a simulated bad link on what this side sends
  std::uint32_t link_seed = 1;
  int tick_ms = 50;
};

// One side of an online session over ENet: the handshake, then a rollback fight driven by the caller's
// clock. Never blocks: the caller calls update() often (every frame) with the time and this player's
// current fight keys.
//
//   Connecting --handshake--> Ready --begin(game)--> Running --> Ended (end() says why)
//       ^                       ^                       |            |
//       |                       +-- both asked rematch -+            |
//       +------------- host_again(), once the guest is gone ---------+
//
// Silence from the other side for 0.75 s shows as waiting(); for 3 s it ends the session as
// "connection lost". A guest that cannot reach its host within 6 s ends as "cannot connect": the
// handshake takes several round trips, each of which a busy machine on either side may stretch.
class OnlineMatch {
 public:
  static constexpr std::int64_t kWaitingAfterMs = 750;
  static constexpr std::int64_t kLostAfterMs = 3000;
  static constexpr std::int64_t kConnectWithinMs = 6000;
  static constexpr std::int64_t kPickRepeatMs = 250;

  enum class State { Connecting, Ready, Running, Ended };

  // Opens the socket; throws TransportError when it cannot.
  OnlineMatch(MatchSettings settings, std::int64_t now_ms);
  ~OnlineMatch();

  // This player's fight keys for the tick about to run (the window gives its current keys whatever the
  // tick; a script gives the keys written for that tick).
  using KeySource = std::function<FightInput(std::uint32_t tick)>;

  // Network work due by now, and in Running every tick due by now with this player's keys from `keys`.
  // With `run_ticks` false the link stays alive but no tick runs (a fight that is over, a menu).
  void update(std::int64_t now_ms, const KeySource& keys, bool run_ticks = true);
  // After Ready: the fight begins at tick 0 with this game, which the match uses until it ends.
  void begin(RollbackGame& game, std::int64_t now_ms);
  // This player wants another fight (Space after a decided fight). Ask only once this side's fight is
  // over and every tick of it confirmed: the other side takes the request as "I hold all your inputs".
  // Once both sides asked, the state returns to Ready and the next begin() starts the next fight.
  void ask_rematch(std::int64_t now_ms);
  bool rematch_asked_by_other() const { return other_asked_rematch_; }
  // On the character selection (Ready): this player's fighter and whether they pressed START. The other
  // side hears of every change; call it again whenever either changes. After START the pick stays.
  void pick(int kind, bool ready, std::int64_t now_ms);
  // The other player's latest pick for the coming fight, once one has come.
  const std::optional<Pick>& other_pick() const { return other_pick_; }
  // Both players pressed START: begin() the fight of picked_kinds().
  bool both_ready() const { return own_pick_ && own_pick_->ready && other_pick_ && other_pick_->ready; }
  // Both picks as roster indices, the host's first (only once both_ready()).
  std::array<std::uint8_t, 2> picked_kinds() const;
  // This player leaves: the other side is told.
  void leave();
  // A host whose guest left or was lost (guest_gone()) waits on the same port for the next guest, from
  // Connecting, with nothing of the last guest's session kept.
  bool guest_gone() const;
  void host_again(std::int64_t now_ms);
  // After the end: keeps the socket alive a little so the last words reach the other side.
  void drain(int ms) { transport_->drain(ms); }

  State state() const { return state_; }
  // The agreed fight (for a guest, what the host offered), from Ready on.
  const Welcome& agreement() const { return agreement_; }
  int side() const { return settings_.hosting ? kHostSide : kGuestSide; }
  bool waiting() const { return waiting_; }
  const std::optional<MatchEnd>& end() const { return end_; }
  const RollbackSession* session() const { return session_.get(); }
  std::uint64_t packets_refused() const { return packets_refused_; }
  std::uint64_t stalled_ticks() const { return stalled_ticks_; }
  std::uint16_t port() const { return transport_->port(); }
  LinkFigures link_figures() const { return transport_->link_figures(); }
  // The round trip this side's keys see: ENet's, measured from its acknowledgements, plus twice what the
  // simulated link holds this side's packets back (ENet's own words pass around it, so it never sees it).
  int round_trip_ms() const;
  // Whether the agreed delay is auto (each side's own from its round trip), from Ready on.
  bool input_delay_is_auto() const { return state_ != State::Connecting && agreement_.input_delay == kAutoInputDelay; }
  // This side's input delay in ticks: in a fight the one it began with; on the selection the one a fight
  // beginning now would take; while connecting the host's fixed offer, or nothing when it is not known yet.
  std::optional<int> input_delay() const;
  // The round trip measured when the fight began, which an auto delay was taken from.
  int fight_round_trip_ms() const { return fight_round_trip_ms_; }

 private:
  void pump_network(std::int64_t now_ms);
  void handle(const Packet& packet, std::int64_t now_ms);
  void send(const Packet& packet, bool reliable, std::int64_t now_ms);
  void release_link(std::int64_t now_ms);
  void run_due_ticks(std::int64_t now_ms, const KeySource& keys);
  void finish(MatchEnd::Reason reason, std::string message);
  void start_rematch_when_agreed();

  MatchSettings settings_;
  std::unique_ptr<EnetTransport> transport_;
  LinkSimulator link_;
  State state_ = State::Connecting;
  Welcome agreement_;
  std::unique_ptr<RollbackSession> session_;
  std::uint8_t fight_ = 0;  // counts the fights of this session, so late packets of the last one are ignored
  bool asked_rematch_ = false;
  bool other_asked_rematch_ = false;
  std::optional<Pick> own_pick_;
  std::optional<Pick> other_pick_;
  std::int64_t next_pick_ms_ = 0;
  std::optional<MatchEnd> end_;
  std::int64_t started_ms_;
  std::int64_t last_heard_ms_;
  std::int64_t next_tick_ms_ = 0;
  bool connected_ = false;
  bool left_here_ = false;  // this player left (the other side did not)
  bool waiting_ = false;
  std::uint64_t packets_refused_ = 0;
  std::uint64_t stalled_ticks_ = 0;
  int fight_round_trip_ms_ = 0;
};

}  // namespace brakmor::online
