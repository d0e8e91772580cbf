/*
 * Answers Java-style field reads and method calls from classes registered in C++. Callers hold
 * numbered references, each of which maps to a class name or a shared object. A use first resolves
 * its reference to a class and perhaps an object, then checks for a forced failure, finds the
 * member and compares types before any value is handed back. Objects returned to the caller get a
 * new reference that stays in the table until releaseRef(), and misuse is reported as a JavaError.
 */
#include "platform/backends/desktop/host_java_bridge.h"

#include <spdlog/spdlog.h>

namespace vantoro {

namespace {

std::string signatureText(const std::vector<JavaType>& types) {
    std::string out = "(";
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i > 0) out += ", ";
        out += javaTypeName(types[i]);
    }
    return out + ")";
}

// The type follows from the alternative held, so a null reference still counts as Object and fits
// an object parameter.
JavaType argType(const JavaArg& arg) {
    struct {
        JavaType operator()(const std::string&) const { return JavaType::String; }
        JavaType operator()(int) const { return JavaType::Int; }
        JavaType operator()(bool) const { return JavaType::Boolean; }
        JavaType operator()(JavaRef) const { return JavaType::Object; }
    } visitor;
    return std::visit(visitor, arg);
}

std::string memberName(const HostClass& cls, std::string_view member) { return cls.name() + "." + std::string(member); }

}  // namespace

// An empty object pointer is Object, while monostate is Void, which is what the body of a Void
// method has to answer with.
JavaType hostValueType(const HostValue& value) {
    struct {
        JavaType operator()(std::monostate) const { return JavaType::Void; }
        JavaType operator()(bool) const { return JavaType::Boolean; }
        JavaType operator()(int) const { return JavaType::Int; }
        JavaType operator()(const std::string&) const { return JavaType::String; }
        JavaType operator()(const HostObjectPtr&) const { return JavaType::Object; }
    } visitor;
    return std::visit(visitor, value);
}

HostClass& HostClass::setStaticField(std::string name, HostValue value) {
    staticFields_[std::move(name)] = std::move(value);
    return *this;
}

// Methods are keyed by name alone, so there is no overloading: adding a second one with other
// parameters replaces the first.
HostClass& HostClass::addMethod(std::string name, HostMethod method) {
    methods_[std::move(name)] = std::move(method);
    return *this;
}

HostClass& HostClass::addStaticMethod(std::string name, HostMethod method) {
    staticMethods_[std::move(name)] = std::move(method);
    return *this;
}

// Safe to call again for the same name, as it returns the class with its members kept. Each class
// has its own heap allocation, so the returned reference survives later definitions and ends only
// with removeClass() or the bridge.
HostClass& HostJavaBridge::defineClass(std::string_view name) {
    auto it = classes_.find(name);
    if (it == classes_.end())
        it = classes_.emplace(std::string(name), std::make_unique<HostClass>(std::string(name))).first;
    return *it->second;
}

// Only records the class name; whether that class exists is checked when a member of the object is
// used.
HostObjectPtr HostJavaBridge::newObject(std::string_view className) const {
    return std::make_shared<HostObject>(HostObject{.className = std::string(className), .fields = {}});
}

// References to the class or its objects stay in the table, but using a member through them then
// throws.
void HostJavaBridge::removeClass(std::string_view name) {
    if (auto it = classes_.find(name); it != classes_.end()) classes_.erase(it);
}

// One entry covers fields and methods, static or not, under that name, and the class need not be
// defined yet.
void HostJavaBridge::failMember(std::string_view className, std::string_view member, std::string message) {
    failures_[std::string(className) + "." + std::string(member)] = std::move(message);
}

// The reference keeps the name rather than a pointer, so it cannot dangle when the class is
// removed.
JavaRef HostJavaBridge::lookUpClass(std::string_view name) { return newRef(ClassName(existingClass(name).name())); }

JavaValue HostJavaBridge::readField(JavaRef owner, Scope scope, std::string_view name, JavaType type) {
    const Owner o = ownerOf(owner, scope, name);
    throwIfFailing(*o.cls, name);
    // Instance fields live in the object itself and static ones in the class, so neither kind is
    // found through the other.
    const auto& fields = o.object ? o.object->fields : o.cls->staticFields_;
    const char* kind = o.object ? "field" : "static field";
    const auto it = fields.find(name);
    if (it == fields.end()) throw JavaError(o.cls->name() + ": no " + kind + " " + std::string(name));
    if (hostValueType(it->second) != type)
        throw JavaError(o.cls->name() + ": " + kind + " " + std::string(name) + " is " +
                        std::string(javaTypeName(hostValueType(it->second))) + ", not " +
                        std::string(javaTypeName(type)));
    // toJava takes its parameter by value, so what it moves from is a copy and the stored field
    // stays whole.
    return toJava(it->second);
}

