/*
 * Funnels the public calls through one template that turns exceptions into an empty optional, so
 * callers decide what a failed call means. The result type picks the kind of call: std::monostate
 * stands for no result, since an optional cannot hold void.
 */
#include "shell/activity_contract.h"

#include <type_traits>
#include <variant>

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

// A call without a result answers std::monostate when it was made.
template <class T>
std::optional<T> invokeOnActivity(JavaBridge& bridge, std::string_view method, const JavaArgs& args) {
    // The class lookup and the field read sit inside the try too, so their exceptions end in the
    // same warning and empty answer as the call's.
    try {
        const ScopedJavaRef cls = bridge.findClass(kActivityClass);
        const auto ctx = bridge.staticField<ScopedJavaRef>(cls.get(), "ctx");
        if constexpr (std::is_same_v<T, std::monostate>) {
            bridge.call(ctx.get(), method, args);
            return std::monostate{};
        } else {
            return bridge.call<T>(ctx.get(), method, args);
        }
    } catch (const std::exception& e) {
        spdlog::warn("the activity's \"{}\" could not be called: {}", method, e.what());
        return std::nullopt;
    }
}

}  // namespace

bool callActivity(JavaBridge& bridge, std::string_view method, const JavaArgs& args) {
    return invokeOnActivity<std::monostate>(bridge, method, args).has_value();
}

// None differs from false: it means that no answer came, which tessera_engine::onStart treats as
// not signed in.
std::optional<bool> askActivityBool(JavaBridge& bridge, std::string_view method) {
    return invokeOnActivity<bool>(bridge, method, {});
}

std::optional<std::string> askActivityString(JavaBridge& bridge, std::string_view method, const JavaArgs& args) {
    return invokeOnActivity<std::string>(bridge, method, args);
}

}  // namespace vantoro
