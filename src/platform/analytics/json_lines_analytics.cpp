#include "platform/analytics/json_lines_analytics.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/settings/private_files.h"

namespace vantoro {

namespace {

// The clock is mixed in so that two launches differ even where random_device is a fixed sequence.
std::string newLaunchId() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::mt19937_64 mix((std::uint64_t{device()} << 32 | device()) ^ now);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mix()));
    return text;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataDir, JsonLinesOptions options)
    : dir_(std::move(dataDir)), path_(dir_ / "analytics.jsonl"), options_(options), launchId_(newLaunchId()) {}

std::filesystem::path JsonLinesAnalytics::oldPath(int n) const {
    return dir_ / ("analytics." + std::to_string(n) + ".jsonl");
}

void JsonLinesAnalytics::recorded(const AnalyticsEvent& event) {
    if (failed_) return;
    const std::string line =
        analyticsEventJson(event, true, launchId_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        '\n';
    if (!file_ && !openFile()) return;
    // The bound is checked before writing, so the event that crosses it opens the new file and is never lost.
    if (size_ > 0 && size_ + line.size() > options_.maxFileBytes) rotate();
    if (!file_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() || std::fflush(file_.get()) != 0) {
        fail(std::strerror(errno));
        return;
    }
    size_ += line.size();
}

bool JsonLinesAnalytics::openFile() {
    std::error_code ec;
    makePrivateFolder(dir_, ec);
    file_.reset(openPrivateForAppend(path_));
    if (!file_) {
        fail(std::strerror(errno));
        return false;
    }
    const auto size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : size;
    return true;
}

void JsonLinesAnalytics::rotate() {
    file_.reset();
    std::error_code ec;
    if (options_.keptOldFiles > 0) {
        std::filesystem::remove(oldPath(options_.keptOldFiles), ec);
        for (int n = options_.keptOldFiles - 1; n >= 1; --n)
            if (std::filesystem::exists(oldPath(n), ec)) std::filesystem::rename(oldPath(n), oldPath(n + 1), ec);
        std::filesystem::rename(path_, oldPath(1), ec);
    } else {
        std::filesystem::remove(path_, ec);
    }
    // A file that cannot be moved aside is written on past the bound rather than losing events.
    if (ec && !rotationFailed_) {
        rotationFailed_ = true;
        spdlog::warn("analytics: could not rotate {}: {}; writing on past the size bound", path_.string(),
                     ec.message());
    }
    openFile();
}

void JsonLinesAnalytics::fail(const std::string& why) {
    failed_ = true;
    file_.reset();
    spdlog::warn("analytics: cannot write {}: {}; events are kept in memory only", path_.string(), why);
}

}  // namespace vantoro
