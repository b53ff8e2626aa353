/*
 * Finds a UPnP router, by search or from a given description address, and asks it to forward one
 * UDP port to this machine. A failed search leaves the answer at NoAnswer, which lets the caller
 * try another protocol, while later failures come back as Refused with a reason. On success the
 * answer carries a call that deletes the mapping.
 */
#include <arpa/inet.h>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <array>

#include "router/router_answer.h"

namespace brakmor::router {

namespace {

// The router's addresses as miniupnpc read them, freed whatever happens.
struct RouterUrls {
  // Zeroed from the start, so the destructor can free it even when no router was found and nothing
  // was filled in.
  UPNPUrls urls{};
  IGDdatas data{};
  ~RouterUrls() { FreeUPNPUrls(&urls); }
};

struct DeviceList {
  UPNPDev* first = nullptr;
  ~DeviceList() { freeUPNPDevlist(first); }
};

std::string command_problem(int code) {
  // strupnperror gives null for a code it does not know, hence the fallback to the bare number.
  const char* words = strupnperror(code);
  return words ? words : "error " + std::to_string(code);
}

}  // namespace

RouterAnswer ask_upnp(const RouterSetup& setup, std::uint16_t port) {
  RouterAnswer answer;
  RouterUrls router;
  std::array<char, 64> lan_address{};
  if (!setup.upnp_description_url.empty()) {
    if (UPNP_GetIGDFromUrl(setup.upnp_description_url.c_str(), &router.urls, &router.data, lan_address.data(),
                           lan_address.size()) == 0) {
      // A router named to us that cannot be read is a fault worth a line, not the usual silence.
      answer.kind = RouterAnswer::Kind::Refused;
      answer.reason = "its description could not be read";
      return answer;
    }
  } else {
    int error = 0;
    DeviceList devices{upnpDiscover(setup.answer_ms, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error)};
    // Only a result of 1, a connected internet gateway, is accepted; other devices found on the
    // network count as no answer.
    if (!devices.first ||
        UPNP_GetValidIGD(devices.first, &router.urls, &router.data, lan_address.data(), lan_address.size()) != 1)
      return answer;
  }
  if (!router.urls.controlURL || router.data.first.servicetype[0] == '\0') {
    answer.kind = RouterAnswer::Kind::Refused;
    answer.reason = "its description names no connection to the internet";
    return answer;
  }
  const std::string control = router.urls.controlURL;
  const std::string service = router.data.first.servicetype;
  const std::string ours = std::to_string(port);
  // The same port is asked for outside and inside. A lease of "0" asks for no expiry, so it is the
  // remove call that ends the forwarding.
  const int added = UPNP_AddPortMapping(control.c_str(), service.c_str(), ours.c_str(), ours.c_str(),
                                        lan_address.data(), "Brakmor", "UDP", nullptr, "0");
  if (added != UPNPCOMMAND_SUCCESS) {
    answer.kind = RouterAnswer::Kind::Refused;
    answer.reason = command_problem(added);
    return answer;
  }
  answer.kind = RouterAnswer::Kind::Forwarded;
  answer.outside_port = port;
  std::array<char, 64> outside{};
  in_addr parsed{};
  // Only an address is worth telling a friend; whatever else a router says is left out.
  if (UPNP_GetExternalIPAddress(control.c_str(), service.c_str(), outside.data()) == UPNPCOMMAND_SUCCESS &&
      inet_pton(AF_INET, outside.data(), &parsed) == 1)
    answer.outside_address = outside.data();
  // Captures its own strings, because router is freed when this function returns and the call is
  // made later.
  answer.remove = [control, service, ours] {
    UPNP_DeletePortMapping(control.c_str(), service.c_str(), ours.c_str(), "UDP", nullptr);
  };
  return answer;
}

}  // namespace brakmor::router
