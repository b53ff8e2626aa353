/*
 * Turns ENet's host and peer calls into a link with a single partner. The two factories open the
 * socket, and poll() then drives everything: it services ENet, keeps the partner's events and
 * deals with strangers by itself. send() only queues, so packets leave at the next poll(), flush()
 * or drain(). peer_ and connected_ together say whether the link stands: a guest has a peer from
 * the start but is connected once ENet confirms it, while a host gets both at the same moment.
 */
#include "online/enet_transport.h"

#include <enet/enet.h>

#include <algorithm>
#include <mutex>

namespace brakmor::online {
namespace {

constexpr std::size_t kChannels = 2;
constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kUnreliableChannel = 1;
// The session judges silence itself (0.75 s waiting, 3 s lost); ENet's own give-up comes well after.
constexpr enet_uint32 kEnetTimeoutMinimumMs = 6000;
constexpr enet_uint32 kEnetTimeoutMaximumMs = 10000;
// A host's peer slots: the guest's, a guest that left and is still being let go, and two for players
// who knock meanwhile and must be told that the session is full (a player no slot is left for hears
// nothing at all, and reads "cannot connect").
constexpr std::size_t kHostPeerSlots = 4;

// ENet is set up once for the process and taken down with its last user.
std::mutex library_lock;
int library_users = 0;

// A failed set-up throws before the count goes up, so there is no user to release afterwards.
void take_library() {
  std::lock_guard lock(library_lock);
  if (library_users == 0) {
    if (enet_initialize() != 0) throw TransportError("cannot start the network library");
    enet_time_get();  // fixes the library's time base before several threads may read it
  }
  ++library_users;
}

// The count and the shutdown share one lock, so another thread cannot begin a set-up between them.
void release_library() {
  std::lock_guard lock(library_lock);
  if (--library_users == 0) enet_deinitialize();
}

// An empty name means all local interfaces. Any other name may need a lookup, which blocks until
// it is answered.
ENetAddress address_of(const std::string& name, std::uint16_t port) {
  ENetAddress address{};
  address.port = port;
  if (name.empty()) {
    address.host = ENET_HOST_ANY;
  } else if (enet_address_set_host(&address, name.c_str()) != 0) {
    throw TransportError("cannot find the address " + name);
  }
  return address;
}

TransportEvent event_of(TransportEvent::Kind kind) {
  TransportEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

EnetTransport::EnetTransport(_ENetHost* host, bool is_host, Wire session_full)
    : host_(host), is_host_(is_host), session_full_(session_full) {}

std::unique_ptr<EnetTransport> EnetTransport::host(const std::string& bind_address, std::uint16_t port,
                                                   Wire session_full) {
  // Kept outside the try: if this throws, no user was counted and the catch must not release one.
  take_library();
  try {
    const ENetAddress address = address_of(bind_address, port);
    // The two zeros leave the bandwidth unlimited both ways.
    ENetHost* host = enet_host_create(&address, kHostPeerSlots, kChannels, 0, 0);
    if (host == nullptr) throw TransportError("cannot listen on UDP port " + std::to_string(port));
    return std::unique_ptr<EnetTransport>(new EnetTransport(host, true, session_full));
  } catch (...) {
    release_library();
    throw;
  }
}

std::unique_ptr<EnetTransport> EnetTransport::join(const std::string& host_name, std::uint16_t port) {
  take_library();
  try {
    const ENetAddress address = address_of(host_name, port);
    // No address, because a guest listens on no fixed port; one peer slot is enough for the host
    // it calls.
    ENetHost* host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (host == nullptr) throw TransportError("cannot open a UDP socket");
    auto transport = std::unique_ptr<EnetTransport>(new EnetTransport(host, false, Wire{}));
    // This only starts ENet's handshake. connected() stays false until poll() meets the CONNECT
    // event.
    transport->peer_ = enet_host_connect(host, &address, kChannels, 0);
    if (transport->peer_ == nullptr) throw TransportError("cannot connect to " + host_name);
    enet_peer_timeout(transport->peer_, 0, kEnetTimeoutMinimumMs, kEnetTimeoutMaximumMs);
    return transport;
  } catch (...) {
    release_library();
    throw;
  }
}

EnetTransport::~EnetTransport() {
  // The ENet host goes before the library it depends on, and peer_ goes with it. Destroying it
  // says no goodbye: disconnect() and drain() must have done that.
  enet_host_destroy(host_);
  release_library();
}

std::uint16_t EnetTransport::port() const { return host_->address.port; }

LinkFigures EnetTransport::link_figures() const {
  if (!connected()) return {};
  // ENet gives the loss as a share of 65536. Multiplying first keeps the percentage from being cut
  // to zero: 3277 * 100 / 65536 gives 5.
  return {static_cast<int>(peer_->roundTripTime), static_cast<int>(peer_->roundTripTimeVariance),
          static_cast<int>(std::uint64_t{peer_->packetLoss} * 100 / ENET_PEER_PACKET_LOSS_SCALE)};
}

std::optional<TransportEvent> EnetTransport::poll(int timeout_ms) {
  ENetEvent event;
  // A negative timeout becomes 0, since the unsigned cast would make it an enormous wait. An ENet
  // error is below zero, skips the loop and reads as no event.
  int result = enet_host_service(host_, &event, static_cast<enet_uint32>(std::max(timeout_ms, 0)));
  while (result > 0) {
    const bool from_partner = peer_ != nullptr && event.peer == peer_;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // guest_taken_ outlasts the guest's connection, so after a loss a newcomer is still turned
        // away until take_next_guest() is called.
        if (is_host_ && !guest_taken_) {
          guest_taken_ = true;
          peer_ = event.peer;
          connected_ = true;
          enet_peer_timeout(peer_, 0, kEnetTimeoutMinimumMs, kEnetTimeoutMaximumMs);
          return event_of(TransportEvent::Kind::Connected);
        }
        if (!is_host_ && from_partner) {
          connected_ = true;
          return event_of(TransportEvent::Kind::Connected);
        }
        // A third player: told the session is full, then let go.
        if (ENetPacket* notice =
                enet_packet_create(session_full_.bytes.data(), session_full_.size, ENET_PACKET_FLAG_RELIABLE);
            notice != nullptr && enet_peer_send(event.peer, kReliableChannel, notice) != 0)
          enet_packet_destroy(notice);
        // The "later" form lets the queued notice go out before the disconnect; an immediate one
        // would discard it.
        enet_peer_disconnect_later(event.peer, 0);
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        TransportEvent received = event_of(TransportEvent::Kind::Received);
        // wire.bytes has a fixed size, so the length is checked before copying. An oversized
        // packet is still reported, with an empty wire, and the caller can count it.
        if (event.packet->dataLength > kMaxPacketBytes) {
          received.oversized = true;
        } else {
          std::copy_n(event.packet->data, event.packet->dataLength, received.wire.bytes.begin());
          received.wire.size = event.packet->dataLength;
        }
        // A received packet belongs to the receiver, and its bytes must be copied out before this.
        enet_packet_destroy(event.packet);
        if (from_partner && connected_) return received;
        break;  // anyone else's words are not heard
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        // A guest's failed attempt to connect ends here too, with connected_ never set. ENet may
        // give the slot to another player, so peer_ is cleared lest that one pass for the partner.
        if (from_partner) {
          connected_ = false;
          peer_ = nullptr;
          return event_of(TransportEvent::Kind::Disconnected);
        }
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    // Something the caller need not see: look for more without waiting again.
    result = enet_host_check_events(host_, &event);
    // Events ENet already holds are taken first; the socket is read again when none is left.
    if (result == 0) result = enet_host_service(host_, &event, 0);
  }
  return std::nullopt;
}

void EnetTransport::send(std::span<const std::uint8_t> bytes, bool reliable) {
  if (!connected()) return;
  // ENet copies the bytes, so the caller's buffer need not outlive the call. Unsequenced packets
  // may be lost or overtake each other.
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                          reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
  if (packet == nullptr) return;
  // ENet takes over the packet only if the send succeeds; otherwise it is still ours to destroy.
  if (enet_peer_send(peer_, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) enet_packet_destroy(packet);
}

void EnetTransport::flush() { enet_host_flush(host_); }

void EnetTransport::disconnect() {
  if (peer_ == nullptr) return;
  enet_peer_disconnect_later(peer_, 0);
  enet_host_flush(host_);
  // Forgetting the peer at once means its later DISCONNECT event is not reported: whoever calls
  // disconnect() gets no Disconnected from poll().
  peer_ = nullptr;
  connected_ = false;
}

void EnetTransport::take_next_guest() {
  if (!is_host_) return;
  // Does nothing if the guest is already gone.
  disconnect();
  guest_taken_ = false;
}

void EnetTransport::drain(int ms) {
  const enet_uint32 start = enet_time_get();
  ENetEvent event;
  // The loop condition keeps spent below ms, so the remaining wait cannot wrap below zero. Events
  // met here are thrown away, and the wait ends early once no peer is connected.
  for (enet_uint32 spent = 0; spent < static_cast<enet_uint32>(std::max(ms, 0)); spent = enet_time_get() - start) {
    if (enet_host_service(host_, &event, static_cast<enet_uint32>(ms) - spent) > 0 &&
        event.type == ENET_EVENT_TYPE_RECEIVE)
      enet_packet_destroy(event.packet);
    if (host_->connectedPeers == 0) break;
  }
}

}  // namespace brakmor::online
