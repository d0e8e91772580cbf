// Whether this machine's TCP sockets count the bytes they received (TCP_INFO), which the configuration
// server reads to tell bytes that never made a request; an emulator may pass on only the start of it.
#pragma once

namespace vantoro::testing {

[[nodiscard]] bool socketsCountBytes();

}  // namespace vantoro::testing
