// The desktop sink: every event also goes to <data dir>/analytics.jsonl as one JSON object a line,
// flushed per event, tagged with an id of this launch since every launch counts "seq" from 1 again. Past a size bound
// the file moves to analytics.1.jsonl (older ones shift up, the oldest beyond the kept count is dropped) and a new file
// starts. When the file cannot be written the events stay in memory only, after one log line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics/memory_analytics.h"

namespace vantoro {

struct JsonLinesOptions {
    std::uintmax_t maxFileBytes = std::uintmax_t{1} << 20;
    int keptOldFiles = 3;
};

class JsonLinesAnalytics final : public MemoryAnalytics {
public:
    explicit JsonLinesAnalytics(std::filesystem::path dataDir, JsonLinesOptions options = {});

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // 16 hexadecimal digits, drawn afresh for each sink, written as "launch" on each line.
    [[nodiscard]] const std::string& launchId() const { return launchId_; }
    // The n-th older file (1 is the newest of them).
    [[nodiscard]] std::filesystem::path oldPath(int n) const;
    // False once writing has failed; the events go on being kept in memory.
    [[nodiscard]] bool writing() const { return !failed_; }

protected:
    void recorded(const AnalyticsEvent& event) override;

private:
    struct CloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    bool openFile();
    void rotate();
    void fail(const std::string& why);

    std::filesystem::path dir_;
    std::filesystem::path path_;
    JsonLinesOptions options_;
    std::string launchId_;
    std::unique_ptr<std::FILE, CloseFile> file_;
    std::uintmax_t size_ = 0;
    bool failed_ = false;
    bool rotationFailed_ = false;
};

}  // namespace vantoro
