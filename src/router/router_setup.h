#pragma once
#include <string>

namespace brakmor::router {

// Whether and how a host asks its router to forward the port.
struct RouterSetup {
  bool ask = false;  // off: nothing leaves this machine but the game's own packets
  bool upnp = true;  // each way of asking on its own, so each can be tried alone
  bool natpmp = true;
  // A router's description address (http://...): asked without a search. Empty: searched for.
  std::string upnp_description_url;
  // The NAT-PMP gateway's IPv4 address. Empty: the default route's.
  std::string natpmp_gateway;
  // How long a router may take to answer; no answer within it is normal (most networks have none).
  int answer_ms = 2000;
};

}  // namespace brakmor::router
