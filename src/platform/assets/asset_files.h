// The game's own files (skins, images, the opening book), read by a path inside the assets: a desktop reads
// its assets folder; a browser reads what the page packaged and fetches what it left out. Read from any
// thread, jobs on worker threads included.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantoro {

class AssetFiles {
public:
    virtual ~AssetFiles() = default;
    AssetFiles(const AssetFiles&) = delete;
    AssetFiles& operator=(const AssetFiles&) = delete;

    // The bytes of the file at `relativePath` ("solver/opening.book"), or none with `error` saying why (a
    // reason, for a message that names the file by location()). A path that is not an asset path is refused.
    [[nodiscard]] virtual std::optional<std::string> read(std::string_view relativePath, std::string& error) const = 0;
    // Where the file at `relativePath` is, as a message names it: a file's path, an address.
    [[nodiscard]] virtual std::string location(std::string_view relativePath) const = 0;

protected:
    AssetFiles() = default;
};

// A path that stays inside the assets: relative, segments joined by '/', none of them empty, "." or "..",
// and no '\', ':' or NUL (a drive, a scheme or a path of another system).
[[nodiscard]] bool isAssetPath(std::string_view relativePath);

}  // namespace vantoro
