// The app's configuration, as the command line, the environment and the config file settled it. Hosts
// are bare names; the code that builds an address picks the scheme.
#pragma once

#include <string>

namespace vantoro {

struct AppConfig {
    std::string storeHost = "play.google.com";  // the app store whose details page the app links to
    std::string webHost = "www.vantoro.app";     // the maker's web host (friend link)
};

}  // namespace vantoro
