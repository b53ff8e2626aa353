#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "router/router_setup.h"

namespace brakmor::router {

// The host's port forwarded by the router for as long as this lives. Asking can take seconds, so it
// runs on a thread of its own while the player already waits on the selection; the forwarding is taken
// back when this ends, whichever way hosting ends.
class PortMapping {
 public:
  PortMapping(const RouterSetup& setup, std::uint16_t port);
  ~PortMapping();
  PortMapping(const PortMapping&) = delete;
  PortMapping& operator=(const PortMapping&) = delete;

  // The one line for the player once the routers answered or the time ran out; nothing before.
  std::optional<std::string> line() const;
  // Where a friend reaches the forwarded port from outside ("ADDRESS:PORT"), once the router said it.
  std::optional<std::string> outside() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> line_;
  std::optional<std::string> outside_;
  std::function<void()> remove_;
  std::thread asker_;
};

}  // namespace brakmor::router
