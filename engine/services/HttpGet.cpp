/*
 * Fetches one address in a straight line: connect, send the request, read until the server closes,
 * then parse the collected bytes in one go. One Exchange carries the network steps and fixes a
 * single deadline when it is built, so the steps share the time allowed rather than each getting
 * it afresh. Connecting, sending and receiving wait in the same poll loop, which is where a stop
 * or the deadline is noticed. The helpers throw on trouble, and HttpGet turns that into a
 * ConnectionError result.
 */
#include "engine/services/HttpGet.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// The longest single poll, and so roughly how late a stop or the deadline can be noticed.
constexpr int kPollSliceMs = 20;

// Any failure on the way; HttpGet turns it into a ConnectionError result.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  // Leaves -1 behind, so that a descriptor moved out of a local is not closed with it.
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket& operator=(Socket&&) = delete;
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Keeps references to both constructor arguments, so it must not outlive them.
class Exchange {
 public:
  Exchange(const std::function<bool()>& stopWaiting, const HttpGetLimits& limits)
      : stopWaiting_(stopWaiting), limits_(limits), deadline_(Clock::now() + limits.timeout) {}

  // Waits until `fd` is ready for `events`, in short slices so that a stop is seen.
  void WaitFor(int fd, short events) const {
    for (;;) {
      // Both checks come before the poll, so a descriptor that is ready every time, as with a
      // server that never stops sending, still meets the deadline.
      if (stopWaiting_ && stopWaiting_()) throw Failure("abandoned");
      if (Clock::now() >= deadline_) throw Failure("timed out");
      pollfd entry{fd, events, 0};
      const int ready = ::poll(&entry, 1, kPollSliceMs);
      // An error or hang-up also counts as ready; the caller's next socket call then reports it.
      if (ready > 0) return;
      if (ready < 0 && errno != EINTR) throw Failure(std::string("poll failed: ") + std::strerror(errno));
    }
  }

  Socket Connect(const HttpUrl& url) const {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const std::string port = std::to_string(url.port);
    if (const int error = ::getaddrinfo(url.host.c_str(), port.c_str(), &hints, &list); error != 0) {
      throw Failure("cannot find " + url.host + ": " + ::gai_strerror(error));
    }
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> found(list, &::freeaddrinfo);
    std::string lastError = "no address";
    for (addrinfo* address = found.get(); address; address = address->ai_next) {
      Socket socket(
          ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol));
      if (socket.Get() < 0) continue;
      // A non-blocking connect normally reports EINPROGRESS. The socket turns writable once the
      // attempt has ended, well or badly, and SO_ERROR tells which.
      if (::connect(socket.Get(), address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS) {
        lastError = std::strerror(errno);
        continue;
      }
      WaitFor(socket.Get(), POLLOUT);
      int error = 0;
      socklen_t size = sizeof error;
      ::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size);
      if (error == 0) return socket;
      lastError = std::strerror(error);
    }
    throw Failure("cannot connect to " + url.host + ":" + port + ": " + lastError);
  }

  void SendAll(int fd, std::string_view bytes) const {
    while (!bytes.empty()) {
      WaitFor(fd, POLLOUT);
      // MSG_NOSIGNAL makes a connection closed by the peer an error here instead of a SIGPIPE,
      // which by default ends the process.
      const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        throw Failure(std::string("cannot send: ") + std::strerror(errno));
      }
      bytes.remove_prefix(static_cast<size_t>(sent));
    }
  }

  // Everything the server sends until it closes the connection.
  std::string ReceiveAll(int fd) const {
    std::string received;
    char buffer[16384];
    for (;;) {
      WaitFor(fd, POLLIN);
      const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
      if (count == 0) return received;
      if (count < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        throw Failure(std::string("cannot receive: ") + std::strerror(errno));
      }
      received.append(buffer, static_cast<size_t>(count));
      // Counts the header and chunk framing too, and is checked after each append, so the text can
      // pass the limit by at most one read.
      if (received.size() > limits_.maxResponseBytes) {
        throw Failure("the response is larger than " + std::to_string(limits_.maxResponseBytes) + " bytes");
      }
    }
  }

 private:
  const std::function<bool()>& stopWaiting_;
  const HttpGetLimits& limits_;
  Clock::time_point deadline_;
};

// The casts matter: tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole trimmed text must be digits of `base`: "1a" in base 16 gives 26, while "12x" in base
// 10 is refused because parsing stops before the end.
size_t ParseNumber(std::string_view text, int base, std::string_view what) {
  size_t value = 0;
  text = Trim(text);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw Failure("malformed " + std::string(what) + " '" + std::string(text) + "'");
  }
  return value;
}

