/*
 * Swaps the process's proxy variables for the lifetime of one object: the constructor saves and
 * clears them before applying the requested values, and the destructor restores them.
 */
#include "http/proxy_environment.h"

#include <cstdlib>

namespace vantoro::testing {

ProxyEnvironment::ProxyEnvironment(const std::map<std::string, std::string>& values) {
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
        const char* old = std::getenv(name);
        // An empty optional records a variable that was not set, which differs from one set to an
        // empty string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::unsetenv(name);
    }
    // Only the names listed above are restored later, so the map should hold no others.
    for (const auto& [name, value] : values) ::setenv(name.c_str(), value.c_str(), 1);
}

ProxyEnvironment::~ProxyEnvironment() {
    for (const auto& [name, old] : saved_) {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

}  // namespace vantoro::testing
