// Two (or three) runners over 127.0.0.1, each one side of an online fight of the real game: bad links and
// several pairings, a killed peer, a wrong version, a third player, junk datagrams. Every run is bounded.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "common/input_delay.h"
#include "peer_process.h"

namespace brakmor::online::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Both players close in for `approach` ticks, then strike until one falls: the host's keys, then the
// guest's, each as its own player's keys. How far to walk depends on the pairing and the arena's size.
// A lead of idle ticks first keeps the fight going for a known while, whatever the machine's pace: the
// runners never play a tick before its time.
std::string idle_lead(int ticks) { return ticks > 0 ? std::to_string(ticks) + "\n" : ""; }
std::string host_script(int approach, int lead = 0) {
  return idle_lead(lead) + std::to_string(approach) + " H\n600 X\n";
}
std::string guest_script(int approach, int lead = 0) {
  return idle_lead(lead) + std::to_string(approach) + " F\n600 X\n";
}
// The runners' tick in these tests, and the ticks in a while of it.
constexpr auto kTestTick = 10ms;
int ticks_in(std::chrono::milliseconds span) { return static_cast<int>(span / kTestTick); }
// Rak against Glaid in the standard arena, the host's choice when it names none.
constexpr int kStandardApproach = 15;
// Nobody presses anything for a long while.
constexpr const char* kIdleScript = "100000\n";

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path write_file(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::vector<std::string> sim_args(std::vector<std::string> extra) {
  std::vector<std::string> args = {BRAKMOR_SIM, "--tick-ms", std::to_string(kTestTick.count())};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

struct Hosting {
  std::unique_ptr<PeerProcess> process;
  std::string port;
};

Hosting start_host(const TempFolder& dir, std::vector<std::string> extra, const std::string& name = "host") {
  extra.insert(extra.begin(), {"--host", "0"});
  Hosting h{std::make_unique<PeerProcess>(sim_args(extra), dir.path(), name), ""};
  const auto port = h.process->wait_for_output("hosting on port ", 10s);
  if (port) h.port = *port;
  return h;
}

std::unique_ptr<PeerProcess> start_guest(const TempFolder& dir, const std::string& port, std::vector<std::string> extra,
                                         const std::string& name = "guest") {
  extra.insert(extra.begin(), {"--join", "127.0.0.1:" + port});
  return std::make_unique<PeerProcess>(sim_args(extra), dir.path(), name);
}

// Whether the trace written so far shows a side at 0 health. A side writes a tick only once both
// machines confirmed it, and its fight ends only after its decision is written.
bool decided_yet(const fs::path& trace) { return read_file(trace).find("\"health\":0") != std::string::npos; }

// True once the file holds at least one line, within the limit: the fight has begun.
bool wait_for_line(const fs::path& file, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (read_file(file).find('\n') != std::string::npos) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The trace of the offline runner playing a replay.
std::string replayed_trace(const fs::path& replay, const fs::path& trace) {
  PeerProcess replaying({BRAKMOR_SIM, "--replay", replay.string(), "--trace", trace.string()}, trace.parent_path(),
                        "replaying");
  const auto end = replaying.wait(30s);
  EXPECT_EQ(end.status, 0) << end.describe();
  return read_file(trace);
}

// An online trace without each line's "net" (its last member: how this side's own link stood), which
// is all the two sides and the offline replay can share. Every line must carry it.
std::string without_net(const std::string& trace) {
  std::istringstream lines(trace);
  std::string shared;
  for (std::string line; std::getline(lines, line);) {
    const auto net = line.rfind(",\"net\":{");
    EXPECT_NE(net, std::string::npos) << "no net in " << line.substr(0, 60);
    shared += (net == std::string::npos ? line : line.substr(0, net) + "}") + "\n";
  }
  return shared;
}

// Each line's "net" of an online trace.
std::vector<nlohmann::json> nets_of(const std::string& trace) {
  std::vector<nlohmann::json> nets;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    nets.push_back(nlohmann::json::parse(line).value("net", nlohmann::json()));
  return nets;
}

// What a whole online fight must leave on both sides: the same replay, the same confirmed trace, a
// decided fight, and the offline runner plays the replay to the very same trace.
void expect_one_fight(const fs::path& dir) {
  const std::string host_replay = read_file(dir / "host.replay");
  ASSERT_FALSE(host_replay.empty());
  EXPECT_EQ(host_replay, read_file(dir / "guest.replay"));
  const std::string host_trace = without_net(read_file(dir / "host.trace"));
  EXPECT_EQ(host_trace, without_net(read_file(dir / "guest.trace")));
  EXPECT_NE(host_trace.find("\"health\":0"), std::string::npos) << "the fight was not decided";
  EXPECT_EQ(replayed_trace(dir / "host.replay", dir / "replayed.trace"), host_trace);
}

std::vector<std::string> writing(const fs::path& dir, const std::string& side) {
  return {"--trace", (dir / (side + ".trace")).string(), "--record", (dir / (side + ".replay")).string()};
}

// A host and a guest in the standard fight, each writing its trace and replay.
struct StandardFight {
  Hosting host;
  std::unique_ptr<PeerProcess> guest;
  fs::path guest_file;
};

// The guest joins only once the host has said its port. Both stand still for `lead` before they close in.
StandardFight start_standard_fight(const TempFolder& dir, std::chrono::milliseconds lead) {
  StandardFight fight;
  const fs::path host_file = write_file(dir.path() / "host.script", host_script(kStandardApproach, ticks_in(lead)));
  fight.guest_file = write_file(dir.path() / "guest.script", guest_script(kStandardApproach, ticks_in(lead)));
  std::vector<std::string> host_args = writing(dir.path(), "host");
  host_args.push_back(host_file.string());
  std::vector<std::string> guest_args = writing(dir.path(), "guest");
  guest_args.push_back(fight.guest_file.string());
  fight.host = start_host(dir, host_args);
  if (!fight.host.port.empty()) fight.guest = start_guest(dir, fight.host.port, guest_args);
  return fight;
}

// Both sides end the fight well, having written the same decided fight.
void expect_the_fight_to_end_well(StandardFight& fight, const fs::path& dir) {
  const auto host_end = fight.host.process->wait(60s);
  const auto guest_end = fight.guest->wait(60s);
  ASSERT_EQ(host_end.status, 0) << host_end.describe();
  ASSERT_EQ(guest_end.status, 0) << guest_end.describe();
  expect_one_fight(dir);
}

struct FightRow {
  const char* name;
  int approach;
  std::vector<std::string> setup;  // the host's (its volumes are its own: they must not tell in the fight)
  std::vector<std::string> link;   // both sides'
};

void PrintTo(const FightRow& row, std::ostream* os) { *os << row.name; }

class OnlineRunner : public testing::TestWithParam<FightRow> {};

// A host and a guest started with these arguments, each run to its end within `limit`, both cleanly.
void play_to_the_end(const TempFolder& dir, const std::vector<std::string>& host_args,
                     const std::vector<std::string>& guest_args, std::chrono::seconds limit) {
  Hosting host = start_host(dir, host_args);
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, guest_args);
  const auto host_end = host.process->wait(limit);
  const auto guest_end = guest->wait(limit);
  ASSERT_EQ(host_end.status, 0) << host_end.describe();
  ASSERT_EQ(guest_end.status, 0) << guest_end.describe();
}

TEST_P(OnlineRunner, BothSidesWriteTheSameDecidedFightAsItsReplayPlays) {
  TempFolder dir;
  const fs::path host_file = write_file(dir.path() / "host.script", host_script(GetParam().approach));
  const fs::path guest_file = write_file(dir.path() / "guest.script", guest_script(GetParam().approach));
  std::vector<std::string> host_args = writing(dir.path(), "host");
  std::vector<std::string> guest_args = writing(dir.path(), "guest");
  host_args.insert(host_args.end(), GetParam().setup.begin(), GetParam().setup.end());
  for (const std::string& a : GetParam().link) host_args.push_back(a), guest_args.push_back(a);
  host_args.insert(host_args.end(), {"--net-seed", "1", host_file.string()});
  guest_args.insert(guest_args.end(), {"--net-seed", "2", guest_file.string()});
  ASSERT_NO_FATAL_FAILURE(play_to_the_end(dir, host_args, guest_args, 40s));
  expect_one_fight(dir.path());
}

INSTANTIATE_TEST_SUITE_P(
    Links, OnlineRunner,
    testing::Values(FightRow{"clean_Rak_Glaid", 15, {"--fight", "Rak,Glaid"}, {}},
                    FightRow{"delay60_loss5_dup_Glaid_Rumble",
                             3,
                             {"--fight", "Glaid,Rumble", "--seed", "3", "--size", "800x700", "--volume", "40,0,100"},
                             {"--net-delay", "60", "--net-jitter", "20", "--net-loss", "5", "--net-dup", "5"}},
                    FightRow{"delay150_loss15_dup_Rumble_Rak",
                             21,
                             {"--fight", "Rumble,Rak", "--seed", "9", "--size", "1600x900"},
                             {"--net-delay", "150", "--net-jitter", "40", "--net-loss", "15", "--net-dup", "10"}}),
    [](const testing::TestParamInfo<FightRow>& info) { return std::string(info.param.name); });

// The input delay "auto": each side takes its own from the round trip it measured when the fight began
// (whole ticks of half of it, at most 3), says so on every trace line with the ticks it re-ran so far,
// and the fight is the same on both sides. A slow simulated link (60 ms each way, 6 of these 10 ms
// ticks) makes each side take the longest delay; the bare loopback link a shorter one.
TEST(OnlineRunnerDelay, AutoTakesEachSidesOwnFromItsRoundTripAndSlowLinksTakeMore) {
  const auto play = [](const std::vector<std::string>& link) {
    TempFolder dir;
    std::vector<std::string> host_args = writing(dir.path(), "host");
    std::vector<std::string> guest_args = writing(dir.path(), "guest");
    host_args.insert(host_args.end(), {"--input-delay", "auto"});
    for (const std::string& a : link) host_args.push_back(a), guest_args.push_back(a);
    host_args.push_back(write_file(dir.path() / "host.script", host_script(kStandardApproach)).string());
    guest_args.push_back(write_file(dir.path() / "guest.script", guest_script(kStandardApproach)).string());
    play_to_the_end(dir, host_args, guest_args, 60s);
    expect_one_fight(dir.path());
    std::array<int, 2> delays{-1, -1};
    int side = 0;
    for (const char* name : {"host.trace", "guest.trace"}) {
      const std::vector<nlohmann::json> nets = nets_of(read_file(dir.path() / name));
      EXPECT_FALSE(nets.empty()) << name;
      std::uint64_t reruns = 0;
      for (const nlohmann::json& net : nets) {
        if (!net.is_object()) {
          ADD_FAILURE() << name << ": a line without its net";
          continue;
        }
        EXPECT_EQ(net["delay"], nets.front()["delay"]) << name << ": the delay is taken once, as the fight begins";
        EXPECT_EQ(net["rtt_ms"], nets.front()["rtt_ms"]) << name;
        EXPECT_EQ(net["delay"].get<int>(), auto_input_delay(net["rtt_ms"].get<int>(), kTestTick.count())) << name;
        EXPECT_GE(net["rerun_ticks"].get<std::uint64_t>(), reruns) << name << ": counted so far, never less";
        reruns = net["rerun_ticks"].get<std::uint64_t>();
      }
      if (!nets.empty() && nets.front().is_object()) delays[side] = nets.front()["delay"].get<int>();
      ++side;
    }
    return delays;
  };
  const std::array<int, 2> slow = play({"--net-delay", "60"});
  EXPECT_EQ(slow, (std::array<int, 2>{3, 3}));
  const std::array<int, 2> bare = play({});
  EXPECT_LT(bare[0], 3);
  EXPECT_LT(bare[1], 3);
}

// Without --input-delay the runner keeps its fixed 2 ticks on both sides, whatever the round trip.
TEST(OnlineRunnerDelay, TheRunnersDefaultStaysTwoTicks) {
  TempFolder dir;
  std::vector<std::string> host_args = writing(dir.path(), "host");
  std::vector<std::string> guest_args = writing(dir.path(), "guest");
  host_args.push_back(write_file(dir.path() / "host.script", host_script(kStandardApproach)).string());
  guest_args.push_back(write_file(dir.path() / "guest.script", guest_script(kStandardApproach)).string());
  ASSERT_NO_FATAL_FAILURE(play_to_the_end(dir, host_args, guest_args, 60s));
  for (const char* name : {"host.trace", "guest.trace"})
    for (const nlohmann::json& net : nets_of(read_file(dir.path() / name))) EXPECT_EQ(net["delay"], 2) << name;
}

// A match online: the host's rounds and clock rule both sides, the pauses between rounds and the fighters
// put back run alike, and the session ends once the match is won. Each player walks in and strikes, over
// and over, so that every round comes to a knockout.
TEST(OnlineRunnerMatch, TheHostsRoundsAndClockRuleBothSidesToTheSameMatch) {
  TempFolder dir;
  std::string host_text, guest_text;
  for (int k = 0; k < 12; ++k) {
    host_text += std::to_string(kStandardApproach) + " H\n150 X\n";
    guest_text += std::to_string(kStandardApproach) + " F\n150 X\n";
  }
  std::vector<std::string> host_args = writing(dir.path(), "host");
  host_args.insert(host_args.end(), {"--rounds", "3", "--clock", "60", "--net-delay", "40", "--net-loss", "5",
                                     write_file(dir.path() / "host.script", host_text).string()});
  std::vector<std::string> guest_args = writing(dir.path(), "guest");
  guest_args.insert(guest_args.end(), {"--net-delay", "40", "--net-loss", "5",
                                       write_file(dir.path() / "guest.script", guest_text).string()});
  ASSERT_NO_FATAL_FAILURE(play_to_the_end(dir, host_args, guest_args, 90s));
  expect_one_fight(dir.path());
  const std::string replay = read_file(dir.path() / "host.replay");
  EXPECT_NE(replay.substr(0, replay.find('\n', 20)).find("--rounds 3 --clock 60"), std::string::npos)
      << replay.substr(0, 80);
  // The match was won: its last traced tick shows two rounds to one side, after a round 2 at least.
  const std::string trace = read_file(dir.path() / "guest.trace");
  EXPECT_NE(trace.find("\"round\":2"), std::string::npos);
  const std::string last = trace.substr(trace.rfind('\n', trace.size() - 2) + 1);
  EXPECT_TRUE(last.find("\"wins\":[2,") != std::string::npos || last.find(",2],") != std::string::npos) << last;
}

TEST(OnlineRunnerFaults, AKilledPeerEndsTheOtherSideWithConnectionLostWithinFourSeconds) {
  TempFolder dir;
  const fs::path idle = write_file(dir.path() / "idle.script", kIdleScript);
  Hosting host = start_host(dir, {"--trace", (dir.path() / "host.trace").string(), idle.string()});
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, {idle.string()});
  ASSERT_TRUE(wait_for_line(dir.path() / "host.trace", 10s));
  guest->kill();
  const auto killed_at = std::chrono::steady_clock::now();
  const auto end = host.process->wait(10s);
  const auto after =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed_at);
  EXPECT_EQ(end.status, 3) << end.describe();
  EXPECT_EQ(end.err, "brakmor-sim: connection lost\n");
  EXPECT_LT(after, 4000ms);
}

