#include "support/run_binary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "support/scratch_home.h"

namespace vantoro::test_support {

ScratchDir::ScratchDir() {
    // The process id and a random number keep tests that run side by side apart.
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("vantoro-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code remove_all reports failure instead of throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchDir::write(const std::string& name, const std::string& content) const {
    auto file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

namespace {

// The child gets the test's scratch home by name, whatever the test did to its own environment since,
// and no network unless the test's arguments say `--reachable yes`: the machine's interfaces never count.
std::string childEnvironment() {
    std::string words = "env VANTORO_REACHABLE=no";
    if (const ScratchHome* home = ScratchHome::current())
        for (const auto& [name, value] : home->environment())
            words.append(" ").append(name).append("='").append(value).append("'");
    return words;
}

// A cross build's emulator, the one ctest runs the tests with; nothing for a native build.
std::string emulator() {
    const char* words = std::getenv("TEST_BINARY_EMULATOR");
    return words ? words : "";
}

}  // namespace

bool underEmulator() { return !emulator().empty(); }

RunResult runVantoro(const std::string& args, const std::string& wrapper) {
    const std::string cmd = childEnvironment() + " " + wrapper + " " + emulator() + " " + VANTORO_BINARY +
                            " --assets " + VANTORO_ASSETS + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Broken JSON gives a discarded value, not an exception.
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace vantoro::test_support
