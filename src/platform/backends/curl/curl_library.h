// libcurl opened at run time instead of linked: the game starts without it and the TLS stack it brings,
// and pays for both at its first request. Only the functions the HTTP client calls are resolved; curl's
// own header still gives their types and constants.
#pragma once

#include <string>

#include <curl/curl.h>

namespace vantoro {

struct CurlLibrary {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_strerror) multiStrerror = nullptr;
};

// The library of that file name (empty: the one the build was made against), opened, resolved and
// globally initialised at the first call for the name; every later call gives the same answer without
// trying again. Null when it cannot be opened or lacks a function, which one warning says. Thread-safe;
// the library stays loaded for the rest of the run.
[[nodiscard]] const CurlLibrary* loadCurlLibrary(const std::string& fileName);

}  // namespace vantoro
