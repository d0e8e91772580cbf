// The reference configuration server: the three placement exchanges, the start-up address test and the
// friend link, over HTTP or HTTPS, with one log line per request in which the device id is only a
// salted hash; a refused request has its line too, "- - 400" when not even its path could be read. The
// configuration can be swapped while it serves. Pages of the origins it lists may read its answers (CORS).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http_daemon.h"
#include "server_config.h"

namespace vantoro {

inline constexpr std::string_view kBannerPath = "/sdk/banner.aspx";
inline constexpr std::string_view kInterstitialPath = "/sdk/inter.aspx";
inline constexpr std::string_view kRewardedPath = "/sdk/reward.aspx";
inline constexpr std::string_view kAddressTestPath = "/android/jsads1.aspx";
inline constexpr std::string_view kFriendLinkPath = "/links/friendlink.aspx";

// "3#6#4"
[[nodiscard]] std::string orderReply(const std::vector<std::int32_t>& order);
// "3#6#4~1"
[[nodiscard]] std::string interstitialReply(const std::vector<std::int32_t>& order, std::int32_t mode);
// The maker's developer page in the app store, which the start-up address test expects verbatim.
[[nodiscard]] std::string developerPage(const ServerConfig& config);

struct TlsFiles {
    std::string certFile;
    std::string keyFile;
};

using LogSink = std::function<void(const std::string& line)>;

class ConfigServer {
public:
    // Throws ConfigError when the TLS certificate or key cannot be used.
    ConfigServer(ServerConfig config, LogSink log, std::optional<TlsFiles> tls = std::nullopt,
                 ServerLimits limits = {});
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    // Port 0 picks a free one. Returns the port, or none when the address is empty or cannot be had.
    [[nodiscard]] std::optional<int> bind(const std::string& host, int port);
    // Answers requests until stop(), from any thread; false when it could not serve at all.
    bool serve();
    void stop();
    // Requests from now on are answered from `config`; those in hand finish with the one they began with.
    void replaceConfig(ServerConfig config);

    [[nodiscard]] bool tls() const { return tls_; }
    // The short salted hash that stands for a device id in the log: the same id gives the same mark for
    // the life of this server, and the id cannot be read back from it.
    [[nodiscard]] std::string deviceMark(std::string_view deviceId) const;

private:
    [[nodiscard]] ServerReply answer(const ServerRequest& request) const;
    [[nodiscard]] ServerReply handle(const ServerRequest& request) const;
    [[nodiscard]] static ServerReply route(const ServerConfig& config, const ServerRequest& request);
    [[nodiscard]] std::string logLine(const ServerRequest& request, const ServerReply& reply) const;

    std::atomic<std::shared_ptr<const ServerConfig>> config_;
    LogSink log_;
    bool tls_ = false;
    std::string salt_;
    std::unique_ptr<HttpDaemon> daemon_;
};

}  // namespace vantoro
