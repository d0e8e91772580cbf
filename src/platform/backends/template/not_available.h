// What the template backend says of every operation it lacks: one warning the first time each operation is
// asked for, so a port's first runs list what is left to fill in without flooding the log.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace vantoro {

class NotAvailable {
public:
    // Logs "SERVICE: OPERATION: not available on this platform" the first time the pair is reported. One
    // object serves a whole platform, so in an app each operation is reported once per process.
    void report(std::string_view service, std::string_view operation);

private:
    std::mutex lock_;
    std::set<std::string, std::less<>> reported_;
};

// "SERVICE: OPERATION: not available on this platform", for the log and for the failures callers see.
[[nodiscard]] std::string notAvailableText(std::string_view service, std::string_view operation);

}  // namespace vantoro
