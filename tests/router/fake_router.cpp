/*
 * Plays a home router on the loopback interface for tests, once as an HTTP server answering UPnP
 * requests and once as a UDP responder speaking NAT-PMP. Each fake binds its socket in the
 * constructor and then starts a thread that polls, answers one request at a time and notes what
 * was asked. The test's thread reads those notes through HeardRequests, whose mutex guards the
 * lines that both threads touch. Destruction sets the stop flag, joins the thread and only then
 * closes the socket, so the thread never polls a closed descriptor.
 */
#include "fake_router.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <stdexcept>

namespace brakmor::test {

namespace {

// Bounds how long an idle server thread takes to notice its stop flag, and spaces the looks in
// wait_for.
constexpr int kPollMs = 50;

// A missing mark and an empty value both give "". The closing mark is sought only after the
// opening one, so "<a>7</a>" between "<a>" and "</a>" gives "7".
std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const auto from = text.find(open);
  if (from == std::string::npos) return "";
  const auto start = from + open.size();
  const auto end = text.find(close, start);
  return end == std::string::npos ? "" : text.substr(start, end - start);
}

// Finds only the first such tag, and only one written without attributes or a namespace prefix.
std::string element(const std::string& body, const std::string& name) {
  return between(body, "<" + name + ">", "</" + name + ">");
}

std::string http(const std::string& status, const std::string& body) {
  return "HTTP/1.1 " + status +
         "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

std::string soap(const std::string& inner) {
  return "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>" +
         inner + "</s:Body></s:Envelope>\r\n";
}

// Advertised in the description and matched again in answer(), so a client must send back this
// exact type for its action to be recognised.
constexpr const char* kService = "urn:schemas-upnp-org:service:WANIPConnection:1";

// The port mapping service sits two device lists deep and after an unrelated service, so a client
// has to search the tree by service type rather than take the first control URL.
std::string description() {
  return std::string(
             "<?xml version=\"1.0\"?>\r\n<root xmlns=\"urn:schemas-upnp-org:device-1-0\">"
             "<specVersion><major>1</major><minor>0</minor></specVersion><device>"
             "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>"
             "<friendlyName>Test router</friendlyName><deviceList><device>"
             "<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><serviceList><service>"
             "<serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>"
             "<serviceId>urn:upnp-org:serviceId:WANCommonIFC1</serviceId><controlURL>/ctl/common</controlURL>"
             "<eventSubURL>/evt/common</eventSubURL><SCPDURL>/common.xml</SCPDURL></service></serviceList>"
             "<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>"
             "<serviceList><service><serviceType>") +
         kService +
         "</serviceType><serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId>"
         "<controlURL>/ctl/ip</controlURL><eventSubURL>/evt/ip</eventSubURL><SCPDURL>/ip.xml</SCPDURL>"
         "</service></serviceList></device></deviceList></device></deviceList></device></root>\r\n";
}

// One whole HTTP request: its head and as much body as Content-Length says; empty if the peer went.
std::string read_request(int connection) {
  std::string request;
  std::array<char, 4096> chunk{};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    const auto head_end = request.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      // Without this header, matched in this exact spelling, the body counts as empty. With the
      // head's end found at 200 and a length of 50, the request is whole at 254 bytes, the 4 being
      // the blank line's own.
      const std::string length = between(request, "Content-Length: ", "\r\n");
      const std::size_t body = length.empty() ? 0 : std::stoul(length);
      if (request.size() >= head_end + 4 + body) return request;
    }
    // Polling first keeps a silent peer from blocking recv past the deadline.
    pollfd ready{connection, POLLIN, 0};
    if (poll(&ready, 1, kPollMs) <= 0) continue;
    const ssize_t got = recv(connection, chunk.data(), chunk.size(), 0);
    if (got <= 0) break;
    request.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return request;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE that would end the test process; the rest is then dropped.
void send_all(int connection, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Port 0 lets the kernel pick a free one. The caller owns the returned descriptor and must close
// it.
int loopback_socket(int type, std::uint16_t port) {
  const int s = socket(AF_INET, type, 0);
  if (s < 0) throw std::runtime_error("no socket");
  const int yes = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    close(s);
    throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno));
  }
  return s;
}

}  // namespace

