/*
 * Connects the HTTP library's callbacks to one handler that maps a request to a reply. serve()
 * starts the library's threads on the bound socket and sleeps until stop() sets a flag. For a
 * request, onRequest is called with the head alone, then with pieces of the body, and last with a
 * size of zero, which is normally when the handler runs; onCompleted frees the state kept between
 * those calls. The callbacks also keep the connection's slot in the deadline table up to date. The
 * handler runs on several threads at once and must allow for that.
 */
#include "http_daemon.h"

#include <microhttpd.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

namespace vantoro {
namespace {

constexpr unsigned kMaxThreads = 16;
constexpr unsigned kMaxConnections = 10'000;
constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

struct PendingRequest {
    std::string body;
    bool tooLarge = false;
};

// Counts the cores this process may run on, not those of the machine: pinned to 2 of 64, it gets 2
// threads. If the mask cannot be read, one thread serves.
unsigned threadCount() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
    return std::clamp(static_cast<unsigned>(CPU_COUNT(&cores)), 1U, kMaxThreads);
}

// Below the descriptor limit, so that accepting fails before anything else does.
unsigned connectionLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return kMaxConnections;
    // A limit of 1024 leaves 960 connections. The type is unsigned, so a limit of 64 or less must
    // take the other branch, or the subtraction would wrap round to a huge number.
    const auto spare = files.rlim_cur > 64 ? files.rlim_cur - 64 : 1;
    return static_cast<unsigned>(std::min<rlim_t>(spare, kMaxConnections));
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
    ServerRequest request{method, url, {}, pending.tooLarge};
    // The query comes first, so param() prefers its value to a form field of the same name.
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, keepArgument, &request);
    const bool bodyless = request.method == "GET" || request.method == "HEAD";
    if (!bodyless && header(connection, MHD_HTTP_HEADER_CONTENT_TYPE).starts_with(kFormType))
        addFormFields(request, pending.body);
    return request;
}

bool declaresTooLarge(MHD_Connection* connection) {
    const std::string length = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    // A number too big for the type is read as the largest one and so counts as too large. A body
    // sent without a length passes here and is measured in step() as it arrives.
    return !length.empty() && std::strtoull(length.c_str(), nullptr, 10) > kMaxBodyBytes;
}

MHD_Result send(MHD_Connection* connection, const ServerReply& reply) {
    MHD_Response* response =
        MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) return MHD_NO;
    if (!reply.contentType.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
    if (!reply.location.empty()) MHD_add_response_header(response, MHD_HTTP_HEADER_LOCATION, reply.location.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    // Gives up this function's own reference, whether or not queuing worked; a queued response
    // holds another until it is sent.
    MHD_destroy_response(response);
    return queued;
}

HeadDeadlines::Slot* slotOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<HeadDeadlines::Slot*>(info->socket_context) : nullptr;
}

}  // namespace

struct HttpDaemon::Glue {
    static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                                const char* data, size_t* size, void** context) {
        // Nothing may unwind into the library's C frames; the connection is dropped instead.
        try {
            return step(*static_cast<HttpDaemon*>(cls), connection, url, method, data, size, context);
        } catch (...) {
            return MHD_NO;
        }
    }

    static MHD_Result step(HttpDaemon& daemon, MHD_Connection* connection, const char* url, const char* method,
                           const char* data, size_t* size, void** context) {
        if (*context == nullptr) {
            // Freed when the library reports the request completed.
            auto* pending = new PendingRequest{.tooLarge = declaresTooLarge(connection)};
            *context = pending;
            // From here the deadline is off, so a slow body is bound only by the idle time-out.
            if (auto* slot = slotOf(connection)) daemon.deadlines_.headComplete(slot);
            // Refused before the body is read; the library then closes the connection.
            if (pending->tooLarge)
                return send(connection, daemon.handler_(requestOf(connection, url, method, *pending)));
            return MHD_YES;
        }
        auto& pending = *static_cast<PendingRequest*>(*context);
        if (*size > 0) {
            // Once set, the flag stays and nothing more is kept. With 16,000 bytes held, a piece
            // of 400 makes 16,400, over the 16,384 allowed, and is dropped. Pieces are still
            // consumed, so the reply waits for the end of the body.
            pending.tooLarge = pending.tooLarge || pending.body.size() + *size > kMaxBodyBytes;
            if (!pending.tooLarge) pending.body.append(data, *size);
            *size = 0;
            return MHD_YES;
        }
        return send(connection, daemon.handler_(requestOf(connection, url, method, pending)));
    }

    static void onCompleted(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
        delete static_cast<PendingRequest*>(*context);
        *context = nullptr;
        // Starts the time allowed for the next head on this connection.
        if (auto* slot = slotOf(connection)) static_cast<HttpDaemon*>(cls)->deadlines_.replied(slot);
    }

    static void onConnection(void* cls, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode code) {
        auto& deadlines = static_cast<HttpDaemon*>(cls)->deadlines_;
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            if (info) *socketContext = deadlines.opened(info->connect_fd);
            return;
        }
        if (*socketContext) deadlines.closed(static_cast<HeadDeadlines::Slot*>(*socketContext));
        *socketContext = nullptr;
    }
};

std::string ServerRequest::param(std::string_view name) const {
    for (const auto& [key, value] : params)
        if (key == name) return value;
    return {};
}

// The deadlines are built from `limits_`, so that field must stay declared before them: members
// are initialised in order of declaration.
HttpDaemon::HttpDaemon(Handler handler, ServerLimits limits, std::optional<TlsPem> tls)
    : handler_(std::move(handler)),
      limits_(std::move(limits)),
      tls_(std::move(tls)),
      deadlines_(limits_.headDeadline, limits_.clock) {}

HttpDaemon::~HttpDaemon() = default;

std::optional<int> HttpDaemon::bind(const std::string& host, int port) {
    // A socket from an earlier call is replaced; if opening fails, none is left and serve()
    // returns false.
    socket_ = ListenSocket::open(host, port);
    return socket_ ? std::optional(socket_->port()) : std::nullopt;
}

MHD_Daemon* HttpDaemon::start() {
    std::vector<MHD_OptionItem> options{
        {MHD_OPTION_LISTEN_SOCKET, socket_->fd(), nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, threadCount(), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, connectionLimit(), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits_.connectionsPerAddress, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits_.idleTimeout.count()), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Glue::onCompleted), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Glue::onConnection), this},
    };
    if (tls_) {
        // The library reads the PEM text as C strings, and the pointers lead into `tls_`, which
        // lives as long as this object.
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, tls_->cert.data()});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, tls_->key.data()});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL;
    if (tls_) flags |= MHD_USE_TLS;
    // The port is 0 because the socket passed among the options is already bound.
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
