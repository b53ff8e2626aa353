#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brakmor::test {

// What the fake routers heard, one line per request ("AddPortMapping UDP 7510 -> 127.0.0.1:7510").
class HeardRequests {
 public:
  void add(std::string line);
  std::vector<std::string> all() const;
  // Waits (generously: the machine may be busy) until a request starting with `start` was heard.
  bool wait_for(const std::string& start, std::chrono::milliseconds most = std::chrono::seconds(60)) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// A home router's UPnP side on 127.0.0.1: its description and its control address, over HTTP.
class FakeUpnpRouter {
 public:
  enum class Mood {
    Forwards,  // maps the port and gives 203.0.113.7 as its outside address
    Refuses,   // answers AddPortMapping with UPnP error 718 (the port is taken)
    Babbles,   // answers the control address with bytes that are not HTTP, escapes among them
  };
  explicit FakeUpnpRouter(Mood mood);
  ~FakeUpnpRouter();
  FakeUpnpRouter(const FakeUpnpRouter&) = delete;
  FakeUpnpRouter& operator=(const FakeUpnpRouter&) = delete;

  std::string description_url() const;
  const HeardRequests& heard() const { return heard_; }

 private:
  void serve();
  void answer(int connection);

  Mood mood_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  HeardRequests heard_;
  std::thread server_;
};

// A NAT-PMP gateway on 127.0.0.1:5351 (the protocol's fixed port).
class FakeNatPmpGateway {
 public:
  explicit FakeNatPmpGateway(bool refuses_mapping = false);
  ~FakeNatPmpGateway();
  FakeNatPmpGateway(const FakeNatPmpGateway&) = delete;
  FakeNatPmpGateway& operator=(const FakeNatPmpGateway&) = delete;

  const HeardRequests& heard() const { return heard_; }

 private:
  void serve();

  bool refuses_;
  int socket_ = -1;
  std::atomic<bool> stop_{false};
  HeardRequests heard_;
  std::thread server_;
};

}  // namespace brakmor::test
