// The assets as files under one folder: the desktop's and the headless runs' assets folder, a test's scratch one.
#pragma once

#include <filesystem>

#include "platform/assets/asset_files.h"

namespace vantoro {

class FolderAssetFiles final : public AssetFiles {
public:
    explicit FolderAssetFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    [[nodiscard]] std::optional<std::string> read(std::string_view relativePath, std::string& error) const override;
    // The file's path under the folder.
    [[nodiscard]] std::string location(std::string_view relativePath) const override;

private:
    std::filesystem::path folder_;
};

}  // namespace vantoro
