/*
 * Drives the command line inside the test process, with string streams in place of the console, so
 * that a test can compare status, output and log exactly.
 */
#include "solver_tool.h"

#include <sstream>

#include "solver_cli.h"

namespace vantoro::search_test {

std::string shippedBookPath() { return std::string(VANTORO_ASSETS) + "/solver/opening.book"; }

ToolRun runSolverTool(const std::vector<std::string>& args, const std::string& input, const std::string& defaultBook) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream log;
    const int status = solver_cli::run(args, defaultBook, in, out, log);
    return {status, out.str(), log.str()};
}

}  // namespace vantoro::search_test
