#include "platform/backends/curl/curl_http_client.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include "platform/backends/curl/curl_library.h"
#include "platform/http/form_encoding.h"

namespace vantoro {
namespace {

// What a request fails with when libcurl cannot be loaded: the same as in a run without network.
constexpr std::string_view kOffline = "the network is not reachable";

struct EasyDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};
struct MultiDeleter {
    const CurlLibrary* curl = nullptr;
    void operator()(CURLM* multi) const { curl->multiCleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

struct Transfer {
    std::weak_ptr<HttpCall> call;
    EasyHandle easy;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // anything but `bytes` ends the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// The hosts that a proxy named in the environment never carries a request to: the form holds the device
// id, and a loopback server is this machine itself. The player's own list still holds.
std::string hostsWithoutProxy() {
    constexpr std::string_view kLoopback = "localhost,127.0.0.0/8,::1";
    const char* own = std::getenv("no_proxy");
    if (!own) own = std::getenv("NO_PROXY");
    if (!own || !*own) return std::string(kLoopback);
    // libcurl reads "*" as every host only when it stands alone.
    if (std::string_view(own) == "*") return own;
    return std::string(own) + "," + std::string(kLoopback);
}

// Sets the options one after another and keeps the first failure.
class OptionSetter {
public:
    OptionSetter(const CurlLibrary& curl, CURL* easy) : curl_(curl), easy_(easy) {}

    template <class T>
    void operator()(CURLoption option, T value) {
        if (code_ == CURLE_OK) code_ = curl_.easySetopt(easy_, option, value);
    }
    [[nodiscard]] CURLcode code() const { return code_; }

private:
    const CurlLibrary& curl_;
    CURL* easy_;
    CURLcode code_ = CURLE_OK;
};

CURLcode configure(const CurlLibrary& curl, Transfer& transfer, const HttpRequest& request,
                   const CurlHttpOptions& options) {
    OptionSetter set(curl, transfer.easy.get());
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    set(CURLOPT_ERRORBUFFER, transfer.error);
    set(CURLOPT_WRITEFUNCTION, &receive);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    // No signals: libcurl would otherwise raise SIGALRM for DNS time-outs inside the game's process.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // The form carries the device id; a redirect may never downgrade it to plain text.
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!options.caFile.empty()) set(CURLOPT_CAINFO, options.caFile.c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Refuses a declared length over the bound before any of it arrives; `receive` catches the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxReplyBytes));
    set(CURLOPT_USERAGENT, options.userAgent.c_str());
    set(CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    // A name lookup that never answers would otherwise hold the removal of its transfer, and so the
    // player's quit, until the system's resolver gives up. A libcurl without the option waits as before.
    static_cast<void>(curl.easySetopt(transfer.easy.get(), CURLOPT_QUICK_EXIT, 1L));
    if (request.method == HttpMethod::Post) {
        const std::string body = encodeForm(request.form);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    return set.code();
}

HttpResult resultOf(const CurlLibrary& curl, Transfer& transfer, CURLcode code) {
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return HttpResult::failure("the reply is larger than " + std::to_string(transfer.maxBytes) + " bytes");
    if (code != CURLE_OK) return HttpResult::failure(transfer.error[0] ? transfer.error : curl.easyStrerror(code));
    long status = 0;
    curl.easyGetinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return HttpResult::errorStatus(static_cast<int>(status), std::move(transfer.body));
    return HttpResult::ok(std::move(transfer.body), static_cast<int>(status));
}

}  // namespace

struct CurlHttpClient::State {
    CurlHttpOptions options;
    // libcurl and its TLS library are loaded and set up at the first request, not at start-up: a run that
    // never goes online pays neither the time nor the memory.
    bool setUp = false;
    const CurlLibrary* curl = nullptr;  // null once set up: libcurl could not be loaded
    MultiHandle multi;
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Requests that could not be started; they fail at the next poll, never inside send().
    std::vector<std::pair<std::weak_ptr<HttpCall>, std::string>> refused;

    void remove(const Transfer* transfer) {
        const auto it =
            std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t.get() == transfer; });
        if (it == transfers.end()) return;
        curl->multiRemoveHandle(multi.get(), (*it)->easy.get());
        transfers.erase(it);
    }

