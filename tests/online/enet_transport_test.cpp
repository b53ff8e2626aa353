// The ENet connection in one process over 127.0.0.1: the host keeps its one guest, tells a third player the
// session is full, and hands the caller nothing from anyone but its guest.
#include "online/enet_transport.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace brakmor::online {
namespace {

using Clock = std::chrono::steady_clock;

// A bare ENet client that says whatever it likes, as a stranger would.
class Stranger {
 public:
  explicit Stranger(std::uint16_t port) {
    enet_initialize();
    host_ = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, 2, 0);
  }
  ~Stranger() {
    enet_host_destroy(host_);
    enet_deinitialize();
  }
  // Services the socket; on connecting, speaks at once on both channels. Returns what it was told.
  void pump(std::vector<std::vector<std::uint8_t>>& heard) {
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        connected = true;
        const Wire leave = encode(Leave{});
        const Wire step = encode(OutOfStep{3});
        for (int i = 0; i < 5; ++i) {
          send(leave, 0, ENET_PACKET_FLAG_RELIABLE);
          send(step, 1, ENET_PACKET_FLAG_UNSEQUENCED);
        }
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        heard.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        disconnected = true;
      }
    }
  }
  bool connected = false;
  bool disconnected = false;

 private:
  void send(const Wire& wire, enet_uint8 channel, enet_uint32 flags) {
    ENetPacket* packet = enet_packet_create(wire.bytes.data(), wire.size, flags);
    if (enet_peer_send(peer_, channel, packet) != 0)
      enet_packet_destroy(packet);
    else
      ++sent;
  }
  ENetHost* host_;
  ENetPeer* peer_;

 public:
  int sent = 0;
};

TEST(EnetTransport, TheHostKeepsItsGuestAndHearsNoStranger) {
  const Wire full = encode(Refuse{RefuseReason::SessionFull, kProtocolVersion, VersionText("1.0")});
  auto host = EnetTransport::host("127.0.0.1", 0, full);
  auto guest = EnetTransport::join("127.0.0.1", host->port());

  std::vector<TransportEvent> at_host, at_guest;
  const auto pump = [&] {
    while (auto e = host->poll(1)) at_host.push_back(*e);
    while (auto e = guest->poll(1)) at_guest.push_back(*e);
  };
  for (auto until = Clock::now() + std::chrono::seconds(5);
       Clock::now() < until && !(host->connected() && guest->connected());)
    pump();
  ASSERT_TRUE(host->connected());
  ASSERT_TRUE(guest->connected());

  Stranger stranger(host->port());
  std::vector<std::vector<std::uint8_t>> told;
  for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until && !stranger.disconnected;) {
    pump();
    stranger.pump(told);
  }
  EXPECT_TRUE(stranger.connected);
  EXPECT_GT(stranger.sent, 0);  // it did get words out while it was let in
  EXPECT_TRUE(stranger.disconnected);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::vector<std::uint8_t>(full.view().begin(), full.view().end()));

  // The guest's words arrive on both channels; an oversized one is flagged, not copied.
  const Wire hello = encode(Hello{kProtocolVersion, VersionText("1.0")});
  guest->send(hello.view(), true);
  guest->send(encode(Rematch{}).view(), false);
  const std::vector<std::uint8_t> huge(kMaxPacketBytes + 1, 4);
  guest->send(huge, true);
  guest->flush();
  for (auto until = Clock::now() + std::chrono::seconds(2); Clock::now() < until;) pump();

  int connects = 0, received = 0, oversized = 0;
  for (const TransportEvent& e : at_host) {
    connects += e.kind == TransportEvent::Kind::Connected;
    if (e.kind != TransportEvent::Kind::Received) continue;
    ++received;
    oversized += e.oversized;
    // Nothing the stranger said (Leave, OutOfStep) is among what the host heard.
    if (!e.oversized) {
      const Decoded d = decode(e.wire.view());
      ASSERT_TRUE(d.packet);
      EXPECT_TRUE(std::holds_alternative<Hello>(*d.packet) || std::holds_alternative<Rematch>(*d.packet));
    }
  }
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(received, 3);
  EXPECT_EQ(oversized, 1);
  EXPECT_TRUE(host->connected());
}

TEST(EnetTransport, ATakenPortIsAClearError) {
  auto first = EnetTransport::host("127.0.0.1", 0, Wire{});
  try {
    auto second = EnetTransport::host("127.0.0.1", first->port(), Wire{});
    FAIL() << "two hosts on one port";
  } catch (const TransportError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot listen on UDP port " + std::to_string(first->port()));
  }
}

}  // namespace
}  // namespace brakmor::online
