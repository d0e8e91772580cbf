// The browser's HTTP client over the page's fetch() (web_fetch.library.js).
#pragma once

#include <memory>

#include "platform/backends/web/fetch_http_client.h"

namespace vantoro {

[[nodiscard]] std::unique_ptr<FetchHttpClient> makeFetchHttpClient(FetchOptions options = {});

}  // namespace vantoro
