// The addresses of the maker's servers and the store as the app accepts them, from the command line or a
// page's address: host names checked letter by letter, plain http only to this machine itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/app_config.h"

namespace vantoro {

// A host name or a bracketed IPv6 address with an optional port, bare or as the host of an http(s)
// address; none when it is neither.
[[nodiscard]] std::optional<std::string> hostOf(std::string_view urlOrHost);

// This machine itself: "localhost", an address in 127.0.0.0/8, or "[::1]".
[[nodiscard]] bool isLoopbackHost(std::string_view name);

// "scheme://host[:port]" for the configuration server: a bare host means https; plain http is
// accepted only for a loopback address.
[[nodiscard]] std::optional<std::string> baseUrl(std::string_view url);

// "scheme://host[:port]" for the maker's web host: a bare host means plain http, as the friend link has
// always been sent; an https address stays https.
[[nodiscard]] std::optional<std::string> webBaseUrl(std::string_view url);

// Sets the maker's web host from a "scheme://host[:port]" that baseUrl or webBaseUrl gave.
void setWebHost(AppConfig& config, const std::string& base);

}  // namespace vantoro
