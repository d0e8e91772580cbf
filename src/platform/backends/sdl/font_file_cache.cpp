/*
 * Keeps the font files found for a list of families in a small JSON file. The two lists run in
 * parallel, with one file for each family. Reading gives back the files only if the whole entry
 * still fits the request; otherwise the caller gets nothing. Writing goes through a temporary file
 * and a rename, so a reader never meets a half-written cache.
 */
#include "platform/backends/sdl/font_file_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace vantoro {

namespace fs = std::filesystem;

fs::path fontFileCachePath() {
    // The XDG rules ignore a relative cache folder.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "vantoro" / "font-files.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".cache" / "vantoro" / "font-files.json";
    // With no usable folder the empty path makes the read return nothing and the write return
    // false.
    return {};
}

std::optional<std::vector<std::string>> readFontFileCache(const fs::path& cache,
                                                          const std::vector<std::string>& families) {
    if (cache.empty()) return std::nullopt;
    std::ifstream in(cache);
    if (!in) return std::nullopt;
    // With exceptions off, invalid JSON gives a discarded value, which fails the object test
    // below.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto cachedFamilies = json.find("families");
    const auto cachedFiles = json.find("files");
    // The comparison includes order, because files are matched to families by position: the same
    // families in another order are a miss.
    if (cachedFamilies == json.end() || cachedFiles == json.end() || *cachedFamilies != nlohmann::json(families) ||
        !cachedFiles->is_array() || cachedFiles->size() != families.size())
        return std::nullopt;
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& file : *cachedFiles) {
        // One file that has since been removed rejects the whole list.
        if (!file.is_string() || !fs::is_regular_file(file.get<std::string>(), ec)) return std::nullopt;
        files.push_back(file.get<std::string>());
    }
    return files;
}

bool writeFontFileCache(const fs::path& cache, const std::vector<std::string>& families,
                        const std::vector<std::string>& files) {
    if (cache.empty()) return false;
    std::error_code ec;
    // A failure here is not tested, as opening the temporary file then fails too and is caught
    // below.
    fs::create_directories(cache.parent_path(), ec);
    // A name of this process's own, so two games starting at once never write into the same file.
    fs::path temporary = cache;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"families", families}, {"files", files}}.dump() << '\n';
        // Closing flushes the buffer, so a full disk shows in the test that follows.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The temporary file lies in the cache's own folder, so the rename stays on one file system
    // and replaces an old cache in one step.
    fs::rename(temporary, cache, ec);
    if (!ec) return true;
    fs::remove(temporary, ec);
    return false;
}

}  // namespace vantoro
