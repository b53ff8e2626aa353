// Two (or three) processes over 127.0.0.1, each one side of an online toy fight: bad links, a killed peer,
// a wrong version, a third player, a shower of junk datagrams, a planted desync. Every run is bounded.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "peer_process.h"
#include "toy_game.h"

namespace brakmor::online::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kInputSeed = 11;
constexpr int kInputDelay = 2;

// Arguments shared by both sides. Host and guest must use the same input seed and delay as
// expected_fight, or their histories could not match it.
std::vector<std::string> peer_args(std::vector<std::string> extra) {
  std::vector<std::string> args = {
      BRAKMOR_ONLINE_PEER,        "--tick-ms", "20", "--input-seed", std::to_string(kInputSeed), "--input-delay",
      std::to_string(kInputDelay)};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// A running host and the port it announced. An empty port means no announcement came, so tests
// check it before they start a guest.
struct Hosting {
  std::unique_ptr<PeerProcess> process;
  std::string port;
};

Hosting start_host(const TempFolder& dir, std::vector<std::string> extra, const std::string& name = "host") {
  // Port 0 asks the system for a free port, so that runs do not collide over a fixed one; the
  // number chosen is read back from the host's output.
  extra.insert(extra.begin(), {"--host", "0"});
  Hosting h{std::make_unique<PeerProcess>(peer_args(extra), dir.path(), name), ""};
  const auto port = h.process->wait_for_output("listening ", 5s);
  if (port) h.port = *port;
  return h;
}

std::unique_ptr<PeerProcess> start_guest(const TempFolder& dir, const std::string& port, std::vector<std::string> extra,
                                         const std::string& name = "guest") {
  extra.insert(extra.begin(), {"--join", port});
  return std::make_unique<PeerProcess>(peer_args(extra), dir.path(), name);
}

std::vector<Confirmed> read_history(const std::filesystem::path& file) {
  std::vector<Confirmed> history;
  std::ifstream in(file);
  std::uint32_t tick, sum;
  int host_keys, guest_keys;
  // Reading stops at the first entry that does not parse, and a missing file gives an empty
  // history, which then fails the comparison with the expected fight.
  while (in >> tick >> host_keys >> guest_keys >> sum)
    history.push_back({tick, {static_cast<FightInput>(host_keys), static_cast<FightInput>(guest_keys)}, sum});
  return history;
}

// What both sides must have confirmed: each side's scripted keys, `kInputDelay` ticks late, and the state
// of a straight offline run of them after every tick.
std::vector<Confirmed> expected_fight(std::uint32_t ticks) {
  std::vector<TickInputs> inputs;
  for (std::uint32_t t = 0; t < ticks; ++t) {
    // Nothing scripted has arrived in the first two ticks, so both sides hold no keys. From then
    // on tick 7 uses the keys scripted for tick 5. The branch also keeps the unsigned t -
    // kInputDelay from wrapping round.
    if (t < static_cast<std::uint32_t>(kInputDelay))
      inputs.push_back({0, 0});
    else
      inputs.push_back(
          {scripted_input(kInputSeed, 0, t - kInputDelay), scripted_input(kInputSeed, 1, t - kInputDelay)});
  }
  const auto sums = offline_checksums(5, inputs);
  std::vector<Confirmed> fight;
  for (std::uint32_t t = 0; t < ticks; ++t) fight.push_back({t, inputs[t], sums[t]});
  return fight;
}

// One kind of link: a name for the test and the options that are added to both sides' command
// lines.
struct LinkRow {
  const char* name;
  std::vector<std::string> link;
};

class LoopbackLinks : public testing::TestWithParam<LinkRow> {};

TEST_P(LoopbackLinks, BothSidesConfirmTheOfflineFight) {
  TempFolder dir;
  // Has to agree with the "200" handed to both processes below, since the histories are compared
  // whole, length included.
  const std::uint32_t ticks = 200;
  // The two sides get different link seeds, so that their links do not have to share one pattern
  // of losses and delays.
  std::vector<std::string> host_args = {"--ticks",     "200", "--history", (dir.path() / "host.txt").string(),
                                        "--link-seed", "1"};
  std::vector<std::string> guest_args = {"--ticks",     "200", "--history", (dir.path() / "guest.txt").string(),
                                         "--link-seed", "2"};
  for (const std::string& a : GetParam().link) host_args.push_back(a), guest_args.push_back(a);
  Hosting host = start_host(dir, host_args);
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, guest_args);
  // Waiting for the host first holds nothing up, as the guest runs on in its own process.
  const auto host_end = host.process->wait(40s);
  const auto guest_end = guest->wait(40s);
  ASSERT_EQ(host_end.status, 0) << host_end.describe();
  ASSERT_EQ(guest_end.status, 0) << guest_end.describe();
  // Each side is compared with the offline fight rather than with the other side, so an error both
  // of them share is caught too.
  const auto expected = expected_fight(ticks);
  EXPECT_EQ(read_history(dir.path() / "host.txt"), expected);
  EXPECT_EQ(read_history(dir.path() / "guest.txt"), expected);
  std::cout << GetParam().name << ": host " << host_end.out << "guest " << guest_end.out;
}

