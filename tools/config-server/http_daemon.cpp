#include "http_daemon.h"

#include <microhttpd.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <gnutls/gnutls.h>
#include <linux/tcp.h>

namespace vantoro {
namespace {

constexpr unsigned kMaxThreads = 16;
constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

struct PendingRequest {
    std::string rawUrl;  // as the request line gave it, before the library unescaped it
    bool headSeen = false;
    std::string body;
    bool tooLarge = false;
    int refusal = 0;
};

// Counts the cores this process may run on, not those of the machine: pinned to 2 of 64, it gets 2
// threads. If the mask cannot be read, one thread serves.
unsigned threadCount() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
    return std::clamp(static_cast<unsigned>(CPU_COUNT(&cores)), 1U, kMaxThreads);
}

std::string header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

MHD_Result keepArgument(void* target, MHD_ValueKind, const char* key, const char* value) {
    static_cast<ServerRequest*>(target)->params.emplace_back(key, value ? value : "");
    return MHD_YES;
}

std::string unescaped(std::string text) {
    // Plus signs go first, since decoding may produce real ones: "a+b%2Bc" becomes "a b+c". In the
    // other order that plus would be lost.
    std::replace(text.begin(), text.end(), '+', ' ');
    // The library decodes in place and returns the new length, which is never greater, so the
    // string is cut to it.
    text.resize(MHD_http_unescape(text.data()));
    return text;
}

void addFormFields(ServerRequest& request, std::string_view body) {
    while (!body.empty()) {
        // Without a further '&' the end is the size of the body, which also keeps `end + 1` from
        // overflowing. For "a=1&b" the first round takes "a=1" and drops 4 characters; the second
        // takes "b" and leaves nothing.
        const auto end = std::min(body.find('&'), body.size());
        const std::string_view field = body.substr(0, end);
        body.remove_prefix(std::min(end + 1, body.size()));
        if (field.empty()) continue;
        // Split at the first '=' and before decoding, so "k=a=b" gives the value "a=b" and an
        // encoded separator stays inside its value. A field without '=' gets an empty value.
        const auto equals = std::min(field.find('='), field.size());
        const std::string_view value = equals < field.size() ? field.substr(equals + 1) : std::string_view();
        request.params.emplace_back(unescaped(std::string(field.substr(0, equals))), unescaped(std::string(value)));
    }
}

ServerRequest requestOf(MHD_Connection* connection, const char* url, const char* method,
                        const PendingRequest& pending) {
    ServerRequest request{
        .method = method, .path = url, .refusal = pending.refusal ? pending.refusal : (pending.tooLarge ? 413 : 0)};
    if (request.refusal) return request;
    request.origin = header(connection, MHD_HTTP_HEADER_ORIGIN);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, keepArgument, &request);
    const bool bodyless = request.method == "GET" || request.method == "HEAD";
    if (!bodyless && header(connection, MHD_HTTP_HEADER_CONTENT_TYPE).starts_with(kFormType))
        addFormFields(request, pending.body);
    return request;
}

