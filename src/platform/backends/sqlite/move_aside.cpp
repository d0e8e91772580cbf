#include "platform/backends/sqlite/move_aside.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

namespace vantoro {

namespace {

constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};
// A folder crowded with old copies must not hold up a launch.
constexpr int kNamesTried = 1000;

// Links every part under `base`; a link, unlike a rename, fails instead of replacing what is there. On
// failure the links made are taken back (the originals still stand) and errno tells why.
bool linkAll(const std::string& file, const std::vector<std::string>& parts, const std::string& base) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (::link((file + parts[i]).c_str(), (base + parts[i]).c_str()) == 0) continue;
        const int why = errno;
        for (std::size_t k = 0; k < i; ++k) ::unlink((base + parts[k]).c_str());
        errno = why;
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> moveAside(const std::string& file, std::string& error) {
    std::vector<std::string> parts{""};
    std::error_code ec;
    for (const char* journal : kJournals)
        if (std::filesystem::exists(file + journal, ec)) parts.emplace_back(journal);
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string stem = file + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; n <= kNamesTried; ++n) {
        const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (linkAll(file, parts, base)) {
            for (const std::string& part : parts) ::unlink((file + part).c_str());
            return base;
        }
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "every name for a copy is taken";
    return std::nullopt;
}

}  // namespace vantoro