JavaValue HostJavaBridge::invoke(JavaRef target, Scope scope, std::string_view method, const JavaArgs& args,
                                 JavaType result) {
    const Owner o = ownerOf(target, scope, method);
    // Checked before the lookup, so a forced failure shows even for a member that was never
    // registered.
    throwIfFailing(*o.cls, method);
    const auto& methods = o.object ? o.cls->methods_ : o.cls->staticMethods_;
    const auto it = methods.find(method);
    if (it == methods.end())
        throw JavaError(o.cls->name() + ": no " + (o.object ? "method " : "static method ") + std::string(method));
    // A body may register or remove members, so it runs from copies of what it could change.
    const HostMethod m = it->second;
    // Built before the body runs, because a body that removes its own class destroys what `o.cls`
    // points to, and the messages below still need the name.
    const std::string member = memberName(*o.cls, method);
    if (m.result != result)
        throw JavaError(member + " returns " + std::string(javaTypeName(m.result)) + ", not " +
                        std::string(javaTypeName(result)));
    const HostCall call = makeCall(*o.cls, method, m, o, args);

    HostValue answer;
    try {
        answer = m.body(call);
    } catch (const JavaError&) {
        // A JavaError from a nested bridge call already names its member, so it passes through
        // unchanged.
        throw;
    } catch (const std::exception& e) {
        // Other exceptions gain the member's name: getPackageInfo's "package not found: x" arrives
        // as "android.content.pm.PackageManager.getPackageInfo: package not found: x".
        throw JavaError(member + ": " + e.what());
    }
    // Holds the body to its declared result, so a method registered as String that answers with an
    // int fails here.
    if (hostValueType(answer) != m.result)
        throw JavaError(member + " answered with " + std::string(javaTypeName(hostValueType(answer))) + " for its " +
                        std::string(javaTypeName(m.result)) + " result");
    return toJava(std::move(answer));
}

// Drops only the table's share of an object; it lives on while a field or a method body still
// holds it.
void HostJavaBridge::releaseRef(JavaRef ref) noexcept {
    if (refs_.erase(ref.id) == 1) return;
    ++staleReleases_;
    spdlog::warn("Java bridge: reference {} released twice or never handed out", ref.id);
}

// Ids count up instead of filling gaps, so a released one is reported as released rather than
// reaching a newer target.
JavaRef HostJavaBridge::newRef(Target target) {
    const JavaRef ref{nextRef_++};
    refs_.emplace(ref.id, std::move(target));
    return ref;
}

JavaValue HostJavaBridge::toJava(HostValue value) {
    struct {
        HostJavaBridge& self;
        JavaValue operator()(std::monostate) const { return std::monostate{}; }
        JavaValue operator()(bool v) const { return v; }
        JavaValue operator()(int v) const { return v; }
        JavaValue operator()(std::string& v) const { return std::move(v); }
        // A null object becomes a null reference with no table entry; any other gets a fresh id,
        // even if the same object was handed out before.
        JavaValue operator()(HostObjectPtr& v) const { return v ? self.newRef(std::move(v)) : JavaRef{}; }
    } visitor{*this};
    return std::visit(visitor, value);
}

HostValue HostJavaBridge::toHost(const JavaArg& arg, std::string_view method) const {
    struct {
        const HostJavaBridge& self;
        std::string_view method;
        HostValue operator()(const std::string& v) const { return v; }
        HostValue operator()(int v) const { return v; }
        HostValue operator()(bool v) const { return v; }
        HostValue operator()(JavaRef ref) const {
            if (!ref) return HostObjectPtr{};
            const auto it = self.refs_.find(ref.id);
            if (it == self.refs_.end())
                throw JavaError(std::string(method) + ": an argument is a reference that was already released");
            // The body receives its own share of the object, so the argument stays valid even if
            // its reference is released meanwhile.
            if (const auto* object = std::get_if<HostObjectPtr>(&it->second)) return *object;
            throw JavaError(std::string(method) + ": a class was passed where an object is expected");
        }
    } visitor{*this, method};
    return std::visit(visitor, arg);
}

// A null object in the result marks static use, and readField() and invoke() choose their member
// table by it. The scope must match the reference: a class reference takes Static, an object
// reference Instance.
HostJavaBridge::Owner HostJavaBridge::ownerOf(JavaRef ref, Scope scope, std::string_view member) const {
    if (!ref) throw JavaError(std::string(member) + " used on a null reference");
    const auto it = refs_.find(ref.id);
    if (it == refs_.end()) throw JavaError(std::string(member) + " used on a reference that was already released");
    if (const auto* name = std::get_if<ClassName>(&it->second)) {
        if (scope == Scope::Instance)
            throw JavaError(*name + "." + std::string(member) + ": an object member used on the class itself");
        return {&existingClass(*name), nullptr};
    }
    const auto& object = std::get<HostObjectPtr>(it->second);
    if (scope == Scope::Static)
        throw JavaError(object->className + "." + std::string(member) + ": a static member used on an object");
    return {&existingClass(object->className), object};
}

HostClass& HostJavaBridge::existingClass(std::string_view name) const {
    const auto it = classes_.find(name);
    if (it == classes_.end()) throw JavaError("Java class not found: " + std::string(name));
    return *it->second;
}

void HostJavaBridge::throwIfFailing(const HostClass& cls, std::string_view member) const {
    const auto it = failures_.find(memberName(cls, member));
    if (it != failures_.end()) throw JavaError(it->first + ": " + it->second);
}

HostCall HostJavaBridge::makeCall(const HostClass& cls, std::string_view method, const HostMethod& m,
                                  const Owner& owner, const JavaArgs& args) const {
    std::vector<JavaType> given;
    given.reserve(args.size());
    for (const auto& a : args) given.push_back(argType(a));
    // Number, order and types must match exactly, with no conversion: one String given to a method
    // taking a String and an Int throws, and the message shows both lists.
    if (given != m.params)
        throw JavaError(memberName(cls, method) + " takes " + signatureText(m.params) + ", not " +
                        signatureText(given));
    // `self` is null for a static call.
    HostCall call{.self = owner.object, .args = {}};
    call.args.reserve(args.size());
    for (const auto& a : args) call.args.push_back(toHost(a, memberName(cls, method)));
    return call;
}

}  // namespace vantoro