// A UDP port on 127.0.0.1 that takes datagrams and never answers; closed when it goes.
class SilentPort {
 public:
  SilentPort() : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&at), &length) != 0)
      throw std::runtime_error("no UDP port to listen on");
    port_ = std::to_string(ntohs(at.sin_port));
  }
  ~SilentPort() { close(socket_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  const std::string& port() const { return port_; }
  // Waits for the first datagram; true when one came within `limit`.
  bool wait_for_datagram(std::chrono::milliseconds limit) {
    pollfd p{socket_, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(limit.count())) == 1;
  }

 private:
  int socket_;
  std::string port_;
};

TEST(OnlineRunnerFaults, AGuestWithNoHostCannotConnect) {
  TempFolder dir;
  SilentPort silent;
  auto guest = start_guest(dir, silent.port(), {write_file(dir.path() / "idle.script", kIdleScript).string()});
  // The pictures are read first, for as long as a busy machine takes; the trying starts with the first
  // datagram, and ends six seconds later (a little less: the clock starts just before it is sent).
  ASSERT_TRUE(silent.wait_for_datagram(60s)) << "the guest never tried to connect";
  const auto trying_since = std::chrono::steady_clock::now();
  const auto end = guest->wait(30s);
  const auto tried =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - trying_since);
  EXPECT_EQ(end.status, 3) << end.describe();
  EXPECT_EQ(end.err, "brakmor-sim: cannot connect to 127.0.0.1:" + silent.port() + "\n");
  EXPECT_GE(tried, 5500ms);
}

