/*
 * Names Java types for messages and moves ownership of references between ScopedJavaRef objects,
 * leaving the source null so that one reference is released once.
 */
#include "platform/java/java_bridge.h"

namespace vantoro {

std::string_view javaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void: return "void";
        case JavaType::Boolean: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::String: return "String";
        case JavaType::Object: return "Object";
    }
    return "unknown";
}

ScopedJavaRef::ScopedJavaRef(ScopedJavaRef&& other) noexcept
    : bridge_(other.bridge_), ref_(std::exchange(other.ref_, JavaRef{})) {}

ScopedJavaRef& ScopedJavaRef::operator=(ScopedJavaRef&& other) noexcept {
    if (this != &other) {
        reset();
        bridge_ = other.bridge_;
        ref_ = std::exchange(other.ref_, JavaRef{});
    }
    return *this;
}

void ScopedJavaRef::reset() noexcept {
    // The handle is cleared as it is passed on, so a repeated reset, or the destructor after one,
    // releases just the null reference.
    if (bridge_ != nullptr) bridge_->release(std::exchange(ref_, JavaRef{}));
}

}  // namespace vantoro
