// The command line of vantoro-config-server. Exit codes: 0 stopped by a signal, 1 the address could not
// be had, 2 a bad argument, config file or TLS file.
#pragma once

#include <ostream>
#include <string>

namespace vantoro {

class ConfigServer;

// What SIGHUP does: the file is read again, and a bad one leaves the running configuration in place, so
// a typo never takes the service down. Says which on `err`; true when the new file is in use.
bool reloadConfig(ConfigServer& server, const std::string& file, std::ostream& err);

[[nodiscard]] int runConfigServer(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace vantoro