bool isTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c != '\0' && isTokenChar(c); });
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool equalsCaseless(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// What the head's fields say about how the request is framed, gathered in one pass.
struct HeadFields {
    bool malformedName = false;
    int hosts = 0;
    std::vector<std::string> lengths;
    int transferEncodings = 0;
    bool chunkedOnly = true;
};

MHD_Result noteField(void* target, MHD_ValueKind, const char* name, const char* value) {
    auto& fields = *static_cast<HeadFields*>(target);
    const std::string_view key = name ? name : "";
    const std::string_view text = value ? value : "";
    // A space before the colon ("Content-Length : 5") leaves it in the name; a proxy may read the field
    // as Content-Length where the library reads it as another name.
    if (!isToken(key)) fields.malformedName = true;
    if (equalsCaseless(key, MHD_HTTP_HEADER_HOST)) ++fields.hosts;
    if (equalsCaseless(key, MHD_HTTP_HEADER_CONTENT_LENGTH)) fields.lengths.emplace_back(text);
    if (equalsCaseless(key, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
        ++fields.transferEncodings;
        fields.chunkedOnly = fields.chunkedOnly && equalsCaseless(text, "chunked");
    }
    return MHD_YES;
}

// The library hands the path over as a C string, so a raw NUL byte cuts it short; the version follows the
// path in the same request line, so a gap wider than the path means bytes hidden behind a NUL.
bool pathCutByNul(const char* url, const char* version, std::size_t rawLength) {
    constexpr std::uintptr_t kLongestLine = 1 << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(url);
    const auto end = reinterpret_cast<std::uintptr_t>(version);
    return end > start && end - start < kLongestLine && end - start - 1 > rawLength;
}

// 400 for what a proxy in front could read another way than the library does, so that no request is
// served as one thing and passed on as another; 0 for a sound head.
int malformation(MHD_Connection* connection, const char* url, const char* version, const PendingRequest& pending) {
    if (pending.rawUrl.find("%00") != std::string::npos || pathCutByNul(url, version, pending.rawUrl.size()))
        return 400;
    HeadFields fields;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, noteField, &fields);
    if (fields.malformedName || fields.hosts > 1) return 400;
    // Every HTTP/1.x after 1.0 is read as 1.1, which needs a Host.
    const std::string_view http(version);
    if (fields.hosts == 0 && http.starts_with("HTTP/1.") && http != MHD_HTTP_VERSION_1_0) return 400;
    if (fields.transferEncodings > 0 &&
        (!fields.lengths.empty() || fields.transferEncodings > 1 || !fields.chunkedOnly))
        return 400;
    for (const auto& length : fields.lengths)
        if (!isDigits(length) || length != fields.lengths.front()) return 400;
    return 0;
}

bool declaresTooLarge(MHD_Connection* connection) {
    const std::string length = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    return !length.empty() && (length.size() > 19 || std::strtoull(length.c_str(), nullptr, 10) > kMaxBodyBytes);
}

MHD_Result send(MHD_Connection* connection, const ServerReply& reply, bool close) {
    MHD_Response* response =
        MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    if (!reply.contentType.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
    if (!reply.location.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, reply.location.c_str());
    for (const auto& [name, value] : reply.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
    if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return queued;
}

struct TrafficCount {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
};

// What the server keeps of one connection, for its life.
struct OpenConnection {
    ReadDeadlines::Slot* slot = nullptr;
    bool requestLineSeen = false;
};

OpenConnection* openConnectionOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<OpenConnection*>(info->socket_context) : nullptr;
}

ReadDeadlines::Slot* slotOf(MHD_Connection* connection) {
    const OpenConnection* open = openConnectionOf(connection);
    return open ? open->slot : nullptr;
}

TrafficCount trafficOf(int fd) {
    tcp_info info{};
    socklen_t size = sizeof(info);
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return {};
    return {info.tcpi_bytes_received, info.tcpi_bytes_sent + info.tcpi_notsent_bytes};
}

// Bytes came that made no request line, and nothing went back: the library refuses what it can answer
// with a message of its own. The peer's closing FIN counts as a byte received. Where the socket gives no
// byte counts (an emulator may pass on only the start of TCP_INFO), they read zero and nothing is told.
bool unreadBytes(const TrafficCount& count) { return count.received > 1 && count.sent == 0; }

// The status of an error reply the library sends by itself ("... HTTP response code is 414 ..."),
// kUnreadable for a failed TLS handshake, or 0.
int statusOfLibraryRefusal(const char* message) {
    static constexpr std::string_view kMarker = "HTTP response code is ";
    if (const char* at = std::strstr(message, kMarker.data())) return std::atoi(at + kMarker.size());
    return std::strstr(message, "handshake") ? kUnreadable : 0;
}

// The library answers a Content-Length it cannot read with an error reply whose head it sends twice
// (libmicrohttpd before 1.0), and calls nothing of the server's on the way but its logger. So each serving
// thread keeps its connections whose request line has come and whose head has not come through; when the
// logger tells of a bad Content-Length, the one among them whose head is complete is the one at hand (a
// thread works on one connection at a time), and the server answers it with one 400 of its own and shuts
// the socket for writing, so the library's reply never goes out.
thread_local std::vector<MHD_Connection*> headsInHand;

void headThrough(MHD_Connection* connection) { std::erase(headsInHand, connection); }

// The library's next refusal message tells of the reply the server has just sent in its place.
thread_local bool refusalAnswered = false;

bool tellsOfABadLength(const char* message) {
    return std::strstr(message, "Content-Length") != nullptr &&
           (std::strstr(message, "Failed to parse") != nullptr || std::strstr(message, "Too large value") != nullptr);
}

// The head is complete but not yet through: the state in which the library reads its Content-Length.
bool headJustReceived(MHD_Connection* connection) {
    return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE) != nullptr;
}

bool sendWhole(MHD_Connection* connection, bool tls, std::string_view bytes) {
    if (tls) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_GNUTLS_SESSION);
        return info != nullptr && gnutls_record_send(static_cast<gnutls_session_t>(info->tls_session), bytes.data(),
                                                     bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    return info != nullptr && ::send(info->connect_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                                  static_cast<ssize_t>(bytes.size());
}

bool answerBadLength(MHD_Connection* connection, bool tls) {
    static constexpr std::string_view kReply =
        "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    if (!sendWhole(connection, tls, kReply)) return false;
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    return info != nullptr && ::shutdown(info->connect_fd, SHUT_WR) == 0;
}

}  // namespace

unsigned connectionCapacity(std::uint64_t fileLimit) {
    if (fileLimit == RLIM_INFINITY) return kMaxConnections;
    const std::uint64_t spare = std::min<std::uint64_t>(kSpareDescriptors, fileLimit / 2);
    return static_cast<unsigned>(std::clamp<std::uint64_t>(fileLimit - spare, 1, kMaxConnections));
}

struct HttpDaemon::Glue {
    static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method,
                                const char* version, const char* data, size_t* size, void** context) {
        // Nothing may unwind into the library's C frames; the connection is dropped instead.
        try {
            return step(*static_cast<HttpDaemon*>(cls), connection, url, method, version, data, size, context);
        } catch (...) {
            return MHD_NO;
        }
    }

    static MHD_Result step(HttpDaemon& daemon, MHD_Connection* connection, const char* url, const char* method,
                           const char* version, const char* data, size_t* size, void** context) {
        if (*context == nullptr) return MHD_NO;
        auto& pending = *static_cast<PendingRequest*>(*context);
        auto* slot = slotOf(connection);
        if (!pending.headSeen) {
            pending.headSeen = true;
            headThrough(connection);
            pending.refusal = malformation(connection, url, version, pending);
            pending.tooLarge = pending.refusal == 0 && declaresTooLarge(connection);
            if (slot) daemon.deadlines_.headComplete(slot);
            if (pending.refusal == 0 && !pending.tooLarge) return MHD_YES;
            // Refused before the body is read, and the connection closed after the reply, since what
            // follows the head cannot be trusted to be the next request.
            if (slot) daemon.deadlines_.bodyComplete(slot);
            return send(connection, daemon.handler_(requestOf(connection, url, method, pending)), true);
        }
        if (*size > 0) {
            pending.tooLarge = pending.tooLarge || pending.body.size() + *size > kMaxBodyBytes;
            if (!pending.tooLarge) pending.body.append(data, *size);
            *size = 0;
            return MHD_YES;
        }
        if (slot) daemon.deadlines_.bodyComplete(slot);
        return send(connection, daemon.handler_(requestOf(connection, url, method, pending)), pending.tooLarge);
    }

    // Before the library unescapes the path, so that an encoded NUL is still to be seen.
    static void* onRequestLine(void*, const char* uri, MHD_Connection* connection) {
        if (auto* open = openConnectionOf(connection)) open->requestLineSeen = true;
        headsInHand.push_back(connection);
        // Freed when the library reports the request completed.
        return new PendingRequest{.rawUrl = uri ? uri : ""};
    }

    static void onCompleted(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
        headThrough(connection);
        delete static_cast<PendingRequest*>(*context);
        *context = nullptr;
        if (auto* slot = slotOf(connection)) static_cast<HttpDaemon*>(cls)->deadlines_.replied(slot);
    }

    static void onConnection(void* cls, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode code) {
        auto& daemon = *static_cast<HttpDaemon*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            if (info) *socketContext = new OpenConnection{.slot = daemon.deadlines_.opened(info->connect_fd)};
            return;
        }
        headThrough(connection);
        auto* open = static_cast<OpenConnection*>(*socketContext);
        *socketContext = nullptr;
        if (open == nullptr) return;
        // A connection whose bytes never made a request line (a TLS hello on the plain port, say) leaves
        // a line too. Over TLS the library tells of a failed handshake itself.
        if (!daemon.tls_ && !open->requestLineSeen && unreadBytes(trafficOf(open->slot->fd)))
            (void)daemon.handler_(ServerRequest{.method = "-", .path = "-", .refusal = kUnreadable});
        daemon.deadlines_.closed(open->slot);
        delete open;
    }

    // The library's own messages; those that tell of a request it refused by itself become a log line,
    // so every refused request leaves one.
    static void onLibraryMessage(void* cls, const char* format, va_list arguments) {
        try {
            std::array<char, 512> message{};
            std::vsnprintf(message.data(), message.size(), format, arguments);
            auto& daemon = *static_cast<HttpDaemon*>(cls);
            const auto inHand = std::find_if(headsInHand.begin(), headsInHand.end(), headJustReceived);
            if (tellsOfABadLength(message.data()) && inHand != headsInHand.end() &&
                answerBadLength(*inHand, daemon.tls_.has_value())) {
                headsInHand.erase(inHand);
                refusalAnswered = true;
                (void)daemon.handler_(ServerRequest{.method = "-", .path = "-", .refusal = 400});
                return;
            }
            const int status = statusOfLibraryRefusal(message.data());
            if (status == 0) return;
            if (std::exchange(refusalAnswered, false)) return;
            (void)daemon.handler_(ServerRequest{.method = "-", .path = "-", .refusal = status});
        } catch (...) {
            // A line lost is better than an exception through the library's C frames.
        }
    }
};

