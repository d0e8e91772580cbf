// The test binary's entry point. Before each test it resets every class-wide field and gives the test a
// scratch home of its own, so a whole suite runs in one process, nothing lands in the real home, and what
// one test leaves behind (a destroyed singleton, a stale subscriber) shows in the next.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/class_wide_state.h"
#include "support/scratch_home.h"

namespace {

using vantoro::test_support::ScratchHome;

class FreshStart : public ::testing::EmptyTestEventListener {
public:
    explicit FreshStart(std::filesystem::path root) : root_(std::move(root)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        vantoro::resetClassWideState();
        home_ = std::make_unique<ScratchHome>(root_, "test-" + std::to_string(++count_));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { home_.reset(); }

private:
    std::filesystem::path root_;
    std::unique_ptr<ScratchHome> home_;
    int count_ = 0;
};

// The app's own variables in the developer's shell would change what the binary under test does.
void forgetAppVariables() {
    std::vector<std::string> names;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("VANTORO_")) names.emplace_back(text.substr(0, text.find('=')));
    }
    for (const std::string& name : names) ::unsetenv(name.c_str());
}

// A fresh folder for this process, which also becomes its temporary folder, so that whatever a test puts
// there stays apart from the suites running beside it. Its name is drawn at random: a process id tells no
// processes apart under Emscripten, whose getpid is the same for every run.
std::filesystem::path makeScratchRoot() {
    std::random_device entropy;
    for (;;) {
        const auto folder = std::filesystem::temp_directory_path() / ("vantoro-tests-" + std::to_string(entropy()));
        if (!std::filesystem::create_directory(folder)) continue;
        ::setenv("TMPDIR", folder.c_str(), 1);
        return folder;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    forgetAppVariables();
    const auto root = makeScratchRoot();
    int status = 0;
    {
        // A suite's own set-up and tear-down run outside its tests, and keep out of the real home too.
        const ScratchHome outsideTests(root, "suites");
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart(root));
        status = RUN_ALL_TESTS();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return status;
}
