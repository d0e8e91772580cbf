// Runs the solver tool's command line on strings, as the tests of its output need it, and names the book
// the game ships.
#pragma once

#include <string>
#include <vector>

namespace vantoro::search_test {

// The shipped opening book, in the source tree's assets.
[[nodiscard]] std::string shippedBookPath();

struct ToolRun {
    int status;
    std::string out;
    std::string log;
};

// solver_cli::run on `args` with `input` as standard input; `defaultBook` stands for the game's own book.
[[nodiscard]] ToolRun runSolverTool(const std::vector<std::string>& args, const std::string& input,
                                    const std::string& defaultBook = shippedBookPath());

}  // namespace vantoro::search_test
