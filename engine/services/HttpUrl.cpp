/*
 * Turns address text into a normalized HttpUrl and refuses, with std::invalid_argument, what it
 * cannot read. Parse cuts the text from the outside in: scheme, fragment, then authority and
 * target, then host and port. Since it lowers the host and fills in the default port, Covers can
 * compare fields directly and Text can write a uniform address back.
 */
#include "engine/services/HttpUrl.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kPlain = "http://";
constexpr std::string_view kSecure = "https://";

// Takes lower case only, as Parse lowers the host before checking it.
bool IsHostChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return lower;
}

[[noreturn]] void Refuse(std::string_view url, std::string_view why) {
  throw std::invalid_argument("web address '" + std::string(url) + "': " + std::string(why));
}

}  // namespace

HttpUrl HttpUrl::Parse(std::string_view url) {
  HttpUrl parsed;
  parsed.secure = Lower(url.substr(0, kSecure.size())) == kSecure;
  if (!parsed.secure && Lower(url.substr(0, kPlain.size())) != kPlain) {
    Refuse(url, "expected an address starting with http:// or https://");
  }
  parsed.port = parsed.secure ? 443 : 80;
  std::string_view rest = url.substr(parsed.secure ? kSecure.size() : kPlain.size());
  rest = rest.substr(0, rest.find('#'));  // the fragment never reaches the server
  // npos is the largest size_t, so min picks whichever mark comes first; with neither, the whole
  // rest is the authority. "example.com?x=1" splits before the '?'.
  const size_t targetStart = std::min(rest.find('/'), rest.find('?'));
  std::string_view authority = rest.substr(0, targetStart);
  std::string_view target = targetStart == std::string_view::npos ? std::string_view{} : rest.substr(targetStart);

  std::optional<std::string_view> portText;
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) Refuse(url, "expected ']' after an IPv6 address");
    // "[::1]:8080" closes at index 4: the host is "::1" without brackets, and ":8080" is left for
    // the port.
    parsed.host = Lower(authority.substr(1, close - 1));
    if (parsed.host.empty() || !std::all_of(parsed.host.begin(), parsed.host.end(), [](char c) {
          return c == ':' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        })) {
      Refuse(url, "expected an IPv6 address inside [ ]");
    }
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) Refuse(url, "expected ':port' or a path after ']'");
    if (!after.empty()) portText = after.substr(1);
  } else {
    const size_t colon = authority.find(':');
    parsed.host = Lower(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    if (parsed.host.empty() || !std::all_of(parsed.host.begin(), parsed.host.end(), IsHostChar)) {
      Refuse(url, "expected a host name of letters, digits, '-' and '.'");
    }
  }
  if (portText) {
    // Wider than 16 bits, so that 70000 fails the range check instead of wrapping; a ':' with no
    // digits after it is refused as well.
    unsigned port = 0;
    const char* last = portText->data() + portText->size();
    auto [end, error] = std::from_chars(portText->data(), last, port);
    if (portText->empty() || error != std::errc() || end != last || port == 0 || port > 65535) {
      Refuse(url, "expected a port number from 1 to 65535");
    }
    parsed.port = static_cast<uint16_t>(port);
  }
  // HttpGet puts the target into its request line as it is, where a space or line break would
  // split the line. Bytes above 126 are refused too.
  if (!std::all_of(target.begin(), target.end(), [](char c) { return c > ' ' && c < 127; })) {
    Refuse(url, "expected no spaces or control characters in the path (percent-encode them)");
  }
  // A bare query gets a path: "?x=1" becomes "/?x=1".
  if (!target.empty()) parsed.target = target.starts_with('?') ? "/" + std::string(target) : std::string(target);
  return parsed;
}

std::string HttpUrl::Text() const {
  const bool ipv6 = host.find(':') != std::string::npos;
  const bool defaultPort = port == (secure ? 443 : 80);
  return std::string(secure ? kSecure : kPlain) + (ipv6 ? "[" + host + "]" : host) +
         (defaultPort ? "" : ":" + std::to_string(port)) + target;
}

// "/api" and "/api/" both cover "/api", "/api/v1" and "/api?x=1" but not "/apis", as what follows
// the base must be empty or start with '/' or '?'.
bool HttpUrl::Covers(const HttpUrl& other) const {
  if (secure != other.secure || host != other.host || port != other.port) return false;
  if (target == "/") return true;
  std::string_view base = target;
  if (base.ends_with('/')) base.remove_suffix(1);
  if (!std::string_view(other.target).starts_with(base)) return false;
  const std::string_view after = std::string_view(other.target).substr(base.size());
  return after.empty() || after.starts_with('/') || after.starts_with('?');
}

}  // namespace engine
