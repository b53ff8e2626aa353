#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "router/router_setup.h"

namespace brakmor::router {

// What one way of asking a router came to.
struct RouterAnswer {
  enum class Kind { NoAnswer, Forwarded, Refused };
  Kind kind = Kind::NoAnswer;
  std::string outside_address;  // as the router gave it (outside text); empty when it did not say
  std::uint16_t outside_port = 0;
  std::string reason;            // why it refused
  std::function<void()> remove;  // takes the forwarding back; set when forwarded
};

// UPnP IGD: search the network (or read the given description), then ask for the UDP port.
RouterAnswer ask_upnp(const RouterSetup& setup, std::uint16_t port);
// NAT-PMP: ask the gateway for its outside address, then for the UDP port.
RouterAnswer ask_natpmp(const RouterSetup& setup, std::uint16_t port);

}  // namespace brakmor::router
