// A Java bridge without Java: classes are C++ objects registered by name, with static fields and
// methods as functions. It stands in for the app's activity and the Android classes the system reads,
// counts the references it hands out, and takes injected failures for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/java/java_bridge.h"

namespace vantoro {

struct HostObject;
using HostObjectPtr = std::shared_ptr<HostObject>;
// A value on the host side: a null HostObjectPtr is Java's null, std::monostate a call without result.
using HostValue = std::variant<std::monostate, bool, int, std::string, HostObjectPtr>;

[[nodiscard]] JavaType hostValueType(const HostValue& value);

// An instance of a host class; its methods are those of the class named here.
struct HostObject {
    std::string className;
    std::map<std::string, HostValue, std::less<>> fields;
};

// One call into a host method. The arguments have been checked against the method's parameter types,
// so the accessors below cannot meet another type.
struct HostCall {
    HostObjectPtr self;  // null for a static method
    std::vector<HostValue> args;

    [[nodiscard]] const std::string& string(std::size_t i) const { return std::get<std::string>(args.at(i)); }
    [[nodiscard]] int integer(std::size_t i) const { return std::get<int>(args.at(i)); }
    [[nodiscard]] bool boolean(std::size_t i) const { return std::get<bool>(args.at(i)); }
    [[nodiscard]] const HostObjectPtr& object(std::size_t i) const { return std::get<HostObjectPtr>(args.at(i)); }
};

// A method's signature and body. Whatever the body throws reaches the caller as a JavaError.
struct HostMethod {
    JavaType result = JavaType::Void;
    std::vector<JavaType> params;
    std::function<HostValue(const HostCall&)> body;
};

class HostClass {
public:
    explicit HostClass(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    HostClass& setStaticField(std::string name, HostValue value);
    HostClass& addMethod(std::string name, HostMethod method);
    HostClass& addStaticMethod(std::string name, HostMethod method);

private:
    friend class HostJavaBridge;

    std::string name_;
    std::map<std::string, HostValue, std::less<>> staticFields_;
    std::map<std::string, HostMethod, std::less<>> methods_;
    std::map<std::string, HostMethod, std::less<>> staticMethods_;
};

class HostJavaBridge final : public JavaBridge {
public:
    HostJavaBridge() = default;
    HostJavaBridge(const HostJavaBridge&) = delete;
    HostJavaBridge& operator=(const HostJavaBridge&) = delete;

    // The class of that name, made empty when it is new; members registered later add to it.
    HostClass& defineClass(std::string_view name);
    [[nodiscard]] HostObjectPtr newObject(std::string_view className) const;

    // Failures, for tests: a class that is no longer there, and a member (field or method) whose every
    // use raises `message`.
    void removeClass(std::string_view name);
    void failMember(std::string_view className, std::string_view member, std::string message);

    // References handed out and not yet released.
    [[nodiscard]] std::size_t liveReferences() const { return refs_.size(); }
    // Releases of a handle that was already released or never handed out.
    [[nodiscard]] int staleReleases() const { return staleReleases_; }

protected:
    [[nodiscard]] JavaRef lookUpClass(std::string_view name) override;
    [[nodiscard]] JavaValue readField(JavaRef owner, Scope scope, std::string_view name, JavaType type) override;
    JavaValue invoke(JavaRef target, Scope scope, std::string_view method, const JavaArgs& args,
                     JavaType result) override;
    void releaseRef(JavaRef ref) noexcept override;

private:
    using ClassName = std::string;
    using Target = std::variant<ClassName, HostObjectPtr>;

    struct Owner {
        HostClass* cls = nullptr;
        HostObjectPtr object;  // null when the target is the class itself
    };

    JavaRef newRef(Target target);
    [[nodiscard]] JavaValue toJava(HostValue value);
    [[nodiscard]] HostValue toHost(const JavaArg& arg, std::string_view method) const;
    [[nodiscard]] Owner ownerOf(JavaRef ref, Scope scope, std::string_view member) const;
    [[nodiscard]] HostClass& existingClass(std::string_view name) const;
    void throwIfFailing(const HostClass& cls, std::string_view member) const;
    [[nodiscard]] HostCall makeCall(const HostClass& cls, std::string_view method, const HostMethod& m,
                                    const Owner& owner, const JavaArgs& args) const;

    std::map<std::string, std::unique_ptr<HostClass>, std::less<>> classes_;
    std::unordered_map<std::uint64_t, Target> refs_;
    std::uint64_t nextRef_ = 1;
    std::map<std::string, std::string, std::less<>> failures_;  // "class.member" -> message
    int staleReleases_ = 0;
};

}  // namespace vantoro
