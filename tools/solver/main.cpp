#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "solver_cli.h"

namespace {

// The source tree's book for a binary inside its build tree; else the installed one, the copy beside the
// binary first (an install unpacked or moved elsewhere), then the one where the prefix puts it.
std::string defaultBook() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path build = fs::weakly_canonical(VANTORO_BUILD_DIR, ec);
    if (!exe.empty() && !build.empty()) {
        const auto [b, e] = std::mismatch(build.begin(), build.end(), exe.begin(), exe.end());
        if (b == build.end()) return VANTORO_SOURCE_BOOK;
    }
    if (!exe.empty()) {
        const fs::path beside = (exe.parent_path() / VANTORO_BOOK_FROM_BIN).lexically_normal();
        if (fs::is_regular_file(beside, ec)) return beside.string();
    }
    return VANTORO_INSTALLED_BOOK;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vantoro::solver_cli::run(args, defaultBook(), std::cin, std::cout, std::cerr);
}
