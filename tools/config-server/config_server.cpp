#include "config_server.h"

#include <httplib.h>

#include <array>
#include <utility>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vantoro {
namespace {

constexpr auto kText = "text/plain; charset=utf-8";
constexpr auto kHtml = "text/html; charset=utf-8";
constexpr std::size_t kMaxBodyBytes = 16 * 1024;
constexpr std::size_t kMaxLoggedChars = 64;

std::string joined(const std::vector<std::int32_t>& order) {
    std::string out;
    for (const auto code : order) {
        if (!out.empty()) out += '#';
        out += std::to_string(code);
    }
    return out;
}

// Caller-supplied text made safe for one log line: no control characters or quotes, and short.
std::string loggable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, kMaxLoggedChars)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F || c == '"' || c == '\\') ? '?' : c;
    }
    if (text.size() > kMaxLoggedChars) out += "...";
    return out;
}

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
    }
    return out;
}

std::string htmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string page(std::string_view title, std::string_view bodyHtml) {
    return "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head>\n<body>" + std::string(bodyHtml) + "</body></html>\n";
}

// Routes are regular expressions; the paths are meant literally.
std::string route(std::string_view path) {
    std::string out;
    for (const char c : path) {
        if (c == '.') out += '\\';
        out += c;
    }
    return out;
}

bool isPlacementPath(std::string_view path) {
    return path == kBannerPath || path == kInterstitialPath || path == kRewardedPath;
}

}  // namespace

std::string orderReply(const std::vector<std::int32_t>& order) { return joined(order); }

std::string interstitialReply(const std::vector<std::int32_t>& order, std::int32_t mode) {
    return joined(order) + "~" + std::to_string(mode);
}

std::string developerPage(const ServerConfig& config) {
    return "https://" + config.storeHost + "/store/apps/developer?id=" + config.developer;
}

ConfigServer::ConfigServer(ServerConfig config, LogSink log, std::optional<TlsFiles> tls)
    : config_(std::move(config)), log_(std::move(log)), tls_(tls.has_value()) {
    std::array<unsigned char, 16> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw ConfigError("no random numbers for the log's device hash");
    salt_.assign(reinterpret_cast<const char*>(salt.data()), salt.size());
    if (tls) {
        auto secure = std::make_unique<httplib::SSLServer>(tls->certFile.c_str(), tls->keyFile.c_str());
        if (!secure->is_valid())
            throw ConfigError("the TLS certificate " + tls->certFile + " or key " + tls->keyFile +
                              " cannot be used: both must be readable PEM files that belong together");
        server_ = std::move(secure);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    server_->set_payload_max_length(kMaxBodyBytes);
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    addRoutes();
}

ConfigServer::~ConfigServer() = default;

std::optional<int> ConfigServer::bind(const std::string& host, int port) {
    if (port == 0) {
        const int chosen = server_->bind_to_any_port(host);
        return chosen > 0 ? std::optional(chosen) : std::nullopt;
    }
    return server_->bind_to_port(host, port) ? std::optional(port) : std::nullopt;
}

bool ConfigServer::serve() { return server_->listen_after_bind(); }

void ConfigServer::stop() { server_->stop(); }

std::string ConfigServer::deviceMark(std::string_view deviceId) const {
    if (deviceId.empty()) return "-";
    const std::string salted = salt_ + std::string(deviceId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    if (EVP_Digest(salted.data(), salted.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) return "?";
    return hex(digest.data(), 6);
}

void ConfigServer::addRoutes() {
    auto answer = [](httplib::Response& res, std::string reply) { res.set_content(std::move(reply), kText); };
    server_->Post(route(kBannerPath), [this, answer](const httplib::Request&, httplib::Response& res) {
        answer(res, orderReply(config_.banner));
    });
    server_->Post(route(kInterstitialPath), [this, answer](const httplib::Request&, httplib::Response& res) {
        answer(res, interstitialReply(config_.interstitial, config_.interstitialMode));
    });
    server_->Post(route(kRewardedPath), [this, answer](const httplib::Request&, httplib::Response& res) {
        answer(res, orderReply(config_.rewarded));
    });
    server_->Get(route(kAddressTestPath), [this, answer](const httplib::Request&, httplib::Response& res) {
        answer(res, developerPage(config_));
    });
    server_->Get(route(kFriendLinkPath), [this](const httplib::Request& req, httplib::Response& res) {
        const auto app = config_.apps.find(req.get_param_value("id"));
        if (app == config_.apps.end()) {
            res.status = 404;
            res.set_content(page("Not found", "<p>There is no game with this link.</p>"), kHtml);
            return;
        }
        const std::string store = "https://" + config_.storeHost + "/store/apps/details?id=" + app->second;
        res.set_redirect(store, 302);
        res.set_content(page("Vantoro", "<p><a href=\"" + htmlEscaped(store) + "\">Get the game</a></p>"), kHtml);
    });
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        // The path only: a query or body may carry the device id.
        std::string line = req.method + " " + loggable(req.path) + " " + std::to_string(res.status);
        if (isPlacementPath(req.path)) {
            line += " app=" + loggable(req.get_param_value("AppId"));
            line += " appver=" + loggable(req.get_param_value("appver"));
            line += " device=" + deviceMark(req.get_param_value("id"));
            line += " reply=\"" + loggable(res.body) + "\"";
        } else if (req.path == kFriendLinkPath) {
            line += " app=" + loggable(req.get_param_value("id"));
        }
        if (log_) log_(line);
    });
}

}  // namespace vantoro
