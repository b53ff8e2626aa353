#include <arpa/inet.h>
#include <natpmp.h>
#include <sys/select.h>

#include <chrono>
#include <optional>

#include "router/router_answer.h"

namespace brakmor::router {

namespace {

using Clock = std::chrono::steady_clock;

// A forwarding lasts this long unless taken back; a host that crashed leaves nothing open for long.
constexpr std::uint32_t kLifetimeSeconds = 2 * 60 * 60;
constexpr int kRemoveAnswerMs = 500;

// One NAT-PMP conversation with the gateway, closed whatever happens.
class Gateway {
 public:
  explicit Gateway(const std::string& address) {
    in_addr forced{};
    const bool force = !address.empty() && inet_pton(AF_INET, address.c_str(), &forced) == 1;
    open_ = initnatpmp(&natpmp_, force ? 1 : 0, forced.s_addr) >= 0;
  }
  ~Gateway() {
    if (open_) closenatpmp(&natpmp_);
  }
  Gateway(const Gateway&) = delete;
  Gateway& operator=(const Gateway&) = delete;

  bool open() const { return open_; }
  natpmp_t* get() { return &natpmp_; }

  // The answer to the request just sent, retried as the protocol says, until `deadline`:
  // 0 with `response` filled, NATPMP_TRYAGAIN when nothing came in time, or another error.
  int answer(natpmpresp_t& response, Clock::time_point deadline) {
    while (true) {
      timeval wait{};
      getnatpmprequesttimeout(&natpmp_, &wait);
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
      if (left <= 0) return NATPMP_TRYAGAIN;
      const long long want = static_cast<long long>(wait.tv_sec) * 1000000 + wait.tv_usec;
      const long long waited = want < left ? want : left;
      wait.tv_sec = static_cast<time_t>(waited / 1000000);
      wait.tv_usec = static_cast<suseconds_t>(waited % 1000000);
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(natpmp_.s, &readable);
      select(natpmp_.s + 1, &readable, nullptr, nullptr, &wait);
      const int got = readnatpmpresponseorretry(&natpmp_, &response);
      if (got != NATPMP_TRYAGAIN) return got;
    }
  }

 private:
  natpmp_t natpmp_{};
  bool open_ = false;
};

// The gateway's own refusals; any other failure (nothing listening, the network unreachable) means no
// NAT-PMP router answered, which is the usual case.
std::optional<std::string> refusal(int code) {
  switch (code) {
    case NATPMP_ERR_UNSUPPORTEDVERSION:
      return "it speaks another version";
    case NATPMP_ERR_NOTAUTHORIZED:
      return "not allowed";
    case NATPMP_ERR_NETWORKFAILURE:
      return "its own network is down";
    case NATPMP_ERR_OUTOFRESOURCES:
      return "out of room";
    case NATPMP_ERR_UNSUPPORTEDOPCODE:
      return "it does not forward ports";
    case NATPMP_ERR_UNDEFINEDERROR:
      return "an error it does not name";
    default:
      return std::nullopt;
  }
}

}  // namespace

RouterAnswer ask_natpmp(const RouterSetup& setup, std::uint16_t port) {
  RouterAnswer answer;
  Gateway gateway(setup.natpmp_gateway);
  if (!gateway.open()) return answer;
  const auto deadline = Clock::now() + std::chrono::milliseconds(setup.answer_ms);
  natpmpresp_t response{};
  if (sendpublicaddressrequest(gateway.get()) < 0) return answer;
  int got = gateway.answer(response, deadline);
  if (got < 0) {
    if (const auto why = refusal(got)) {
      answer.kind = RouterAnswer::Kind::Refused;
      answer.reason = *why;
    }
    return answer;
  }
  char outside[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &response.pnu.publicaddress.addr, outside, sizeof outside)) answer.outside_address = outside;
  if (sendnewportmappingrequest(gateway.get(), NATPMP_PROTOCOL_UDP, port, port, kLifetimeSeconds) < 0) return {};
  got = gateway.answer(response, deadline);
  if (got < 0) {
    // It answered once, so silence now is a refusal too.
    answer.kind = RouterAnswer::Kind::Refused;
    answer.reason = refusal(got).value_or("no answer to the request");
    answer.outside_address.clear();
    return answer;
  }
  answer.kind = RouterAnswer::Kind::Forwarded;
  answer.outside_port = response.pnu.newportmapping.mappedpublicport;
  const std::string address = setup.natpmp_gateway;
  answer.remove = [address, port] {
    // A lifetime of 0 takes the forwarding back.
    Gateway again(address);
    if (!again.open() || sendnewportmappingrequest(again.get(), NATPMP_PROTOCOL_UDP, port, 0, 0) < 0) return;
    natpmpresp_t ignored{};
    again.answer(ignored, Clock::now() + std::chrono::milliseconds(kRemoveAnswerMs));
  };
  return answer;
}

}  // namespace brakmor::router
