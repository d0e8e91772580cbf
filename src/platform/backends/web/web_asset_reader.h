// The game's files in a browser: those the page packs into its file system, read there, and those it leaves
// out to keep the page light (the opening book), fetched from the site when a job first reads them. A fetch
// is a synchronous request, which a worker may make; on the page's main thread it would freeze the page, so
// there the read is refused.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/assets/folder_asset_files.h"

namespace vantoro {

class WebAssetReader final : public AssetFiles {
public:
    // More than any file the game fetches: a larger answer is not the file.
    static constexpr std::size_t kMaxFetchedBytes = std::size_t{8} << 20;

    // `packagedDir`: where the page's package puts the assets in the file system ("/assets"). `fetched`: the
    // files it leaves out, fetched from `siteFolder`, an address relative to the page (the workers' scripts
    // sit beside it).
    explicit WebAssetReader(std::string packagedDir, std::vector<std::string> fetched = {"solver/opening.book"},
                            std::string siteFolder = "assets");

    [[nodiscard]] std::optional<std::string> read(std::string_view relativePath, std::string& error) const override;
    // The address of a fetched file, the file system's path of a packed one.
    [[nodiscard]] std::string location(std::string_view relativePath) const override;

private:
    [[nodiscard]] bool isFetched(std::string_view relativePath) const;
    [[nodiscard]] std::optional<std::string> fetch(std::string_view relativePath, std::string& error) const;

    FolderAssetFiles packaged_;
    std::vector<std::string> fetched_;
    std::string siteFolder_;
};

// `relativePath` as the path of an address: each byte but the unreserved ones and '/' percent-encoded.
[[nodiscard]] std::string encodedUrlPath(std::string_view relativePath);

}  // namespace vantoro
