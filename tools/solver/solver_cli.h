// The solver tool's command line and its loop over standard input, apart from main() so tests can run it
// on streams of their own.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace vantoro::solver_cli {

// Runs the tool on `args` (without the program name). Exit code: 0 at the end of the input (or after
// --help, --make-book or --make-positions), 1 when a book or a set could not be written, 2 on a bad flag.
int run(std::span<const std::string> args, const std::string& defaultBook, std::istream& in, std::ostream& out,
        std::ostream& log);

}  // namespace vantoro::solver_cli
