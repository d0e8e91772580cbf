/*
 * Opens libcurl with dlopen, fills a table of function pointers with dlsym and keeps one outcome
 * per library name. loadCurlLibrary() turns an empty name into the build's own and calls
 * openLibrary() only for a name it has not met. A table is handed out complete or not at all: one
 * unresolved function closes the library again.
 */
#include "platform/backends/curl/curl_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <optional>
#include <type_traits>

#include <spdlog/spdlog.h>

namespace vantoro {
namespace {

std::optional<CurlLibrary> unavailable(const std::string& fileName, const char* reason) {
    spdlog::warn("http: {} could not be loaded ({}); the game plays offline", fileName, reason);
    return std::nullopt;
}

std::optional<CurlLibrary> openLibrary(const std::string& fileName) {
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return unavailable(fileName, dlerror());
    CurlLibrary curl;
    std::string missing;
    // After the first missing function the later lookups do nothing, so the reason kept is that of
    // the first failure. It is copied into a string because the next dl call, dlclose() included,
    // may overwrite dlerror()'s text.
    const auto resolve = [&](auto& function, const char* name) {
        if (!missing.empty()) return;
        void* address = dlsym(handle, name);
        if (!address) {
            const char* reason = dlerror();
            missing = reason ? reason : name;
            return;
        }
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
    decltype(&curl_global_init) globalInit = nullptr;
    resolve(globalInit, "curl_global_init");
    resolve(curl.easyInit, "curl_easy_init");
    resolve(curl.easyCleanup, "curl_easy_cleanup");
    resolve(curl.easySetopt, "curl_easy_setopt");
    resolve(curl.easyGetinfo, "curl_easy_getinfo");
    resolve(curl.easyStrerror, "curl_easy_strerror");
    resolve(curl.multiInit, "curl_multi_init");
    resolve(curl.multiCleanup, "curl_multi_cleanup");
    resolve(curl.multiAddHandle, "curl_multi_add_handle");
    resolve(curl.multiRemoveHandle, "curl_multi_remove_handle");
    resolve(curl.multiPerform, "curl_multi_perform");
    resolve(curl.multiPoll, "curl_multi_poll");
    resolve(curl.multiInfoRead, "curl_multi_info_read");
    resolve(curl.multiStrerror, "curl_multi_strerror");
    if (!missing.empty()) {
        dlclose(handle);
        return unavailable(fileName, missing.c_str());
    }
    // Before the first easy handle, once per run. Should it fail, the first easy handle tries again.
    static_cast<void>(globalInit(CURL_GLOBAL_DEFAULT));
    return curl;
}

}  // namespace

const CurlLibrary* loadCurlLibrary(const std::string& fileName) {
    static std::mutex lock;
    // Never destroyed: a client may still be cleaning up its handles while the program's statics go.
    // VANTORO_CURL_LIBRARY is the build's: the SONAME of the libcurl CMake found.
    static auto* const tried = new std::map<std::string, std::optional<CurlLibrary>>;
    // Held while the library loads too, so a second thread asking for the same name waits instead
    // of finding an entry not yet filled in.
    const std::lock_guard guard(lock);
    const std::string name = fileName.empty() ? std::string(VANTORO_CURL_LIBRARY) : fileName;
    auto [entry, fresh] = tried->try_emplace(name);
    if (fresh) entry->second = openLibrary(name);
    // A failure stays in the map as an empty optional. Map nodes do not move, so the pointer stays
    // good as other names are added.
    return entry->second ? &*entry->second : nullptr;
}

}  // namespace vantoro