std::string ServerRequest::param(std::string_view name) const {
    for (const auto& [key, value] : params)
        if (key == name) return value;
    return {};
}

HttpDaemon::HttpDaemon(Handler handler, ServerLimits limits, std::optional<TlsPem> tls)
    : handler_(std::move(handler)),
      limits_(std::move(limits)),
      tls_(std::move(tls)),
      deadlines_({limits_.headDeadline, limits_.bodyDeadline}, limits_.clock) {}

HttpDaemon::~HttpDaemon() = default;

std::optional<int> HttpDaemon::bind(const std::string& host, int port) {
    // A socket from an earlier call is replaced; if opening fails, none is left and serve()
    // returns false.
    socket_ = ListenSocket::open(host, port);
    return socket_ ? std::optional(socket_->port()) : std::nullopt;
}

MHD_Daemon* HttpDaemon::start() {
    // The logger first, so that the library's own logger never speaks.
    std::vector<MHD_OptionItem> options{
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&Glue::onLibraryMessage), this},
        {MHD_OPTION_LISTEN_SOCKET, socket_->fd(), nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, threadCount(), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, limits_.maxConnections, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.connectionsPerAddress, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits_.idleTimeout.count()), nullptr},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Glue::onRequestLine), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Glue::onCompleted), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Glue::onConnection), this},
    };
    if (tls_) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, tls_->cert.data()});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, tls_->key.data()});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG;
    if (tls_) flags |= MHD_USE_TLS;
    return MHD_start_daemon(flags, 0, nullptr, nullptr, &Glue::onRequest, this, MHD_OPTION_ARRAY, options.data(),
                            MHD_OPTION_END);
}

bool HttpDaemon::serve() {
    if (!socket_) return false;
    // Started before the library, so that a sweeper is running when the first connection is
    // accepted.
    deadlines_.startSweeping();
    MHD_Daemon* daemon = start();
    if (daemon == nullptr) {
        deadlines_.stopSweeping();
        return false;
    }
    // The library closes the socket when it stops.
    (void)socket_->release();
    {
        std::unique_lock guard(lock_);
        // The flag is tested before sleeping, so a stop() that came before serve() still counts.
        // Nothing clears it, so an object serves only once.
        stopped_.wait(guard, [this] { return stopping_; });
    }
    // The library stops first, because its callbacks may use the deadline table until this call
    // returns.
    MHD_stop_daemon(daemon);
    deadlines_.stopSweeping();
    // The descriptor was given up above, so this closes nothing; it makes a later serve() return
    // false.
    socket_.reset();
    return true;
}

void HttpDaemon::stop() {
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    stopped_.notify_all();
}

}  // namespace vantoro
