#pragma once
// UDP ports on 127.0.0.1 for tests that start games on real sockets, so parallel runs do not collide.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace brakmor::test {

// Binds the port (0: any) on 127.0.0.1 for a moment; the port bound, or none when it was taken.
inline std::uint16_t bind_udp_port_for_a_moment(std::uint16_t port) {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (s >= 0) ::close(s);
  return bound ? ntohs(address.sin_port) : 0;
}

// A port nobody holds right now.
inline std::uint16_t free_udp_port() {
  const std::uint16_t port = bind_udp_port_for_a_moment(0);
  if (port == 0) throw std::runtime_error("no free UDP port on 127.0.0.1");
  return port;
}

// Whether this process could take the port itself: nobody else holds it.
inline bool udp_port_free(std::uint16_t port) { return bind_udp_port_for_a_moment(port) == port; }

}  // namespace brakmor::test
