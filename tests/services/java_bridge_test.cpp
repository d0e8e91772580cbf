/*
 * Checks the rules of the Java bridge: values come back in the type asked for, a failure becomes a
 * JavaError, and references are released exactly once. ProbeRig defines one host class with fields
 * and methods of different types, which the tests reach by finding the class, reading its ctx
 * object and calling through that. The host bridge counts live and stale references, and the tests
 * compare these counts once the scoped holders are gone. A second, tiny bridge returns nothing but
 * objects, to test the checks in the JavaBridge base class on their own.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/java/java_bridge.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kProbe = "org.example.Probe";

// A class with a field and a method of every kind the bridge reads and calls.
struct ProbeRig {
    ProbeRig() {
        // Set on the object that ctx hands out, so a field read through a returned reference can
        // prove it is this same object.
        probe->fields["weight"] = 12;
        HostClass& cls = bridge.defineClass(kProbe);
        cls.setStaticField("ctx", probe)
            .setStaticField("label", std::string("probe"))
            .setStaticField("count", 3)
            .setStaticField("ready", true)
            .setStaticField("missing", HostObjectPtr{});
        cls.addMethod("poke", {.result = JavaType::Void, .params = {}, .body = [this](const HostCall&) {
                                   ++pokes;
                                   return HostValue{};
                               }});
        cls.addMethod("isOn", {JavaType::Boolean, {}, [](const HostCall&) -> HostValue { return true; }});
        cls.addMethod("size", {JavaType::Int, {}, [](const HostCall&) -> HostValue { return 42; }});
        cls.addMethod("self", {JavaType::Object, {}, [](const HostCall& c) -> HostValue { return c.self; }});
        // Joins its four arguments with slashes so that one string shows their order and values.
        // The object is shown by class name, or as null.
        cls.addMethod("echo", {JavaType::String,
                               {JavaType::String, JavaType::Int, JavaType::Boolean, JavaType::Object},
                               [](const HostCall& c) -> HostValue {
                                   return c.string(0) + "/" + std::to_string(c.integer(1)) + "/" +
                                          (c.boolean(2) ? "true" : "false") + "/" +
                                          (c.object(3) ? c.object(3)->className : "null");
                               }});
        cls.addMethod("broken", {JavaType::Int, {}, [](const HostCall&) -> HostValue {
                                     throw std::runtime_error("disk on fire");
                                 }});
        // Declares int but answers with a string. The text looks like a number, yet the bridge
        // must refuse it, not convert it.
        cls.addMethod("liar", {JavaType::Int, {}, [](const HostCall&) -> HostValue { return std::string("7"); }});
        cls.addStaticMethod("make", {JavaType::Object, {JavaType::String}, [this](const HostCall& c) -> HostValue {
                                         // A new object for each call, with the argument stored in
                                         // a field, so the test can tell it from probe.
                                         auto made = bridge.newObject(kProbe);
                                         made->fields["label"] = c.string(0);
                                         return made;
                                     }});
    }

    // The method bodies hold this, so a copied rig would have methods that act on the old one.
    ProbeRig(const ProbeRig&) = delete;
    ProbeRig& operator=(const ProbeRig&) = delete;

    HostJavaBridge bridge;
    // Needs bridge, so it must be declared after it. The object is made before the constructor
    // defines its class.
    HostObjectPtr probe = bridge.newObject(kProbe);
    int pokes = 0;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    ProbeRig rig;
    HostJavaBridge& bridge = rig.bridge;
    int& pokes = rig.pokes;
};

TEST_F(JavaBridgeTest, ReadsStaticFieldsOfEveryType) {
    {
        ScopedJavaRef cls = bridge.findClass(kProbe);
        auto ctx = bridge.staticField<ScopedJavaRef>(cls.get(), "ctx");
        EXPECT_TRUE(ctx);
        EXPECT_EQ(bridge.staticField<std::string>(cls.get(), "label"), "probe");
        EXPECT_EQ(bridge.staticField<int>(cls.get(), "count"), 3);
        EXPECT_TRUE(bridge.staticField<bool>(cls.get(), "ready"));
        EXPECT_FALSE(bridge.staticField<ScopedJavaRef>(cls.get(), "missing"));
        // cls and ctx are still held; the holders created inside the checks ended with their
        // statements.
        EXPECT_EQ(bridge.liveReferences(), 2u);
    }
    EXPECT_EQ(bridge.liveReferences(), 0u);
    EXPECT_EQ(bridge.staleReleases(), 0);
}

TEST_F(JavaBridgeTest, CallsReturnEveryResultTypeAndPassEveryArgumentType) {
    {
        ScopedJavaRef cls = bridge.findClass(kProbe);
        auto ctx = bridge.staticField<ScopedJavaRef>(cls.get(), "ctx");
        bridge.call(ctx.get(), "poke");
        EXPECT_EQ(pokes, 1);
        EXPECT_TRUE(bridge.call<bool>(ctx.get(), "isOn"));
        EXPECT_EQ(bridge.call<int>(ctx.get(), "size"), 42);
        auto self = bridge.call<ScopedJavaRef>(ctx.get(), "self");
        EXPECT_EQ(bridge.field<int>(self.get(), "weight"), 12);
        EXPECT_EQ(bridge.call<std::string>(ctx.get(), "echo", {"a b", -5, false, self.get()}),
                  "a b/-5/false/org.example.Probe");
        // A null reference is accepted for the object parameter and reaches the body as null.
        EXPECT_EQ(bridge.call<std::string>(ctx.get(), "echo", {"", 0, true, JavaRef{}}), "/0/true/null");
    }
    EXPECT_EQ(bridge.liveReferences(), 0u);
}

TEST_F(JavaBridgeTest, StaticMethodHandsBackANewObjectWithItsFields) {
    {
        ScopedJavaRef cls = bridge.findClass(kProbe);
        auto made = bridge.callStatic<ScopedJavaRef>(cls.get(), "make", {"fresh"});
        EXPECT_EQ(bridge.field<std::string>(made.get(), "label"), "fresh");
    }
    EXPECT_EQ(bridge.liveReferences(), 0u);
}

TEST(JavaBridgeFailures, ThrowJavaErrorNamingTheClassAndMemberAndReleaseEveryReference) {
    struct Case {
        const char* what;
        // cls and ctx are borrowed: the holders in the loop below release them, so a case must
        // not.
        std::function<void(HostJavaBridge&, JavaRef cls, JavaRef ctx)> use;
        std::vector<std::string> messageParts;
    };
    const std::vector<Case> cases = {
        {"missing class",
         [](HostJavaBridge& b, JavaRef, JavaRef) { (void)b.findClass("org.example.Nope"); },
         {"class not found", "org.example.Nope"}},
        {"missing static field",
         [](HostJavaBridge& b, JavaRef cls, JavaRef) { (void)b.staticField<int>(cls, "absent"); },
         {kProbe, "static field absent"}},
        {"static field of another type",
         [](HostJavaBridge& b, JavaRef cls, JavaRef) { (void)b.staticField<int>(cls, "label"); },
         {kProbe, "label", "String", "int"}},
        {"missing object field",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) { (void)b.field<int>(ctx, "absent"); },
         {kProbe, "field absent"}},
        {"missing method",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) { b.call(ctx, "vanish"); },
         {kProbe, "method vanish"}},
        {"result of another type",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) { (void)b.call<int>(ctx, "isOn"); },
         {"org.example.Probe.isOn", "boolean", "int"}},
        {"arguments of other types",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) {
             (void)b.call<std::string>(ctx, "echo", {1, "x"});
         },
         {"org.example.Probe.echo", "(String, int, boolean, Object)", "(int, String)"}},
        {"call on null", [](HostJavaBridge& b, JavaRef, JavaRef) { b.call(JavaRef{}, "poke"); }, {"poke", "null"}},
        {"static method on an object",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) { b.callStatic(ctx, "poke"); },
         {"org.example.Probe.poke", "static"}},
        {"object method on the class",
         [](HostJavaBridge& b, JavaRef cls, JavaRef) { b.call(cls, "poke"); },
         {"org.example.Probe.poke", "class itself"}},
        {"method that raises",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) { (void)b.call<int>(ctx, "broken"); },
         {"org.example.Probe.broken", "disk on fire"}},
        {"method answering another type than declared",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) { (void)b.call<int>(ctx, "liar"); },
         {"org.example.Probe.liar", "String"}},
        {"injected failure of a method",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) {
             b.failMember(kProbe, "size", "DeadObjectException");
             (void)b.call<int>(ctx, "size");
         },
         {"org.example.Probe.size", "DeadObjectException"}},
        {"injected failure of a field",
         [](HostJavaBridge& b, JavaRef cls, JavaRef) {
             // ctx was already read once without trouble; the failure applies to the next read.
             b.failMember(kProbe, "ctx", "not ready");
             (void)b.staticField<ScopedJavaRef>(cls, "ctx");
         },
         {"org.example.Probe.ctx", "not ready"}},
        {"class removed after lookup",
         [](HostJavaBridge& b, JavaRef, JavaRef ctx) {
             // ctx still refers to an object of the removed class. The call has to fail, while the
             // reference can still be released, as the count shows.
             b.removeClass(kProbe);
             b.call(ctx, "poke");
         },
         {"class not found", kProbe}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig per case, since some cases change the bridge by injecting failures or
        // removing the class.
        ProbeRig fresh;
        HostJavaBridge& b = fresh.bridge;
        try {
            // The holders live inside the try, so they release their references during unwinding,
            // before the counts are checked.
            ScopedJavaRef cls = b.findClass(kProbe);
            auto ctx = b.staticField<ScopedJavaRef>(cls.get(), "ctx");
            c.use(b, cls.get(), ctx.get());
            ADD_FAILURE() << "no JavaError";
        } catch (const JavaError& e) {
            const std::string message = e.what();
            // The message has to stay on one line, even where it quotes another exception's text.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            for (const auto& part : c.messageParts) EXPECT_THAT(message, HasSubstr(part));
        }
        EXPECT_EQ(b.liveReferences(), 0u);
        EXPECT_EQ(b.staleReleases(), 0);
    }
}

TEST_F(JavaBridgeTest, ScopedRefReleasesOnceWhenMovedDetachedOrReset) {
    ScopedJavaRef cls = bridge.findClass(kProbe);
    ScopedJavaRef moved = std::move(cls);
    EXPECT_FALSE(cls);  // NOLINT(bugprone-use-after-move): a moved-from holder is empty by contract
    EXPECT_EQ(bridge.liveReferences(), 1u);

    ScopedJavaRef other = bridge.findClass(kProbe);
    // Two references are live before this line. The assignment releases the one other held and
    // takes over the one from moved.
    other = std::move(moved);
    EXPECT_EQ(bridge.liveReferences(), 1u);

    // detach gives up ownership without releasing, so from here raw must be released by hand.
    const JavaRef raw = other.detach();
    EXPECT_FALSE(other);
    EXPECT_EQ(bridge.liveReferences(), 1u);
    bridge.release(raw);
    EXPECT_EQ(bridge.liveReferences(), 0u);

    ScopedJavaRef last = bridge.findClass(kProbe);
    last.reset();
    // The second reset finds nothing to release, so no stale release is counted.
    last.reset();
    EXPECT_EQ(bridge.liveReferences(), 0u);
    EXPECT_EQ(bridge.staleReleases(), 0);
}

TEST_F(JavaBridgeTest, AReleasedReferenceCannotBeUsedOrReleasedAgain) {
    ScopedJavaRef cls = bridge.findClass(kProbe);
    const JavaRef raw = cls.detach();
    bridge.release(raw);
    EXPECT_THROW((void)bridge.staticField<int>(raw, "count"), JavaError);
    // A second release is counted as stale and does not throw; releasing a null reference, below,
    // is not counted at all.
    bridge.release(raw);
    EXPECT_EQ(bridge.staleReleases(), 1);
    bridge.release(JavaRef{});
    EXPECT_EQ(bridge.staleReleases(), 1);
}

// A bridge that answers every request with a fresh object, whatever type was asked for.
class ObjectsOnlyBridge final : public JavaBridge {
public:
    int live = 0;

protected:
    JavaRef lookUpClass(std::string_view) override { return fresh(); }
    // The requested type is ignored, so a mismatch can be caught only by the base class.
    JavaValue readField(JavaRef, Scope, std::string_view, JavaType) override { return fresh(); }
    JavaValue invoke(JavaRef, Scope, std::string_view, const JavaArgs&, JavaType) override { return fresh(); }
    void releaseRef(JavaRef) noexcept override { --live; }

private:
    JavaRef fresh() {
        // Counts up before making the handle, so handles start at 1. Numbers can repeat after a
        // release, which does not matter because releaseRef just counts down.
        ++live;
        return JavaRef{static_cast<std::uint64_t>(live)};
    }
};

TEST(JavaBridgeAnswers, AnAnswerOfAnotherTypeThrowsAndItsReferenceIsReleased) {
    ObjectsOnlyBridge bridge;
    {
        ScopedJavaRef cls = bridge.findClass("x.Y");
        EXPECT_THROW((void)bridge.call<bool>(cls.get(), "isLogin"), JavaError);
        // A call without a result must also reject and release the object it gets.
        EXPECT_THROW(bridge.call(cls.get(), "hideSplashView"), JavaError);
        EXPECT_THROW((void)bridge.staticField<std::string>(cls.get(), "name"), JavaError);
        // Three objects were refused above. Had they not been released, this would be 4.
        EXPECT_EQ(bridge.live, 1);
    }
    EXPECT_EQ(bridge.live, 0);
}

}  // namespace
}  // namespace vantoro::testing
