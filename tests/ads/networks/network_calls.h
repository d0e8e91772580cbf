// The calls one sandbox network was asked since the last look, as lines a test can compare.
#pragma once

#include <string>
#include <vector>

#include "platform/backends/sandbox_ads/sandbox_clock.h"

namespace vantoro::testing {

using Lines = std::vector<std::string>;

// The calls made on one network, each as "call", then its id and its detail where the log asks for them.
class NetworkCalls {
public:
    enum class Ids { Left, Shown };

    NetworkCalls(const SandboxClock& clock, AdNetworkKind network, Ids ids = Ids::Left)
        : clock_(clock), network_(network), ids_(ids) {
        take();
    }

    Lines take() {
        Lines lines;
        const auto& calls = clock_.calls();
        for (; seen_ < calls.size(); ++seen_) {
            const AdRecord& call = calls[seen_];
            if (call.network != network_) continue;
            std::string line = call.name;
            if (ids_ == Ids::Shown && !call.id.empty()) line += " " + call.id;
            if (!call.detail.empty()) line += " " + call.detail;
            lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    const SandboxClock& clock_;
    AdNetworkKind network_;
    Ids ids_;
    std::size_t seen_ = 0;
};

}  // namespace vantoro::testing
