#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "online/protocol.h"

struct _ENetHost;
struct _ENetPeer;

namespace brakmor::online {

// Something that happened on the connection.
struct TransportEvent {
  enum class Kind { Connected, Received, Disconnected };
  Kind kind = Kind::Received;
  Wire wire;               // Received: the packet, when it fits
  bool oversized = false;  // Received: the packet was longer than any the game sends, and was not copied
};

// Thrown when the socket cannot be set up (the port is taken, the host name is unknown, ...).
class TransportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The link as ENet measures it from its acknowledgements.
struct LinkFigures {
  int round_trip_ms = 0;
  int jitter_ms = 0;  // how much the round trip varies
  int loss_percent = 0;
};

// The two machines' connection over ENet: channel 0 reliable and ordered for the handshake and control,
// channel 1 unreliable for inputs. The host binds the given port and nothing else and keeps its first
// guest until take_next_guest(); anyone connecting meanwhile gets `session_full` and is disconnected, and
// nothing from any address but the guest's reaches the caller. Owns the ENet host and the library's set-up.
class EnetTransport {
 public:
  static std::unique_ptr<EnetTransport> host(const std::string& bind_address, std::uint16_t port, Wire session_full);
  static std::unique_ptr<EnetTransport> join(const std::string& host_name, std::uint16_t port);
  ~EnetTransport();
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  // Waits at most `timeout_ms` for the next event for the caller.
  std::optional<TransportEvent> poll(int timeout_ms);
  // Queues a packet to the other player; nothing happens before the connection stands.
  void send(std::span<const std::uint8_t> bytes, bool reliable);
  // Sends what is queued now (before leaving, for instance).
  void flush();
  // Tells the other player this side is going, then stops talking to it.
  void disconnect();
  // A host whose guest left or was lost: the next player to connect becomes the guest (the last one,
  // were it still there, is let go first).
  void take_next_guest();
  // Keeps the socket serviced for a while after a disconnect, so the last words and the goodbye are
  // delivered (and resent if lost) before the process goes.
  void drain(int ms);
  bool connected() const { return peer_ != nullptr && connected_; }
  std::uint16_t port() const;        // the local port (for a host bound to port 0 in tests)
  LinkFigures link_figures() const;  // zeros before the connection stands

 private:
  explicit EnetTransport(_ENetHost* host, bool is_host, Wire session_full);

  _ENetHost* host_;
  _ENetPeer* peer_ = nullptr;  // the one other player
  bool is_host_;
  bool connected_ = false;
  bool guest_taken_ = false;  // a host keeps its guest, and only it, until take_next_guest()
  Wire session_full_;
};

}  // namespace brakmor::online
