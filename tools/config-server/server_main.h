// The command line of vantoro-config-server. Exit codes: 0 stopped by a signal, 1 the address could not
// be had, 2 a bad argument, config file or TLS file.
#pragma once

#include <ostream>

namespace vantoro {

[[nodiscard]] int runConfigServer(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace vantoro
