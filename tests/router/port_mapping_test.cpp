/*
 * Starts PortMapping against fake routers on loopback and checks both the one line the player
 * would read and the requests the router heard. A setup leaves one protocol on, so the line can
 * only come from that one. Where a fake router is used it is built before the mapping, because the
 * mapping's own thread starts asking at once, and it outlives the mapping, because the request to
 * take the port back comes when the mapping is destroyed.
 */
#include "router/port_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "fake_router.h"

namespace brakmor::router {
namespace {

using test::FakeNatPmpGateway;
using test::FakeUpnpRouter;

// The line the player reads, waited for as the game waits for it (the asking runs on its own thread).
std::string line_of(const PortMapping& mapping) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    // The line is empty until the asking has ended, well or badly, so an empty one means wait and
    // not failure.
    if (const auto line = mapping.line()) return *line;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "(no line within 60 s)";
}

RouterSetup upnp_only(const std::string& url) {
  RouterSetup setup;
  setup.ask = true;
  setup.upnp_description_url = url;
  setup.natpmp = false;
  return setup;
}

RouterSetup natpmp_only(const std::string& gateway) {
  RouterSetup setup;
  setup.ask = true;
  setup.upnp = false;
  setup.natpmp_gateway = gateway;
  return setup;
}

// The byte is taken as unsigned char: as a signed char, 0xC3 would be negative and count as a
// control character. Bytes from 0x80 up pass.
bool harmless(const std::string& line) {
  return std::ranges::none_of(line, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

TEST(UpnpRouter, ForwardsThePortTellsTheOutsideAddressAndTakesItBackWhenHostingEnds) {
  FakeUpnpRouter router(FakeUpnpRouter::Mood::Forwards);
  {
    PortMapping mapping(upnp_only(router.description_url()), 7510);
    EXPECT_EQ(line_of(mapping), "the router forwards UDP port 7510 here (UPnP): tell a friend 203.0.113.7:7510");
    EXPECT_TRUE(router.heard().wait_for("AddPortMapping UDP 7510 -> 127.0.0.1:7510"));
    // A wait of 0 ms looks once: while the mapping lives, no delete may have been sent.
    EXPECT_FALSE(router.heard().wait_for("DeletePortMapping", std::chrono::milliseconds(0)));
  }
  EXPECT_TRUE(router.heard().wait_for("DeletePortMapping UDP 7510"));
}

TEST(UpnpRouter, ARefusalOrNonsenseIsOneHarmlessLineAndNothingIsTakenBack) {
  struct Case {
    FakeUpnpRouter::Mood mood;
    const char* says;
  };
  // Only the start of the reason is fixed for Babbles, so its expected text stops after "(UPnP: ".
  for (const Case& c : {Case{FakeUpnpRouter::Mood::Refuses, "(UPnP: ConflictInMappingEntry)"},
                        Case{FakeUpnpRouter::Mood::Babbles, "(UPnP: "}}) {
    FakeUpnpRouter router(c.mood);
    {
      PortMapping mapping(upnp_only(router.description_url()), 7511);
      const std::string line = line_of(mapping);
      EXPECT_TRUE(line.starts_with(std::string("the router did not forward UDP port 7511 ") + c.says)) << line;
      EXPECT_TRUE(line.ends_with("forward it to this machine by hand")) << line;
      EXPECT_TRUE(harmless(line)) << line;
    }
    EXPECT_TRUE(router.heard().wait_for("AddPortMapping UDP 7511"));
    // Looked at after the mapping has ended, since a delete would come from its destruction.
    for (const std::string& heard : router.heard().all()) EXPECT_FALSE(heard.starts_with("Delete")) << heard;
  }
}

TEST(UpnpRouter, AnAddressWhereNoRouterListensIsSaid) {
  // A port of this machine nobody listens on: the named router cannot be read.
  PortMapping mapping(upnp_only("http://127.0.0.1:9/root.xml"), 7512);
  EXPECT_EQ(line_of(mapping),
            "the router did not forward UDP port 7512 (UPnP: its description could not be read): forward it to "
            "this machine by hand");
}

TEST(NatPmpGateway, ForwardsThePortAndTakesItBackAndARefusalIsSaid) {
  {
    // This gateway holds the fixed port 5351, so its scope must close before the refusing one can
    // take that port.
    FakeNatPmpGateway gateway;
    {
      PortMapping mapping(natpmp_only("127.0.0.1"), 7513);
      EXPECT_EQ(line_of(mapping), "the router forwards UDP port 7513 here (NAT-PMP): tell a friend 198.51.100.9:7513");
      EXPECT_TRUE(gateway.heard().wait_for("map UDP 7513 -> 7513 for 7200 s"));
    }
    // NAT-PMP has no delete request: a mapping is removed by asking for it again with outside port
    // 0 and lifetime 0.
    EXPECT_TRUE(gateway.heard().wait_for("map UDP 7513 -> 0 for 0 s"));
  }
  FakeNatPmpGateway refusing(true);
  PortMapping mapping(natpmp_only("127.0.0.1"), 7514);
  EXPECT_EQ(line_of(mapping),
            "the router did not forward UDP port 7514 (NAT-PMP: not allowed): forward it to this machine by hand");
}

TEST(NatPmpGateway, NoAnswerIsTheUsualCaseAndIsSaidAsSuch) {
  // Nothing listens on this loopback address: the gateway is silent, or the port is closed.
  const auto started = std::chrono::steady_clock::now();
  PortMapping mapping(natpmp_only("127.0.0.2"), 7515);
  EXPECT_EQ(line_of(mapping), "no router answered: forward UDP port 7515 to this machine");
  // It gives up within its own limit, not at the test's.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

}  // namespace
}  // namespace brakmor::router