INSTANTIATE_TEST_SUITE_P(
    Links, LoopbackLinks,
    testing::Values(LinkRow{"clean", {}},
                    LinkRow{"delay60_loss5_dup",
                            {"--net-delay", "60", "--net-jitter", "20", "--net-loss", "5", "--net-dup", "5"}},
                    LinkRow{"delay150_loss15_dup",
                            {"--net-delay", "150", "--net-jitter", "40", "--net-loss", "15", "--net-dup", "10"}}),
    [](const testing::TestParamInfo<LinkRow>& info) { return std::string(info.param.name); });

TEST(Loopback, AKilledPeerEndsTheOtherSideWithConnectionLostWithinFourSeconds) {
  TempFolder dir;
  // At 20 ms a tick this many ticks would last over half an hour, so the fight cannot finish by
  // itself before the kill.
  Hosting host = start_host(dir, {"--ticks", "100000"});
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, {"--ticks", "100000"});
  // The guest must be killed in mid-fight; any earlier, the host could still be waiting for a
  // player or setting up the session.
  ASSERT_TRUE(guest->wait_for_output("fighting", 10s));
  std::this_thread::sleep_for(1s);
  guest->kill();
  // The clock starts after the kill, while the guest's last packet came a little before it. The
  // lower bound below is therefore 2900 ms and not the full three seconds.
  const auto killed_at = std::chrono::steady_clock::now();
  const auto end = host.process->wait(10s);
  const auto after =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed_at);
  EXPECT_EQ(end.status, 3) << end.describe();
  EXPECT_EQ(end.err, "connection lost\n");
  EXPECT_LT(after, 4000ms);
  EXPECT_GE(after, 2900ms);  // not before the other side had its three seconds
  EXPECT_NE(end.out.find("waiting for the other player"), std::string::npos) << end.out;
}

TEST(Loopback, AWrongVersionIsRefusedOnBothSides) {
  TempFolder dir;
  Hosting host = start_host(dir, {"--version", "1.0"});
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, {"--version", "0.9"});
  const auto host_end = host.process->wait(10s);
  const auto guest_end = guest->wait(10s);
  EXPECT_EQ(host_end.status, 3) << host_end.describe();
  EXPECT_EQ(host_end.err, "the other player runs Brakmor 0.9\n");
  EXPECT_EQ(guest_end.status, 3) << guest_end.describe();
  EXPECT_EQ(guest_end.err, "the other player runs Brakmor 1.0\n");
}

TEST(Loopback, AGuestWithNoHostCannotConnect) {
  TempFolder dir;
  // A port just freed: nothing listens there.
  Hosting gone = start_host(dir, {"--give-up-ms", "1"}, "gone");
  ASSERT_FALSE(gone.port.empty());
  // The host has to be gone before the guest starts, otherwise it could still answer on that port.
  gone.process->wait(5s);
  auto guest = start_guest(dir, gone.port, {});
  const auto end = guest->wait(30s);
  EXPECT_EQ(end.status, 3) << end.describe();
  EXPECT_EQ(end.err, "cannot connect to 127.0.0.1:" + gone.port + "\n");
  // It keeps trying for the whole connect time before it gives up, however quick the machine.
  EXPECT_GE(end.took, 6000ms);
}

TEST(Loopback, AThirdPlayerIsRefusedAndTheFightGoesOn) {
  TempFolder dir;
  const std::uint32_t ticks = 200;
  Hosting host = start_host(dir, {"--ticks", "200", "--history", (dir.path() / "host.txt").string()});
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, {"--ticks", "200", "--history", (dir.path() / "guest.txt").string()});
  // The third player may start only once the fight is on, or it could take the guest's place.
  ASSERT_TRUE(guest->wait_for_output("fighting", 10s));
  auto third = start_guest(dir, host.port, {"--ticks", "200"}, "third");
  const auto third_end = third->wait(10s);
  EXPECT_EQ(third_end.status, 3) << third_end.describe();
  EXPECT_EQ(third_end.err, "the session already has two players\n");
  const auto host_end = host.process->wait(30s);
  const auto guest_end = guest->wait(30s);
  ASSERT_EQ(host_end.status, 0) << host_end.describe();
  ASSERT_EQ(guest_end.status, 0) << guest_end.describe();
  // The full histories show that the refused player changed no key and no state on either side.
  EXPECT_EQ(read_history(dir.path() / "host.txt"), expected_fight(ticks));
  EXPECT_EQ(read_history(dir.path() / "guest.txt"), expected_fight(ticks));
}