// Each round reads a size line in hex, then that many bytes and their closing CRLF. For
// "5\r\nhello\r\n0\r\n\r\n" the size is 5, "hello" is kept, 7 bytes go from the front, and the
// size 0 then ends the loop.
std::string DecodeChunked(std::string_view body) {
  std::string decoded;
  for (;;) {
    const size_t lineEnd = body.find("\r\n");
    if (lineEnd == std::string_view::npos) throw Failure("the response was cut short inside a chunk size");
    std::string_view sizeText = body.substr(0, lineEnd);
    sizeText = sizeText.substr(0, sizeText.find(';'));  // chunk extensions are ignored
    const size_t size = ParseNumber(sizeText, 16, "chunk size");
    body.remove_prefix(lineEnd + 2);
    if (size == 0) return decoded;  // trailers, if any, are ignored
    if (body.size() < size + 2) throw Failure("the response was cut short inside a chunk");
    decoded.append(body.substr(0, size));
    body.remove_prefix(size + 2);
  }
}

WebResponse ParseResponse(std::string_view raw) {
  const size_t headEnd = raw.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) throw Failure("the response has no complete header");
  std::string_view head = raw.substr(0, headEnd);
  std::string_view body = raw.substr(headEnd + 4);

  const size_t statusEnd = head.find("\r\n");
  const std::string_view statusLine = head.substr(0, statusEnd);
  // "HTTP/1.1 200" is the shortest form accepted: 12 characters, with the space at index 8 and the
  // status at 9 to 11.
  if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ') {
    throw Failure("the response does not start with an HTTP/1.x status line");
  }
  WebResponse response;
  response.status = static_cast<int32_t>(ParseNumber(statusLine.substr(9, 3), 10, "status"));

  std::optional<size_t> contentLength;
  bool chunked = false;
  std::string_view headers = statusEnd == std::string_view::npos ? std::string_view{} : head.substr(statusEnd + 2);
  while (!headers.empty()) {
    const size_t lineEnd = headers.find("\r\n");
    const std::string_view line = headers.substr(0, lineEnd);
    // The last line has no CRLF, as `head` stops before the blank line; the empty view then ends
    // the loop.
    headers = lineEnd == std::string_view::npos ? std::string_view{} : headers.substr(lineEnd + 2);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (EqualsIgnoringCase(name, "Transfer-Encoding")) chunked = EqualsIgnoringCase(value, "chunked");
    if (EqualsIgnoringCase(name, "Content-Length")) contentLength = ParseNumber(value, 10, "Content-Length");
  }

  if (chunked) {
    response.body = DecodeChunked(body);
  } else if (contentLength) {
    if (body.size() < *contentLength) throw Failure("the response was cut short");
    response.body = body.substr(0, *contentLength);
  } else {
    // With neither header the close of the connection marks the end, so a body cut short cannot be
    // told from a whole one.
    response.body = body;
  }
  // Redirects count as errors too, since nothing here follows them; the body is kept either way.
  const bool ok = response.status >= 200 && response.status < 300;
  response.result = ok ? WebResult::Success : WebResult::ProtocolError;
  if (!ok) response.error = "the server answered " + std::string(statusLine.substr(9));
  return response;
}

}  // namespace

WebResponse HttpGet(const HttpUrl& url, const std::function<bool()>& stopWaiting, const HttpGetLimits& limits) {
  try {
    Exchange exchange(stopWaiting, limits);
    const Socket socket = exchange.Connect(url);
    const bool ipv6 = url.host.find(':') != std::string::npos;
    // An IPv6 host comes without brackets and gets them here; port 80 is left out. Host "::1" with
    // port 8080 gives "[::1]:8080".
    const std::string host =
        (ipv6 ? "[" + url.host + "]" : url.host) + (url.port == 80 ? "" : ":" + std::to_string(url.port));
    // "Connection: close" is what lets ReceiveAll finish: on a connection kept open it would wait
    // until the deadline.
    exchange.SendAll(socket.Get(), "GET " + url.target + " HTTP/1.1\r\nHost: " + host +
                                       "\r\nUser-Agent: Outpost\r\nAccept: */*\r\nConnection: close\r\n\r\n");
    return ParseResponse(exchange.ReceiveAll(socket.Get()));
  } catch (const std::exception& e) {
    WebResponse failed;
    failed.result = WebResult::ConnectionError;
    failed.error = e.what();
    return failed;
  }
}

}  // namespace engine