void HeardRequests::add(std::string line) {
  const std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

// Returns a copy, so the caller can go through the lines while the server thread adds more.
std::vector<std::string> HeardRequests::all() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

// Lines heard before the call count too, and the lines are checked once even when `most` is zero.
// The lock is not held while sleeping, so the server can keep adding.
bool HeardRequests::wait_for(const std::string& start, std::chrono::milliseconds most) const {
  const auto until = std::chrono::steady_clock::now() + most;
  while (true) {
    for (const std::string& line : all())
      if (line.starts_with(start)) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

FakeUpnpRouter::FakeUpnpRouter(Mood mood) : mood_(mood) {
  listener_ = loopback_socket(SOCK_STREAM, 0);
  listen(listener_, 8);
  sockaddr_in at{};
  socklen_t size = sizeof at;
  // The port was chosen by the kernel, so it has to be read back before description_url() can name
  // it.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
  port_ = ntohs(at.sin_port);
  server_ = std::thread([this] { serve(); });
}

// The join can wait on a client that connected but has not finished its request, up to
// read_request's time limit.
FakeUpnpRouter::~FakeUpnpRouter() {
  stop_ = true;
  server_.join();
  close(listener_);
}

std::string FakeUpnpRouter::description_url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/root.xml";
}

void FakeUpnpRouter::serve() {
  while (!stop_) {
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, kPollMs) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    answer(connection);
    close(connection);
  }
}

// The description is served in every mood and not noted. Anything else is told apart by the action
// name between "#" and the closing quote, whatever its path.
void FakeUpnpRouter::answer(int connection) {
  const std::string request = read_request(connection);
  if (request.starts_with("GET /root.xml")) {
    send_all(connection, http("200 OK", description()));
    return;
  }
  const std::string action = between(request, kService + std::string("#"), "\"");
  const std::string body = request.substr(request.find("\r\n\r\n") + 4);
  if (action == "AddPortMapping" || action == "DeletePortMapping") {
    std::string line = action + " " + element(body, "NewProtocol") + " " + element(body, "NewExternalPort");
    if (action == "AddPortMapping")
      line += " -> " + element(body, "NewInternalClient") + ":" + element(body, "NewInternalPort");
    // Noted before any reply goes out, so a client that has its answer can rely on the line being
    // there, refused mappings included.
    heard_.add(line);
  } else {
    heard_.add(action.empty() ? "unknown request" : action);
  }
  if (mood_ == Mood::Babbles) {
    // No HTTP status line, and terminal control sequences inside, so a client that echoed this raw
    // would change the terminal's colour and title.
    send_all(connection, "\x1b[31mI am a toaster\x07\r\n\x1b]0;owned\x07");
    return;
  }
  // Only adding is refused; deleting and asking for the address still succeed.
  if (action == "AddPortMapping" && mood_ == Mood::Refuses) {
    send_all(connection, http("500 Internal Server Error",
                              soap("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring>"
                                   "<detail><UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\">"
                                   "<errorCode>718</errorCode><errorDescription>ConflictInMappingEntry"
                                   "</errorDescription></UPnPError></detail></s:Fault>")));
    return;
  }
  const std::string inner = action == "GetExternalIPAddress"
                                ? "<u:GetExternalIPAddressResponse xmlns:u=\"" + std::string(kService) +
                                      "\"><NewExternalIPAddress>203.0.113.7</NewExternalIPAddress>"
                                      "</u:GetExternalIPAddressResponse>"
                                : "<u:" + action + "Response xmlns:u=\"" + std::string(kService) + "\"/>";
  send_all(connection, http("200 OK", soap(inner)));
}

FakeNatPmpGateway::FakeNatPmpGateway(bool refuses_mapping) : refuses_(refuses_mapping) {
  // NAT-PMP clients send to this fixed port, so the kernel cannot choose it as it does for the
  // UPnP listener.
  socket_ = loopback_socket(SOCK_DGRAM, 5351);
  server_ = std::thread([this] { serve(); });
}

FakeNatPmpGateway::~FakeNatPmpGateway() {
  stop_ = true;
  server_.join();
  close(socket_);
}

void FakeNatPmpGateway::serve() {
  // Fields travel high byte first: the bytes 0x1D 0x56 read as 7510.
  const auto u16 = [](const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); };
  const auto u32 = [](const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  };
  const auto put16 = [](unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
  };
  while (!stop_) {
    pollfd ready{socket_, POLLIN, 0};
    if (poll(&ready, 1, kPollMs) <= 0) continue;
    std::array<unsigned char, 64> in{};
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t got = recvfrom(socket_, in.data(), in.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    // Requests too short to hold a version and an opcode, or of a version other than 0, get no
    // reply.
    if (got < 2 || in[0] != 0) continue;
    std::array<unsigned char, 16> out{};
    std::size_t length = 0;
    // A reply's opcode is the request's plus 128, so mapping UDP, 1, is answered with 129. The
    // result code in bytes 2 and 3 stays 0, success, unless set below.
    out[1] = static_cast<unsigned char>(128 + in[1]);
    out[7] = 1;  // seconds since the gateway started
    if (in[1] == 0) {
      heard_.add("public address");
      const unsigned char outside[] = {198, 51, 100, 9};
      std::memcpy(&out[8], outside, 4);
      length = 12;
    } else if (in[1] == 1 && got >= 12) {
      const std::uint16_t inside = u16(&in[4]), wanted = u16(&in[6]);
      const std::uint32_t lifetime = u32(&in[8]);
      heard_.add("map UDP " + std::to_string(inside) + " -> " + std::to_string(wanted) + " for " +
                 std::to_string(lifetime) + " s");
      // A lifetime of 0 asks for deletion, which is granted even by a refusing gateway.
      if (refuses_ && lifetime != 0) put16(&out[2], 2);  // not authorized
      put16(&out[8], inside);
      put16(&out[10], lifetime == 0 ? 0 : wanted);
      // Grants exactly the lifetime asked for, copied as it came because it is already in network
      // byte order.
      std::memcpy(&out[12], &in[8], 4);
      length = 16;
    } else {
      // Other opcodes and mapping requests under 12 bytes are neither noted nor answered.
      continue;
    }
    sendto(socket_, out.data(), length, 0, reinterpret_cast<sockaddr*>(&from), size);
  }
}

}  // namespace brakmor::test
