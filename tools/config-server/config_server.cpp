/*
 * Turns each request that HttpDaemon has parsed into a reply and a log line. The daemon's threads
 * call answer(), which has handle() deal with refusals and cross-origin headers, route() pick the
 * reply by method and path, and logLine() describe the outcome. What the threads share is an
 * immutable configuration behind an atomic pointer, the log sink and the salt for device marks.
 * Construction checks the TLS pair, then bind() has to succeed before serve() can run.
 */
#include "config_server.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include <gnutls/gnutls.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vantoro {
namespace {

constexpr auto kText = "text/plain; charset=utf-8";
constexpr auto kHtml = "text/html; charset=utf-8";
constexpr std::size_t kMaxLoggedChars = 64;

// An empty order gives an empty string. Testing `out` is enough to place the separators, since
// every number adds at least one character.
std::string joined(const std::vector<std::int32_t>& order) {
    std::string out;
    for (const auto code : order) {
        if (!out.empty()) out += '#';
        out += std::to_string(code);
    }
    return out;
}

// Caller-supplied text made safe for one log line: every byte outside printable ASCII, and the quote and
// backslash, written as \xNN, so the line can be neither split nor mistaken; and short.
std::string loggable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t taken = 0;
    // The limit is tested before a byte is added, so an escape may overrun it: with 63 characters
    // taken, a newline adds four and makes 67, and the dots can bring the result to 70.
    for (; taken < text.size() && out.size() < kMaxLoggedChars; ++taken) {
        // Where char is signed, a byte such as 0xE9 would be negative and index outside kHex; as
        // unsigned it gives "\xe9".
        const auto u = static_cast<unsigned char>(text[taken]);
        if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\') {
            out += text[taken];
            continue;
        }
        out += "\\x";
        out += kHex[u >> 4];
        out += kHex[u & 0x0F];
    }
    if (taken < text.size()) out += "...";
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

// Single quotes pass through, so the result fits element text and double-quoted attributes only.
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

// Both arguments go in as they stand; the caller escapes whatever is not already HTML.
std::string page(std::string_view title, std::string_view bodyHtml) {
    return "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head>\n<body>" + std::string(bodyHtml) + "</body></html>\n";
}

bool isPlacementPath(std::string_view path) {
    return path == kBannerPath || path == kInterstitialPath || path == kRewardedPath;
}

bool isPublicPath(std::string_view path) {
    return isPlacementPath(path) || path == kAddressTestPath || path == kFriendLinkPath;
}

// The match is exact, case and port included. A request without an Origin header never matches.
bool isAllowedOrigin(const ServerConfig& config, std::string_view origin) {
    return !origin.empty() &&
           std::find(config.allowedOrigins.begin(), config.allowedOrigins.end(), origin) != config.allowedOrigins.end();
}

// Lets a page of a listed origin read the reply; no credentials are ever allowed.
void allowOrigin(ServerReply& reply, const std::string& origin) {
    reply.headers.emplace_back("Access-Control-Allow-Origin", origin);
    // The header above echoes one origin, so a cache must keep the replies for different origins
    // apart.
    reply.headers.emplace_back("Vary", "Origin");
}

// A browser asks before it sends a form POST with its own fields; an origin not listed is refused here,
// so its page learns at once that it may not call.
ServerReply preflight(const ServerConfig& config, const ServerRequest& request) {
    if (!isAllowedOrigin(config, request.origin)) return {.status = 403};
    ServerReply reply{.status = 204};
    allowOrigin(reply, request.origin);
    reply.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST");
    reply.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
    // In seconds: a browser may reuse this answer for ten minutes, even if replaceConfig() drops
    // the origin meanwhile.
    reply.headers.emplace_back("Access-Control-Max-Age", "600");
    return reply;
}

ServerReply text(std::string body) { return {.status = 200, .contentType = kText, .body = std::move(body)}; }

ServerReply friendLink(const ServerConfig& config, const std::string& appId) {
    // The caller's id serves only as a lookup key. The redirect is built from configured values,
    // so request text never reaches the Location header.
    const auto app = config.apps.find(appId);
    if (app == config.apps.end())
        return {
            .status = 404, .contentType = kHtml, .body = page("Not found", "<p>There is no game with this link.</p>")};
    const std::string store = "https://" + config.storeHost + "/store/apps/details?id=" + app->second;
    return {.status = 302,
            .contentType = kHtml,
            .body = page("Vantoro", "<p><a href=\"" + htmlEscaped(store) + "\">Get the game</a></p>"),
            .location = store};
}

// A file that cannot be opened and an empty one both give an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return file ? text.str() : std::string();
}

// The pair is tried here, so a bad one is refused before listening, with a message.
TlsPem readTlsPair(const TlsFiles& files) {
    TlsPem pem{readFile(files.certFile), readFile(files.keyFile)};
    // These credentials serve the trial alone and are freed below; the daemon is given the PEM
    // text.
    gnutls_certificate_credentials_t credentials = nullptr;
    bool usable = gnutls_certificate_allocate_credentials(&credentials) == GNUTLS_E_SUCCESS;
    if (usable) {
        const gnutls_datum_t cert{reinterpret_cast<unsigned char*>(pem.cert.data()),
                                  static_cast<unsigned>(pem.cert.size())};
        const gnutls_datum_t key{reinterpret_cast<unsigned char*>(pem.key.data()),
                                 static_cast<unsigned>(pem.key.size())};
        // Success is the number of certificates read, so any value from zero up counts; a key that
        // does not match its certificate gives a negative code.
        usable = gnutls_certificate_set_x509_key_mem(credentials, &cert, &key, GNUTLS_X509_FMT_PEM) >= 0;
        gnutls_certificate_free_credentials(credentials);
    }
    if (!usable)
        throw ConfigError("the TLS certificate " + files.certFile + " or key " + files.keyFile +
                          " cannot be used: both must be readable PEM files that belong together");
    return pem;
}

}  // namespace

