#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A web address split for a request: http[s]://host[:port][/path][?query].
// Parsing refuses anything that could change the request it is put into
// (spaces, control characters, user names, other schemes).
struct HttpUrl {
  bool secure = false;  // https
  std::string host;     // lower case; an IPv6 address without its brackets
  uint16_t port = 80;   // 443 by default for https
  std::string target = "/";  // path and query, as sent in the request line

  // Throws std::invalid_argument saying what is wrong with `url`.
  static HttpUrl Parse(std::string_view url);

  // The address as sent: scheme, host, a port other than the scheme's, target.
  std::string Text() const;

  // Whether `other` is this address or lies below it: same scheme, host and port,
  // and a path under this one (http://host/api covers /api and /api/x, not /apix).
  bool Covers(const HttpUrl& other) const;
};

}  // namespace engine
