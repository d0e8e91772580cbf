#include "support/scratch_home.h"

#include <sys/stat.h>

#include <cstdlib>

namespace vantoro::test_support {

namespace {

const ScratchHome* running = nullptr;

// Where each variable points, relative to the test's folder.
const std::pair<const char*, const char*> kLayout[] = {
    {"HOME", "home"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_CACHE_HOME", "home/.cache"},
    {"XDG_STATE_HOME", "home/.local/state"},
    {"XDG_RUNTIME_DIR", "run"},
};

}  // namespace

ScratchHome::ScratchHome(const std::filesystem::path& root, const std::string& name)
    : path_(root / name), previous_(running) {
    for (const auto& [variable, folder] : kLayout) {
        const std::filesystem::path dir = path_ / folder;
        std::filesystem::create_directories(dir);
        environment_.emplace_back(variable, dir.string());
    }
    // The runtime folder must be the user's alone, or the libraries that use it refuse it.
    ::chmod((path_ / "run").c_str(), 0700);
    enter();
}

ScratchHome::~ScratchHome() {
    running = previous_;
    if (previous_) previous_->enter();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchHome::enter() const {
    for (const auto& [variable, value] : environment_) ::setenv(variable.c_str(), value.c_str(), 1);
    running = this;
}

const ScratchHome* ScratchHome::current() { return running; }

}  // namespace vantoro::test_support
