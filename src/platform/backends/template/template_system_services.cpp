/*
 * Each operation ignores its argument, reports itself and gives a neutral answer: false for
 * opening and copying, an empty string for pasting, and no effect for quitting and the sleep
 * time-out.
 */
#include "platform/backends/template/template_system_services.h"

namespace vantoro {

bool TemplateSystemServices::openUrl(std::string_view) {
    notAvailable_.report("url opener", "open");
    return false;
}

void TemplateSystemServices::quit() { notAvailable_.report("system", "quit"); }

void TemplateSystemServices::setSleepTimeout(int) { notAvailable_.report("system", "sleep time-out"); }

bool TemplateSystemServices::setClipboardText(std::string_view) {
    notAvailable_.report("clipboard", "copy");
    return false;
}

std::string TemplateSystemServices::clipboardText() const {
    notAvailable_.report("clipboard", "paste");
    return {};
}

}  // namespace vantoro
