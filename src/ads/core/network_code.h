// The codes that name the ad networks in the server's orders and in the engine's fields. The values are
// what the server sends and what the orders hold, so they never change.
#pragma once

#include <cstdint>

namespace vantoro {

struct NetworkCode {
    static constexpr std::int32_t kVelox = 3;
    static constexpr std::int32_t kAdColony = 4;
    static constexpr std::int32_t kAudienceNetwork = 6;
};

}  // namespace vantoro
