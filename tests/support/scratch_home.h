// The scratch home of the running test: HOME and the XDG folders point into it, in the test's own process
// and in every binary it starts, so nothing a test or the game writes lands in the real home.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vantoro::test_support {

class ScratchHome {
public:
    // Makes a fresh folder under `root` and points this process's environment into it, until the object
    // goes and the home that was current before it is current again.
    ScratchHome(const std::filesystem::path& root, const std::string& name);
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Name and value of each variable that points into the folder.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& environment() const { return environment_; }

    // The innermost home now current; null when there is none.
    [[nodiscard]] static const ScratchHome* current();

private:
    void enter() const;

    std::filesystem::path path_;
    const ScratchHome* previous_;
    std::vector<std::pair<std::string, std::string>> environment_;
};

}  // namespace vantoro::test_support
