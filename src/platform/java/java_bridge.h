// The Android Java bridge: classes by full name, static and object fields, method calls with typed
// results. References are explicit handles; ScopedJavaRef releases one on every path out of a caller.
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vantoro {

// A reference to a Java class or object, valid until released. The zero handle is Java's null.
struct JavaRef {
    std::uint64_t id = 0;

    [[nodiscard]] explicit operator bool() const { return id != 0; }
    friend bool operator==(JavaRef, JavaRef) = default;
};

// A missing class, field or method, or a call that raised on the Java side. The message names the
// class and the member.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class JavaType : std::uint8_t { Void, Boolean, Int, String, Object };

// The Java spelling ("boolean", "String"), for messages.
[[nodiscard]] std::string_view javaTypeName(JavaType type);

using JavaArg = std::variant<std::string, int, bool, JavaRef>;
using JavaArgs = std::vector<JavaArg>;
// What a field read or a call yields; std::monostate for a call without result.
using JavaValue = std::variant<std::monostate, bool, int, std::string, JavaRef>;

class JavaBridge;

// Owns one reference and releases it when it goes out of scope.
class ScopedJavaRef {
public:
    ScopedJavaRef() = default;
    ScopedJavaRef(JavaBridge& bridge, JavaRef ref) noexcept : bridge_(&bridge), ref_(ref) {}
    ~ScopedJavaRef() { reset(); }
    ScopedJavaRef(ScopedJavaRef&& other) noexcept;
    ScopedJavaRef& operator=(ScopedJavaRef&& other) noexcept;
    ScopedJavaRef(const ScopedJavaRef&) = delete;
    ScopedJavaRef& operator=(const ScopedJavaRef&) = delete;

    [[nodiscard]] JavaRef get() const { return ref_; }
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(ref_); }
    // Hands the reference to the caller, who then releases it with JavaBridge::release.
    [[nodiscard]] JavaRef detach() noexcept { return std::exchange(ref_, JavaRef{}); }
    void reset() noexcept;

private:
    JavaBridge* bridge_ = nullptr;
    JavaRef ref_;
};

// The types a field can be read as; an object comes back as a reference the caller owns.
template <class T>
concept JavaFieldType =
    std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, std::string> || std::same_as<T, ScopedJavaRef>;
template <class T>
concept JavaResultType = std::is_void_v<T> || JavaFieldType<T>;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // The class with this full name ("android.provider.Settings$Secure"); JavaError when there is none.
    [[nodiscard]] ScopedJavaRef findClass(std::string_view name) { return {*this, lookUpClass(name)}; }

    template <JavaFieldType T>
    [[nodiscard]] T staticField(JavaRef cls, std::string_view name) {
        return take<T>(readField(cls, Scope::Static, name, typeOf<T>()), name);
    }
    template <JavaFieldType T>
    [[nodiscard]] T field(JavaRef object, std::string_view name) {
        return take<T>(readField(object, Scope::Instance, name, typeOf<T>()), name);
    }
    // A method of the object: call<bool>(ctx, "isLogin"), call(ctx, "hideSplashView"),
    // call<std::string>(ctx, "ShareOption", {text}).
    template <JavaResultType T = void>
    T call(JavaRef object, std::string_view method, const JavaArgs& args = {}) {
        return take<T>(invoke(object, Scope::Instance, method, args, typeOf<T>()), method);
    }
    template <JavaResultType T = void>
    T callStatic(JavaRef cls, std::string_view method, const JavaArgs& args = {}) {
        return take<T>(invoke(cls, Scope::Static, method, args, typeOf<T>()), method);
    }

    // Releasing the null reference does nothing.
    void release(JavaRef ref) noexcept {
        if (ref) releaseRef(ref);
    }

protected:
    enum class Scope : std::uint8_t { Static, Instance };

    // Each returned object or class is a new reference, released later through releaseRef.
    [[nodiscard]] virtual JavaRef lookUpClass(std::string_view name) = 0;
    [[nodiscard]] virtual JavaValue readField(JavaRef owner, Scope scope, std::string_view name, JavaType type) = 0;
    virtual JavaValue invoke(JavaRef target, Scope scope, std::string_view method, const JavaArgs& args,
                             JavaType result) = 0;
    virtual void releaseRef(JavaRef ref) noexcept = 0;

private:
    template <class T>
    static constexpr JavaType typeOf() {
        if constexpr (std::is_void_v<T>)
            return JavaType::Void;
        else if constexpr (std::same_as<T, bool>)
            return JavaType::Boolean;
        else if constexpr (std::same_as<T, int>)
            return JavaType::Int;
        else if constexpr (std::same_as<T, std::string>)
            return JavaType::String;
        else
            return JavaType::Object;
    }

    // An implementation that answers with another type than asked for has a fault of its own; the
    // reference it handed out is still released.
    template <class T>
    T take(JavaValue value, std::string_view member) {
        if constexpr (std::same_as<T, ScopedJavaRef>) {
            if (auto* ref = std::get_if<JavaRef>(&value)) return ScopedJavaRef(*this, *ref);
        } else if constexpr (std::is_void_v<T>) {
            if (std::holds_alternative<std::monostate>(value)) return;
        } else {
            if (auto* v = std::get_if<T>(&value)) return std::move(*v);
        }
        if (auto* ref = std::get_if<JavaRef>(&value)) release(*ref);
        throw JavaError(std::string(member) + ": the bridge answered with another type than " +
                        std::string(javaTypeName(typeOf<T>())));
    }
};

}  // namespace vantoro
