/*
 * Each poll moves the fixed clock on by one frame and hands over the queued input, while a
 * screenshot succeeds only once a writer has been set.
 */
#include "platform/backends/headless/headless_backend.h"

#include <spdlog/spdlog.h>

namespace vantoro {

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    clock_ += frameTime_;
    for (auto& e : queued_) out.push_back(std::move(e));
    queued_.clear();
}

bool HeadlessBackend::saveScreenshot(const DrawList& frame, const std::string& path) {
    if (!writer_) {
        spdlog::error("screenshot {}: this build has no offscreen painter", path);
        return false;
    }
    return writer_(frame, size_, path);
}

}  // namespace vantoro