// Random datagrams straight at the host's port, and a stranger who connects over ENet and talks junk on
// both channels: the host neither crashes nor lets any of it touch the fight.
TEST(Loopback, JunkFromStrangersNeitherCrashesTheHostNorChangesTheFight) {
  TempFolder dir;
  const std::uint32_t ticks = 200;
  Hosting host = start_host(dir, {"--ticks", "200", "--history", (dir.path() / "host.txt").string()});
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, {"--ticks", "200", "--history", (dir.path() / "guest.txt").string()});
  ASSERT_TRUE(guest->wait_for_output("fighting", 10s));

  // A plain UDP socket puts bytes on the host's port with no ENet framing around them, which the
  // ENet client below could not do.
  const int raw = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(raw, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(std::stoi(host.port)));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

  ASSERT_EQ(enet_initialize(), 0);
  ENetHost* stranger = enet_host_create(nullptr, 1, 2, 0, 0);
  ASSERT_NE(stranger, nullptr);
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = static_cast<enet_uint16>(std::stoi(host.port));
  // This only begins the connection. The handshake goes on inside enet_host_service, so the first
  // sends in the loop can fail.
  ENetPeer* peer = enet_host_connect(stranger, &address, 2, 0);

  // A fixed seed makes the stream of junk the same on each run, though how much of it is sent
  // depends on the machine's speed.
  std::mt19937 dice(4);
  std::vector<std::uint8_t> junk(1500);
  int datagrams = 0;
  // 200 ticks of 20 ms take about four seconds, so 2.5 seconds of junk fall within the fight.
  const auto until = std::chrono::steady_clock::now() + 2500ms;
  while (std::chrono::steady_clock::now() < until) {
    for (int i = 0; i < 20; ++i, ++datagrams) {
      // Sizes run from 1 to 1500 bytes, the whole length of the buffer.
      const std::size_t size = 1 + dice() % junk.size();
      for (std::size_t b = 0; b < size; ++b) junk[b] = static_cast<std::uint8_t>(dice());
      // Now and then the first bytes look like a session header, to get past the quickest checks.
      if (i % 4 == 0) junk[0] = 0, junk[1] = 0;
      sendto(raw, junk.data(), size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    const std::size_t size = 1 + dice() % 200;
    for (std::size_t b = 0; b < size; ++b) junk[b] = static_cast<std::uint8_t>(dice() % 6 == 0 ? 4 : dice());
    // Both kinds of delivery are tried, and the channel is drawn separately, so reliable and
    // unreliable junk can turn up on either one.
    ENetPacket* packet = enet_packet_create(junk.data(), size, dice() % 2 ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes over the packet only when the send succeeds; after a failure it still belongs to
    // the caller and has to be destroyed here.
    if (enet_peer_send(peer, static_cast<enet_uint8>(dice() % 2), packet) != 0) enet_packet_destroy(packet);
    ENetEvent event;
    // Sends what is queued and waits up to 5 ms for an event, which also paces the loop. Received
    // packets belong to the caller and must be destroyed.
    while (enet_host_service(stranger, &event, 5) > 0)
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  }
  enet_host_destroy(stranger);
  enet_deinitialize();
  close(raw);

  const auto host_end = host.process->wait(30s);
  const auto guest_end = guest->wait(30s);
  // The datagram count goes into the message to show how much junk the host had been sent.
  ASSERT_EQ(host_end.status, 0) << host_end.describe() << " after " << datagrams << " datagrams";
  ASSERT_EQ(guest_end.status, 0) << guest_end.describe();
  EXPECT_EQ(read_history(dir.path() / "host.txt"), expected_fight(ticks));
  EXPECT_EQ(read_history(dir.path() / "guest.txt"), expected_fight(ticks));
}

// Only the guest is given the fault, yet both sides must stop and name tick 60, where the states
// first differ, and not the later tick at which the difference came to light over a slow, lossy
// link.
TEST(Loopback, APlantedDesyncEndsBothSidesAtItsTick) {
  TempFolder dir;
  Hosting host = start_host(dir, {"--ticks", "300", "--net-delay", "40", "--net-loss", "5"});
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, {"--ticks", "300", "--fault", "60", "--net-delay", "40", "--net-loss", "5"});
  const auto host_end = host.process->wait(30s);
  const auto guest_end = guest->wait(30s);
  EXPECT_EQ(host_end.status, 3) << host_end.describe();
  EXPECT_EQ(host_end.err, "the fight went out of step at tick 60\n");
  EXPECT_EQ(guest_end.status, 3) << guest_end.describe();
  EXPECT_EQ(guest_end.err, "the fight went out of step at tick 60\n");
}

}  // namespace
}  // namespace brakmor::online::test