std::string orderReply(const std::vector<std::int32_t>& order) { return joined(order); }

// The tilde is written even for an empty order: no codes and mode 1 give "~1".
std::string interstitialReply(const std::vector<std::int32_t>& order, std::int32_t mode) {
    return joined(order) + "~" + std::to_string(mode);
}

std::string developerPage(const ServerConfig& config) {
    return "https://" + config.storeHost + "/store/apps/developer?id=" + config.developer;
}

ConfigServer::ConfigServer(ServerConfig config, LogSink log, std::optional<TlsFiles> tls, ServerLimits limits)
    : config_(std::make_shared<const ServerConfig>(std::move(config))), log_(std::move(log)), tls_(tls.has_value()) {
    std::array<unsigned char, 16> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw ConfigError("no random numbers for the log's device hash");
    // The length is passed because random bytes may include a NUL, which would end a C string
    // early.
    salt_.assign(reinterpret_cast<const char*>(salt.data()), salt.size());
    std::optional<TlsPem> pem;
    if (tls) pem = readTlsPair(*tls);
    // Made last, since the handler captures `this` and uses the configuration, sink and salt. It
    // is also the last member declared, so it is destroyed before them.
    daemon_ = std::make_unique<HttpDaemon>([this](const ServerRequest& request) { return answer(request); },
                                           std::move(limits), std::move(pem));
}

ConfigServer::~ConfigServer() = default;

std::optional<int> ConfigServer::bind(const std::string& host, int port) { return daemon_->bind(host, port); }

// Blocks the calling thread until stop(), and returns false at once when no socket is bound.
bool ConfigServer::serve() { return daemon_->serve(); }

// The request to stop is remembered, so a stop() that comes before serve() makes serve() end
// promptly instead of being lost.
void ConfigServer::stop() { daemon_->stop(); }

void ConfigServer::replaceConfig(ServerConfig config) {
    // The new object is complete before it is published; the old one is freed when the last
    // request holding it finishes.
    config_.store(std::make_shared<const ServerConfig>(std::move(config)));
}

std::string ConfigServer::deviceMark(std::string_view deviceId) const {
    if (deviceId.empty()) return "-";
    const std::string salted = salt_ + std::string(deviceId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    // A failed digest is logged as "?", never as the id itself.
    if (EVP_Digest(salted.data(), salted.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) return "?";
    // Six of the digest's 32 bytes give a mark of 12 hex digits.
    return hex(digest.data(), 6);
}

ServerReply ConfigServer::answer(const ServerRequest& request) const {
    ServerReply reply = handle(request);
    // The sink can be called from several serving threads at once and must allow for that. For
    // requests the library has already refused, the daemon calls in only for this line and drops
    // the reply.
    if (log_) log_(logLine(request, reply));
    return reply;
}

ServerReply ConfigServer::handle(const ServerRequest& request) const {
    // A refused request carries no origin or parameters, so it is answered before either is looked
    // at.
    if (request.refusal != 0) return {.status = request.refusal};
    // Loaded once per request, so the origin check and the reply agree even if the configuration
    // is swapped in between.
    const std::shared_ptr<const ServerConfig> config = config_.load();
    if (request.method == "OPTIONS" && isPublicPath(request.path)) return preflight(*config, request);
    ServerReply reply = route(*config, request);
    // An unlisted origin still gets its reply, but without this header the browser keeps it from
    // the page.
    if (isAllowedOrigin(*config, request.origin)) allowOrigin(reply, request.origin);
    return reply;
}

ServerReply ConfigServer::route(const ServerConfig& config, const ServerRequest& request) {
    const bool post = request.method == "POST";
    // HEAD is answered as GET; the library leaves the body out.
    const bool get = request.method == "GET" || request.method == "HEAD";
    if (post && request.path == kBannerPath) return text(orderReply(config.banner));
    if (post && request.path == kInterstitialPath)
        return text(interstitialReply(config.interstitial, config.interstitialMode));
    if (post && request.path == kRewardedPath) return text(orderReply(config.rewarded));
    if (get && request.path == kAddressTestPath) return text(developerPage(config));
    if (get && request.path == kFriendLinkPath) return friendLink(config, request.param("id"));
    // A known path asked with the wrong method also ends here: GET on the banner path gives 404,
    // not 405.
    return {.status = 404};
}

std::string ConfigServer::logLine(const ServerRequest& request, const ServerReply& reply) const {
    // The path only: a query or body may carry the device id.
    std::string line = request.method + " " + loggable(request.path) + " " + std::to_string(reply.status);
    if (isPlacementPath(request.path)) {
        line += " app=" + loggable(request.param("AppId"));
        line += " appver=" + loggable(request.param("appver"));
        // On the placement paths "id" is the device, so it is logged only as a mark; on the friend
        // link the same name holds the app, which is why the two branches stay apart.
        line += " device=" + deviceMark(request.param("id"));
        line += " reply=\"" + loggable(reply.body) + "\"";
    } else if (request.path == kFriendLinkPath) {
        line += " app=" + loggable(request.param("id"));
    }
    return line;
}

}  // namespace vantoro