TEST(OnlineRunnerFaults, AWrongVersionIsRefusedOnBothSides) {
  TempFolder dir;
  const fs::path idle = write_file(dir.path() / "idle.script", kIdleScript);
  Hosting host = start_host(dir, {idle.string()});
  ASSERT_FALSE(host.port.empty());
  auto guest = start_guest(dir, host.port, {"--as-version", "0.9", idle.string()});
  const auto host_end = host.process->wait(10s);
  const auto guest_end = guest->wait(10s);
  EXPECT_EQ(host_end.status, 3) << host_end.describe();
  EXPECT_EQ(host_end.err, "brakmor-sim: the other player runs Brakmor 0.9\n");
  EXPECT_EQ(guest_end.status, 3) << guest_end.describe();
  EXPECT_EQ(guest_end.err, std::string("brakmor-sim: the other player runs Brakmor ") + BRAKMOR_VERSION + "\n");
}

// The third player knocks during the fight: its whole run (reading the pictures, then the handshake) is
// given a while that the fight outlasts. The short fight alone is over within two seconds, sooner than a
// busy machine starts a runner: a host that has gone cannot refuse anyone.
TEST(OnlineRunnerFaults, AThirdPlayerIsRefusedAndTheFightGoesOn) {
  constexpr auto kThirdWithin = 15s;
  TempFolder dir;
  StandardFight fight = start_standard_fight(dir, kThirdWithin + 5s);
  ASSERT_FALSE(fight.host.port.empty());
  ASSERT_TRUE(wait_for_line(dir.path() / "host.trace", 10s));
  auto third = start_guest(dir, fight.host.port, {fight.guest_file.string()}, "third");
  const auto third_end = third->wait(kThirdWithin);
  EXPECT_FALSE(decided_yet(dir.path() / "host.trace")) << "the fight was over before the third player was done";
  EXPECT_EQ(third_end.status, 3) << third_end.describe();
  EXPECT_EQ(third_end.err, "brakmor-sim: the session already has two players\n");
  expect_the_fight_to_end_well(fight, dir.path());
}

