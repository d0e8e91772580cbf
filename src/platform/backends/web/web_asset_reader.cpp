/*
 * Reads an asset from the packaged folder, or from the site when its path is on the fetched list.
 * A site read goes in two steps: the script makes the request, keeps the body and returns its
 * size, then the C++ side makes a string of that size and has the body copied in. Both steps must
 * run on one thread with no other fetch between them, as the body waits in that thread's Module. A
 * failed fetch gives no value and puts the reason in the error text.
 */
#include "platform/backends/web/web_asset_reader.h"

#include <algorithm>

#include <emscripten/em_js.h>
#include <emscripten/threading.h>

namespace vantoro {

namespace {

// What vantoro_fetch_asset answers besides a size.
constexpr int kNoRequests = -1;
// The script below returns these codes as bare numbers, so the two must change together. Being
// negative, they can't be mistaken for a size, and 0 is left to mean an empty file.
constexpr int kNetworkError = -2;
constexpr int kBadStatus = -3;
constexpr int kTooLarge = -4;

// clang-format off
// A synchronous GET of `url` (a worker may wait on one; a stalled site fails it after 30 s): the body's size,
// kept in the calling worker until vantoro_take_fetched_asset copies it out, or one of the codes above, with
// the answer's status in `status`.
EM_JS(int, vantoro_fetch_asset, (const char* url, double maxBytes, int* status), {
    if (typeof XMLHttpRequest === "undefined") return -1;
    const request = new XMLHttpRequest();
    request.open("GET", UTF8ToString(url), false);
    request.responseType = "arraybuffer";
    request.timeout = 30000;
    try {
        request.send();
    } catch (e) {
        // A synchronous send throws when the network fails or the timeout passes; caught here, it
        // becomes a code and the status stays at the caller's 0.
        return -2;
    }
    HEAP32[status >> 2] = request.status;
    if (request.status !== 200) return request.status === 0 ? -2 : -3;
    const body = request.response;
    if (!body) return -2;
    if (body.byteLength > maxBytes) return -4;
    Module["vantoroFetchedAsset"] = body;
    return body.byteLength;
});

// The memory at `into` must have room for the whole body. Dropping the reference afterwards lets
// the worker free it.
EM_JS(void, vantoro_take_fetched_asset, (char* into), {
    HEAPU8.set(new Uint8Array(Module["vantoroFetchedAsset"]), into);
    delete Module["vantoroFetchedAsset"];
});
// clang-format on

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string encodedUrlPath(std::string_view relativePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : relativePath) {
        if (isUnreserved(c) || c == '/') {
            encoded += c;
            continue;
        }
        // A plain char may be negative, and its shifted value would then index before the digits.
        // A space (0x20) becomes "%20", and the two UTF-8 bytes of "é" become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        encoded += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
    return encoded;
}

WebAssetReader::WebAssetReader(std::string packagedDir, std::vector<std::string> fetched, std::string siteFolder)
    : packaged_(std::move(packagedDir)), fetched_(std::move(fetched)), siteFolder_(std::move(siteFolder)) {}

// The match is exact, so a path spelled another way goes to the packaged files.
bool WebAssetReader::isFetched(std::string_view relativePath) const {
    return std::find(fetched_.begin(), fetched_.end(), relativePath) != fetched_.end();
}

std::optional<std::string> WebAssetReader::read(std::string_view relativePath, std::string& error) const {
    if (!isFetched(relativePath)) return packaged_.read(relativePath, error);
    if (!isAssetPath(relativePath)) {
        error = "the path leaves the assets";
        return std::nullopt;
    }
    if (emscripten_is_main_browser_thread()) {
        error = "fetched only from a job: waiting for it on the page's main thread would freeze the page";
        return std::nullopt;
    }
    return fetch(relativePath, error);
}

std::optional<std::string> WebAssetReader::fetch(std::string_view relativePath, std::string& error) const {
    int status = 0;
    const int size =
        vantoro_fetch_asset(location(relativePath).c_str(), static_cast<double>(kMaxFetchedBytes), &status);
    switch (size) {
        case kNoRequests: error = "this thread has no web requests"; return std::nullopt;
        case kNetworkError: error = "the request failed"; return std::nullopt;
        case kBadStatus: error = "the site answered " + std::to_string(status); return std::nullopt;
        case kTooLarge:
            error = "the answer is larger than " + std::to_string(kMaxFetchedBytes >> 20) + " MiB";
            return std::nullopt;
        default: break;
    }
    // A size of 0 is a success too and gives an empty string, not a missing value.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    vantoro_take_fetched_asset(bytes.data());
    return bytes;
}

std::string WebAssetReader::location(std::string_view relativePath) const {
    if (!isFetched(relativePath)) return packaged_.location(relativePath);
    return siteFolder_ + "/" + encodedUrlPath(relativePath);
}

}  // namespace vantoro
