// The bridge of a platform without a Java runtime: every class lookup fails the way a missing class does,
// so callers take their ordinary failure path.
#pragma once

#include <string>

#include "platform/java/java_bridge.h"

namespace vantoro {

class NoJavaBridge final : public JavaBridge {
protected:
    JavaRef lookUpClass(std::string_view name) override {
        throw JavaError("no Java runtime here: class " + std::string(name) + " is not available");
    }
    JavaValue readField(JavaRef, Scope, std::string_view name, JavaType) override {
        throw JavaError("no Java runtime here: field " + std::string(name));
    }
    JavaValue invoke(JavaRef, Scope, std::string_view method, const JavaArgs&, JavaType) override {
        throw JavaError("no Java runtime here: method " + std::string(method));
    }
    void releaseRef(JavaRef) noexcept override {}
};

}  // namespace vantoro