// Random datagrams straight at the host's port, and a stranger who connects over ENet and talks junk on
// both channels, all through a fight: the host neither crashes nor lets any of it touch the fight.
TEST(OnlineRunnerFaults, JunkFromStrangersNeitherCrashesTheHostNorChangesTheFight) {
  TempFolder dir;
  // The junk flies for a second and a half: the fight outlasts it by far.
  StandardFight fight = start_standard_fight(dir, 10s);
  ASSERT_FALSE(fight.host.port.empty());
  ASSERT_TRUE(wait_for_line(dir.path() / "host.trace", 10s));

  const int raw = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(raw, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(std::stoi(fight.host.port)));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(enet_initialize(), 0);
  ENetHost* stranger = enet_host_create(nullptr, 1, 2, 0, 0);
  ASSERT_NE(stranger, nullptr);
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = static_cast<enet_uint16>(std::stoi(fight.host.port));
  ENetPeer* peer = enet_host_connect(stranger, &address, 2, 0);

  std::mt19937 dice(4);
  std::vector<std::uint8_t> junk(1500);
  const auto until = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < until) {
    for (int i = 0; i < 20; ++i) {
      const std::size_t size = 1 + dice() % junk.size();
      for (std::size_t b = 0; b < size; ++b) junk[b] = static_cast<std::uint8_t>(dice());
      if (i % 4 == 0) junk[0] = 0, junk[1] = 0;  // now and then like a session header
      sendto(raw, junk.data(), size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    const std::size_t size = 1 + dice() % 200;
    for (std::size_t b = 0; b < size; ++b) junk[b] = static_cast<std::uint8_t>(dice() % 6 == 0 ? 4 : dice());
    ENetPacket* packet = enet_packet_create(junk.data(), size, dice() % 2 ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer, static_cast<enet_uint8>(dice() % 2), packet) != 0) enet_packet_destroy(packet);
    ENetEvent event;
    while (enet_host_service(stranger, &event, 5) > 0)
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  }
  enet_host_destroy(stranger);
  enet_deinitialize();
  close(raw);
  EXPECT_FALSE(decided_yet(dir.path() / "host.trace")) << "the fight was over before the junk was";

  expect_the_fight_to_end_well(fight, dir.path());
}

}  // namespace
}  // namespace brakmor::online::test
