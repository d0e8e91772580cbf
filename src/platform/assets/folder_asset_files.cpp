/*
 * Reads a whole file into memory from under one folder. The path's form, the file's status and its
 * kind are checked in turn before the open, so each refusal leaves its own reason in `error`.
 */
#include "platform/assets/folder_asset_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vantoro {

std::optional<std::string> FolderAssetFiles::read(std::string_view relativePath, std::string& error) const {
    if (!isAssetPath(relativePath)) {
        error = "the path leaves the assets";
        return std::nullopt;
    }
    // Joining an absolute path would replace folder_ altogether; the check above has already
    // refused a leading '/'.
    const std::filesystem::path path = folder_ / relativePath;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // Checked before opening, since on some systems a stream opens on a folder and fails only when
    // read.
    if (!std::filesystem::is_regular_file(status)) {
        error = std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "a read failed";
        return std::nullopt;
    }
    return bytes;
}

std::string FolderAssetFiles::location(std::string_view relativePath) const {
    return (folder_ / relativePath).string();
}

}  // namespace vantoro
