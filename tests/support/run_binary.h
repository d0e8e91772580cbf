// Runs the real `vantoro` binary for scenario tests, in a scratch folder of the test's own.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace vantoro::test_support {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// `args` are appended to the binary's path as they stand (shell words); the binary bounds its own run by
// its script or `--frames`, and ctest's time-out bounds a hang. `wrapper` goes in front of the binary (for
// example xvfb-run and its options), and the emulator named by TEST_BINARY_EMULATOR, when set, goes right
// before it. The binary runs in the running test's scratch home, unreachable unless `args` hold
// `--reachable yes`.
[[nodiscard]] RunResult runVantoro(const std::string& args, const std::string& wrapper = "");
// True when the tests run under a cross build's emulator (TEST_BINARY_EMULATOR), for the few system
// behaviours that qemu's user mode cannot give.
[[nodiscard]] bool underEmulator();
[[nodiscard]] nlohmann::json readJson(const std::filesystem::path& file);

}  // namespace vantoro::test_support
