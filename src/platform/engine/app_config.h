// The app's configuration, as the command line, the environment and the config file settled it. Hosts
// are bare names; the code that builds an address picks the scheme.
#pragma once

#include <string>

namespace vantoro {

struct AppConfig {
    std::string storeHost = "play.google.com";  // the app store whose details page the app links to
    std::string webHost = "www.vantoro.app";     // the maker's web host (friend link)
    // The maker's configuration server, scheme and host ("https://config.example.com"); empty: none set.
    std::string configUrl;
    std::string caFile;  // trusted certificates for TLS instead of the system's, for tests
    bool offline = false;
};

}  // namespace vantoro
