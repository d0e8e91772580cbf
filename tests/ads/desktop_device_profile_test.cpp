// The desktop's stand-ins for the Android classes of the device profile, called through the bridge as
// the ad engine calls them.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/core/ad_engine.h"
#include "platform/backends/desktop/desktop_activity.h"
#include "platform/backends/desktop/desktop_device_profile.h"
#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/device/fixed_device_info.h"
#include "platform/services/local_games_service.h"
#include "platform/services/recording_system_services.h"

namespace vantoro::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The members' order matters: activity is built from bridge, games and system, and members are
// constructed as declared and destroyed in reverse. Moving activity up would hand it references to
// objects not yet constructed.
struct Desktop {
    // Registration needs the activity's instance, so it sits in the body, which runs once every
    // member exists.
    Desktop() { registerDesktopDeviceProfile(bridge, activity.instance(), device); }

    FixedDeviceInfo device;
    LocalGamesService games;
    RecordingSystemServices system;
    HostJavaBridge bridge;
    DesktopActivity activity{bridge, games, system};
};

TEST(DesktopDeviceProfile, ThePlayerClassHoldsTheRunningActivityWithItsPackage) {
    // The engine and the desktop each have their own constant for the class. If they drifted
    // apart, the engine would look up a name that the desktop does not offer.
    EXPECT_EQ(AdEngine::kPlayerClass, DesktopPackage::kPlayerClass);
    Desktop d;
    JavaBridge& java = d.bridge;
    {
        // The references live in an inner block so that they are released before the count of live
        // references at the end.
        const ScopedJavaRef player = java.findClass(DesktopPackage::kPlayerClass);
        const auto activity = java.staticField<ScopedJavaRef>(player.get(), "currentActivity");
        // Hiding the splash through the bridge and seeing it on the C++ object proves that both
        // are the same activity, not just one of the same class.
        java.call(activity.get(), "hideSplashView");
        EXPECT_FALSE(d.activity.splashVisible()) << "the running activity is the app's own";
        const auto manager = java.call<ScopedJavaRef>(activity.get(), "getPackageManager");
        const auto info =
            java.call<ScopedJavaRef>(manager.get(), "getPackageInfo", {std::string("vezod.iravar.vtr"), 0});
        EXPECT_EQ(java.field<int>(info.get(), "versionCode"), 1);
        EXPECT_EQ(java.field<std::string>(info.get(), "versionName"), "1.0.0");
        // The lookup answers for the app's own package, while another name surfaces as a
        // JavaError, much as Android throws for a package that is not installed.
        EXPECT_THROW(static_cast<void>(java.call<ScopedJavaRef>(manager.get(), "getPackageInfo",
                                                                {std::string("com.example.other"), 0})),
                     JavaError);

        const auto resolver = java.call<ScopedJavaRef>(activity.get(), "getContentResolver");
        // The dollar sign is Java's binary name for a nested class, here Secure inside Settings.
        const ScopedJavaRef secure = java.findClass("android.provider.Settings$Secure");
        const auto id =
            java.callStatic<std::string>(secure.get(), "getString", {resolver.get(), std::string("android_id")});
        // The id seen through the bridge must be the one derived from the device's unique id, so
        // both paths agree.
        EXPECT_EQ(id, desktopAndroidId(d.device.facts.uniqueId));
        // Caught by hand because the message is checked too: it must name the missing setting. The
        // failure after the call covers the case where nothing is thrown.
        try {
            static_cast<void>(java.callStatic<std::string>(secure.get(), "getString",
                                                           {resolver.get(), std::string("bluetooth_name")}));
            ADD_FAILURE() << "a setting the desktop does not have";
        } catch (const JavaError& e) {
            EXPECT_THAT(e.what(), HasSubstr("bluetooth_name"));
        }
    }
    EXPECT_EQ(d.bridge.liveReferences(), 0u);
}

TEST(DesktopDeviceProfile, TheAndroidIdIsSixteenHexDigitsThatFollowTheInstallsId) {
    const std::string a = desktopAndroidId("00000000-0000-4000-8000-000000000000");
    EXPECT_THAT(a, MatchesRegex("[0-9a-f]{16}"));
    EXPECT_EQ(a, desktopAndroidId("00000000-0000-4000-8000-000000000000"));
    // The two ids differ only in their last digit, so the result has to depend on the end of the
    // id as well.
    EXPECT_NE(a, desktopAndroidId("00000000-0000-4000-8000-000000000001"));
    EXPECT_THAT(desktopAndroidId(""), MatchesRegex("[0-9a-f]{16}"));
}

}  // namespace
}  // namespace vantoro::testing
