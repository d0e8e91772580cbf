// The browser's stored settings, as the page read them before main (web_storage.pre.js).
#pragma once

#include <memory>

#include "platform/backends/web/web_settings.h"

namespace vantoro {

// The settings over the page's IndexedDB database, or in memory with the player told once when the
// browser gives no storage.
[[nodiscard]] std::unique_ptr<WebSettings> openWebSettings();

}  // namespace vantoro
