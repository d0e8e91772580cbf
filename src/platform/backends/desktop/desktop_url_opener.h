// Opens web addresses in the desktop's browser through xdg-open, started as a child process from an
// argument vector (no shell, so an address cannot carry a command) and never waited for.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantoro {

struct SpawnResult {
    int error = 0;  // 0, or the errno value that kept the program from starting
    pid_t child = -1;
};

// Starts argv[0], looked up on PATH, with argv as its arguments.
using Spawner = std::function<SpawnResult(const std::vector<std::string>& argv)>;

// The real spawner: posix_spawnp with stdin from /dev/null and none of the app's other descriptors.
[[nodiscard]] SpawnResult spawnProcess(const std::vector<std::string>& argv);

class DesktopUrlOpener {
public:
    explicit DesktopUrlOpener(Spawner spawner = spawnProcess) : spawner_(std::move(spawner)) {}
    ~DesktopUrlOpener() { reapFinished(); }
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // Refuses, with a log line, anything but an http:// or https:// address. False when refused or
    // when xdg-open could not be started.
    bool open(std::string_view url);
    // Collects the children that have ended, without waiting; call it once a frame.
    void reapFinished();
    [[nodiscard]] std::size_t runningChildren() const { return children_.size(); }

private:
    Spawner spawner_;
    std::vector<pid_t> children_;
};

}  // namespace vantoro
