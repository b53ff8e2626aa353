/*
 * Asks the router for a forwarding on a background thread and keeps the outcome for the player.
 * The thread tries the protocols in turn, then publishes the line, the outside address and the
 * removal call together under the mutex. The getters read the first two under the same mutex, and
 * the destructor uses the third.
 */
#include "router/port_mapping.h"

#include "common/terminal_text.h"
#include "router/router_answer.h"

namespace brakmor::router {

namespace {

std::string said(const RouterAnswer& answer, const char* how, std::uint16_t port) {
  const std::string udp = "UDP port " + std::to_string(port);
  if (answer.kind == RouterAnswer::Kind::Refused)
    return std::string("the router did not forward ") + udp + " (" + how + ": " + quoted_for_terminal(answer.reason) +
           "): forward it to this machine by hand";
  const std::string outside = answer.outside_address.empty()
                                  ? std::string()
                                  : ": tell a friend " + quoted_for_terminal(answer.outside_address) + ":" +
                                        std::to_string(answer.outside_port);
  return "the router forwards " + udp + " here (" + how + ")" + outside;
}

}  // namespace

PortMapping::PortMapping(const RouterSetup& setup, std::uint16_t port) {
  // The set-up and port are captured by value, since the caller's may be gone while the thread
  // still runs.
  asker_ = std::thread([this, setup, port] {
    // UPnP first, as most home routers speak it; NAT-PMP only where no UPnP router answered.
    RouterAnswer answer = setup.upnp ? ask_upnp(setup, port) : RouterAnswer{};
    const char* how = "UPnP";
    if (answer.kind == RouterAnswer::Kind::NoAnswer && setup.natpmp) {
      RouterAnswer other = ask_natpmp(setup, port);
      if (other.kind != RouterAnswer::Kind::NoAnswer) {
        answer = std::move(other);
        how = "NAT-PMP";
      }
    }
    const std::string line = answer.kind == RouterAnswer::Kind::NoAnswer
                                 ? "no router answered: forward UDP port " + std::to_string(port) + " to this machine"
                                 : said(answer, how, port);
    // Locked only after the slow network calls, so line() and outside() do not wait for the
    // router.
    const std::lock_guard lock(mutex_);
    line_ = line;
    if (answer.kind == RouterAnswer::Kind::Forwarded && !answer.outside_address.empty())
      outside_ = quoted_for_terminal(answer.outside_address) + ":" + std::to_string(answer.outside_port);
    remove_ = std::move(answer.remove);
  });
}

PortMapping::~PortMapping() {
  // Joining first means remove_ is final and can be read without the lock; it also makes the
  // destructor wait for any asking still under way. remove_ is empty unless a forwarding was made.
  asker_.join();
  if (remove_) remove_();
}

std::optional<std::string> PortMapping::line() const {
  const std::lock_guard lock(mutex_);
  return line_;
}

std::optional<std::string> PortMapping::outside() const {
  const std::lock_guard lock(mutex_);
  return outside_;
}

}  // namespace brakmor::router
