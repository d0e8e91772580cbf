// Where the engine asks the Velox banner to stand.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantoro::VeloxAds {

enum class BannerPos : std::int32_t { Top_Center = 0, Bottom_Center = 1 };

[[nodiscard]] constexpr std::string_view name(BannerPos pos) {
    return pos == BannerPos::Top_Center ? "Top_Center" : "Bottom_Center";
}

}  // namespace vantoro::VeloxAds
