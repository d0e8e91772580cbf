// One call on the app's Android activity: look up its class, read "ctx", make the call, release both
// references on every path. A missing class or a failing call is logged in one line and answers none,
// so a start-up sequence can carry on with its next step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/java/java_bridge.h"

namespace vantoro {

inline constexpr std::string_view kActivityClass = "rov.uzizo.dide.dera.DozuDururUrozovev";

// A call without a result: true when it was made.
bool callActivity(JavaBridge& bridge, std::string_view method, const JavaArgs& args = {});
[[nodiscard]] std::optional<bool> askActivityBool(JavaBridge& bridge, std::string_view method);
[[nodiscard]] std::optional<std::string> askActivityString(JavaBridge& bridge, std::string_view method,
                                                           const JavaArgs& args = {});

}  // namespace vantoro
