// The app's configuration, as the command line, the environment and the config file settled it. Hosts
// are bare names; the code that builds an address picks the scheme, but for the maker's web host.
#pragma once

#include <string>
#include <string_view>

namespace vantoro {

// The app's accounts with the three ad networks. They identify the app, not the player, and the
// sandbox networks answer for exactly these ids.
struct AdAccounts {
    std::string adcolonyAppId = "app4f1c0d3a9e27b6058c";
    std::string adcolonyInterstitialZone = "vz9b3e51a0c47d28f6e1";
    std::string adcolonyAdViewZone = "vz2d8f6c1b93e0a475b8";
    std::string adcolonyCurrencyZone = "vz71c4a9e2f05b3d86a2";
    std::string audienceBannerPlacement = "4817260395518273_7302956184407361";
    std::string audienceInterstitialPlacement = "4817260395518273_7302956184407362";
    std::string audienceRewardedPlacement = "4817260395518273_7302956184407363";
    std::string veloxAndroidGameId = "5183402";
    std::string veloxIosGameId = "5183403";
};

struct AppConfig {
    std::string storeHost = "play.google.com";  // the app store whose details page the app links to
    std::string webHost = "www.vantoro.app";    // the maker's web host (friend link, start-up address test)
    std::string webScheme = "http";             // "https" when the web host was given as an https address
    // The maker's configuration server, scheme and host ("https://config.example.com"); empty: none set.
    std::string configUrl;
    std::string caFile;  // trusted certificates for TLS instead of the system's, for tests
    bool offline = false;
    AdAccounts adAccounts;

    // An address on the maker's web host; `pathAndQuery` starts with "/".
    [[nodiscard]] std::string webAddress(std::string_view pathAndQuery) const {
        return webScheme + "://" + webHost + std::string(pathAndQuery);
    }
    // A page of the app store, always over https; `pathAndQuery` starts with "/".
    [[nodiscard]] std::string storeAddress(std::string_view pathAndQuery) const {
        return "https://" + storeHost + std::string(pathAndQuery);
    }
};

}  // namespace vantoro
