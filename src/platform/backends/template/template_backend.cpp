/*
 * Reports each window, painter and clock call, then returns a fixed answer at once.
 */
#include "platform/backends/template/template_backend.h"

namespace vantoro {

// The caller's vector is left as it was, neither filled nor cleared.
void TemplateBackend::pollEvents(std::vector<InputEvent>&) { notAvailable_.report("window", "poll events"); }

Size TemplateBackend::screenSize() const {
    notAvailable_.report("window", "screen size");
    return kScreen;
}

void TemplateBackend::present(const DrawList&) { notAvailable_.report("painter", "present"); }

bool TemplateBackend::saveScreenshot(const DrawList&, const std::string&) {
    notAvailable_.report("screenshot painter", "save");
    return false;
}

double TemplateBackend::now() {
    notAvailable_.report("clock", "now");
    return 0;
}

// Nothing sleeps here, so a loop paced only by this call spins.
void TemplateBackend::waitForNextFrame(const NextFrame& /*next*/) {
    notAvailable_.report("clock", "wait for next frame");
}

}  // namespace vantoro