    void setUpOnce() {
        if (setUp) return;
        setUp = true;
        curl = loadCurlLibrary(options.curlLibrary);
        if (!curl) return;
        multi = MultiHandle(curl->multiInit(), MultiDeleter{curl});
        if (!multi) spdlog::error("http: libcurl could not be set up; every request will fail");
    }

    void failRefused() {
        for (auto& [weak, problem] : refused)
            if (const auto call = weak.lock()) call->complete(HttpResult::failure(problem));
        refused.clear();
    }

    void dropAbandoned() {
        std::erase_if(transfers, [&](const auto& t) {
            if (!t->call.expired()) return false;
            curl->multiRemoveHandle(multi.get(), t->easy.get());
            return true;
        });
    }

    void failAll(const std::string& error) {
        failRefused();
        for (auto& t : transfers) {
            if (const auto call = t->call.lock()) call->complete(HttpResult::failure(error));
            curl->multiRemoveHandle(multi.get(), t->easy.get());
        }
        transfers.clear();
    }
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
}

CurlHttpClient::~CurlHttpClient() { state_->failAll("the HTTP client was shut down"); }

std::size_t CurlHttpClient::inFlight() const { return state_->transfers.size() + state_->refused.size(); }

std::shared_ptr<HttpCall> CurlHttpClient::send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>(std::move(request));
    State& s = *state_;
    s.setUpOnce();
    if (!s.curl) {
        s.refused.emplace_back(call, kOffline);
        return call;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->call = call;
    transfer->maxBytes = s.options.maxReplyBytes;
    transfer->easy = EasyHandle(s.curl->easyInit(), EasyDeleter{s.curl});
    if (!s.multi || !transfer->easy) {
        s.refused.emplace_back(call, "libcurl could not be set up");
        return call;
    }
    if (const CURLcode code = configure(*s.curl, *transfer, call->request(), s.options); code != CURLE_OK) {
        s.refused.emplace_back(call, s.curl->easyStrerror(code));
        return call;
    }
    if (const CURLMcode code = s.curl->multiAddHandle(s.multi.get(), transfer->easy.get()); code != CURLM_OK) {
        s.refused.emplace_back(call, s.curl->multiStrerror(code));
        return call;
    }
    s.transfers.push_back(std::move(transfer));
    return call;
}

void CurlHttpClient::finishInFlight() {
    // libcurl wakes the wait for its own time-outs as well as for the sockets, so this slice only bounds a
    // single wait, never the request.
    constexpr int kWaitSliceMs = 1000;
    State& s = *state_;
    poll();
    while (!s.transfers.empty()) {
        static_cast<void>(s.curl->multiPoll(s.multi.get(), nullptr, 0, kWaitSliceMs, nullptr));
        poll();
    }
}

bool CurlHttpClient::waitForReply(double seconds) {
    State& s = *state_;
    if (!s.refused.empty()) return true;
    if (s.transfers.empty() || !s.multi) return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        static_cast<void>(s.curl->multiPoll(s.multi.get(), nullptr, 0, static_cast<int>(left), nullptr));
        // Moving the transfers on here is what poll() would do first; a finished one is left for it to read.
        int running = 0;
        if (s.curl->multiPerform(s.multi.get(), &running) != CURLM_OK) return true;
        if (static_cast<std::size_t>(running) < s.transfers.size()) return true;
    }
}

void CurlHttpClient::poll() {
    State& s = *state_;
    s.failRefused();
    s.dropAbandoned();
    if (s.transfers.empty()) return;

    int running = 0;
    if (const CURLMcode code = s.curl->multiPerform(s.multi.get(), &running); code != CURLM_OK) {
        s.failAll(s.curl->multiStrerror(code));
        return;
    }
    int queued = 0;
    while (CURLMsg* message = s.curl->multiInfoRead(s.multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        s.curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* transfer = reinterpret_cast<Transfer*>(owner);
        const CURLcode code = message->data.result;
        if (const auto call = transfer->call.lock()) call->complete(resultOf(*s.curl, *transfer, code));
        s.remove(transfer);
    }
}

}  // namespace vantoro
