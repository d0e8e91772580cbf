// The Java side for a port that has no bridge yet: every lookup, field and call fails the way a missing
// class does, so callers take their ordinary failure path.
#pragma once

#include <string_view>

#include "platform/backends/template/not_available.h"
#include "platform/java/java_bridge.h"

namespace vantoro {

class TemplateJavaBridge final : public JavaBridge {
public:
    explicit TemplateJavaBridge(NotAvailable& notAvailable) : notAvailable_(notAvailable) {}

protected:
    [[nodiscard]] JavaRef lookUpClass(std::string_view name) override;
    [[nodiscard]] JavaValue readField(JavaRef owner, Scope scope, std::string_view name, JavaType type) override;
    JavaValue invoke(JavaRef target, Scope scope, std::string_view method, const JavaArgs& args,
                     JavaType result) override;
    // No reference is ever handed out, so none comes back to be released.
    void releaseRef(JavaRef) noexcept override {}

private:
    [[noreturn]] void fail(std::string_view operation, std::string_view member);

    NotAvailable& notAvailable_;
};

}  // namespace vantoro
