/*
 * Turns an accepted web address into a child process and remembers its pid until waitpid has
 * collected it. The start goes through the injected spawner, so open() sees only an error number
 * or a pid. Ended children are collected at each open() as well as by outside calls to
 * reapFinished(), which keeps them from staying behind as zombies.
 */
#include "platform/backends/desktop/desktop_url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/services/system_services.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace vantoro {

namespace {

constexpr const char* kOpener = "xdg-open";

// posix_spawn's objects need their destroy calls on every path.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

}  // namespace

SpawnResult spawnProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return {.error = EINVAL};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // posix_spawnp wants char* but does not change the strings; the pointers borrow from `argv`,
    // which outlives the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    SpawnActions actions;
    // The browser has no business with the terminal's input or with the app's open files.
    int error = posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Closes descriptors from 3 upwards in the child; standard output and error stay shared with
    // the app.
    if (error == 0) error = posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    if (error != 0) return {.error = error};

    pid_t child = -1;
    // The error comes back as the return value, not through errno.
    error = posix_spawnp(&child, args[0], actions.get(), nullptr, args.data(), environ);
    if (error != 0) return {.error = error};
    return {.error = 0, .child = child};
}

bool DesktopUrlOpener::open(std::string_view url) {
    reapFinished();
    if (!isWebUrl(url)) {
        spdlog::warn("not opening \"{}\": only http:// and https:// addresses are opened", printableUrl(url));
        return false;
    }
    const SpawnResult result = spawner_({kOpener, std::string(url)});
    if (result.error != 0) {
        spdlog::warn("could not start {} for \"{}\": {}", kOpener, printableUrl(url), std::strerror(result.error));
        return false;
    }
    // A spawner may report success without a pid, and then there is nothing to wait for.
    if (result.child > 0) children_.push_back(result.child);
    return true;
}

void DesktopUrlOpener::reapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        // WNOHANG returns 0 at once while the child runs, which keeps it listed, and its pid once
        // it has ended, which drops it.
        const pid_t r = waitpid(child, &status, WNOHANG);
        if (r == -1 && errno == EINTR) return false;
        // Otherwise -1 means the child is no longer ours to wait for (collected elsewhere): forget it too.
        return r != 0;
    });
}

}  // namespace vantoro
