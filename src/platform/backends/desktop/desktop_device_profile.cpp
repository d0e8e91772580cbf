/*
 * Builds a small graph of host classes for a caller to walk: the player class's static field leads
 * to the activity, the activity to its resolver and package manager, and those to the Android id
 * and the package info. The objects are made once at registration and shared by later calls, while
 * the Android id is worked out afresh on each call.
 */
#include "platform/backends/desktop/desktop_device_profile.h"

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace vantoro {

namespace {

constexpr std::string_view kContentResolver = "android.content.ContentResolver";
constexpr std::string_view kPackageManager = "android.content.pm.PackageManager";
constexpr std::string_view kPackageInfo = "android.content.pm.PackageInfo";
constexpr std::string_view kSecureSettings = "android.provider.Settings$Secure";
constexpr std::string_view kAndroidIdSetting = "android_id";

HostMethod answering(JavaType result, std::function<HostValue()> body) {
    return {.result = result, .params = {}, .body = [body = std::move(body)](const HostCall&) { return body(); }};
}

// The C++ type stored in a field decides how it must be read: the bridge's readField accepts
// `versionCode` only as Int and the two names only as String.
HostObjectPtr packageInfo(const HostJavaBridge& bridge) {
    HostObjectPtr info = bridge.newObject(kPackageInfo);
    info->fields["packageName"] = std::string(DesktopPackage::kName);
    info->fields["versionCode"] = DesktopPackage::kVersionCode;
    info->fields["versionName"] = std::string(DesktopPackage::kVersionName);
    return info;
}

}  // namespace

std::string desktopAndroidId(std::string_view deviceId) {
    // 64-bit FNV-1a: the same id on every run of one install.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // For the one-character id "a", the start value xor 0x61 ends in 44 instead of 25, and the
    // multiplication, wrapped to 64 bits, gives af63dc4c8601ec8c.
    for (const char c : deviceId) {
        // Where char is signed, a byte of 0x80 or more would sign-extend without the cast and flip
        // the upper 56 bits too, giving another id.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string id(16, '0');
    // Fills the digits from the right, lowest four bits first; 16 digits use up all 64 bits, and
    // leading zeros stay.
    for (auto it = id.rbegin(); it != id.rend(); ++it, hash >>= 4) *it = kDigits[hash & 0xf];
    return id;
}

// `activity` must not be null, because its class name is read below.
void registerDesktopDeviceProfile(HostJavaBridge& bridge, const HostObjectPtr& activity, DeviceInfo& device) {
    bridge.defineClass(DesktopPackage::kPlayerClass).setStaticField("currentActivity", activity);
    bridge.defineClass(kContentResolver);
    // This class has no methods but must exist: readField finds an object's class before its
    // fields and throws when there is none.
    bridge.defineClass(kPackageInfo);

    const HostObjectPtr resolver = bridge.newObject(kContentResolver);
    const HostObjectPtr packageManager = bridge.newObject(kPackageManager);
    const HostObjectPtr info = packageInfo(bridge);
    // defineClass returns a class that is already registered, so these methods join those the
    // activity added itself.
    bridge.defineClass(activity->className)
        .addMethod("getContentResolver", answering(JavaType::Object, [resolver] { return HostValue(resolver); }))
        .addMethod("getPackageManager",
                   answering(JavaType::Object, [packageManager] { return HostValue(packageManager); }))
        .addMethod("getPackageName",
                   answering(JavaType::String, [] { return HostValue(std::string(DesktopPackage::kName)); }));

    bridge.defineClass(kPackageManager)
        .addMethod("getPackageInfo", {.result = JavaType::Object,
                                      .params = {JavaType::String, JavaType::Int},
                                      .body = [info](const HostCall& call) {
                                          // The second argument must be an Int but has no effect
                                          // on the answer.
                                          if (call.string(0) != DesktopPackage::kName)
                                              throw std::runtime_error("package not found: " + call.string(0));
                                          return HostValue(info);
                                      }});

    bridge.defineClass(kSecureSettings)
        .addStaticMethod("getString", {.result = JavaType::String,
                                       .params = {JavaType::Object, JavaType::String},
                                       .body = [&device](const HostCall& call) {
                                           if (call.string(1) != kAndroidIdSetting)
                                               throw std::runtime_error("no secure setting " + call.string(1));
                                           return HostValue(desktopAndroidId(device.deviceUniqueIdentifier()));
                                       }});
}

}  // namespace vantoro
