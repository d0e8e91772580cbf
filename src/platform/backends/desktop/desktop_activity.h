// The app's Android activity on the desktop: its class, its "ctx" instance and the four calls of its
// contract, registered in a host Java bridge. Sign-in goes to the games service, a share to the
// system's share sheet where there is one and to the clipboard elsewhere; the splash and the notices
// are state that the app draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/desktop/host_java_bridge.h"
#include "platform/services/games_service.h"
#include "platform/services/system_services.h"

namespace vantoro {

class DesktopActivity {
public:
    static constexpr std::string_view kClassName = "rov.uzizo.dide.dera.DozuDururUrozovev";
    static constexpr std::string_view kShareNotice = "Copied to the clipboard \u2014 paste it to share";
    // What "ShareOption" answers once the text is on the clipboard.
    static constexpr std::string_view kShareResult = "copied";
    // What it answers once the system's share sheet took the text.
    static constexpr std::string_view kSharedResult = "shared";

    // Registers the class; the bridge and the services must outlive the activity.
    DesktopActivity(HostJavaBridge& bridge, GamesService& games, SystemServices& system);
    // Takes the class out of the bridge, since its calls reach this object.
    ~DesktopActivity();
    DesktopActivity(const DesktopActivity&) = delete;
    DesktopActivity& operator=(const DesktopActivity&) = delete;

    // The running activity, as held by the static field "ctx".
    [[nodiscard]] const HostObjectPtr& instance() const { return instance_; }
    [[nodiscard]] bool splashVisible() const { return splashVisible_; }
    // Short messages for the app to show, oldest first, until taken.
    [[nodiscard]] const std::vector<std::string>& pendingNotices() const { return notices_; }
    [[nodiscard]] std::vector<std::string> takeNotices();

private:
    void registerContract();
    void startSignIn();
    std::string share(const std::string& text);

    HostJavaBridge& bridge_;
    GamesService& games_;
    SystemServices& system_;
    HostObjectPtr instance_;
    bool splashVisible_ = true;
    std::vector<std::string> notices_;
};

}  // namespace vantoro
