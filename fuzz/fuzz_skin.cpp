// A GUI skin file of arbitrary bytes, loaded through SkinLibrary as the GUI loads one: never a crash, never
// a null skin, and the skin keeps the name it was asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>

#include "fuzz_check.h"
#include "platform/gui/skin_library.h"

namespace {

using vantoro::fuzz::require;

// One folder per fuzzing process, so parallel jobs never read each other's file; removed at exit.
class SkinFolder {
public:
    SkinFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantoro-fuzz-skin-XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
        path_ = pattern;
    }
    ~SkinFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SkinFolder(const SkinFolder&) = delete;
    SkinFolder& operator=(const SkinFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& skinDir() {
    static const SkinFolder folder;
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A broken skin logs one line; millions of them would only slow the run.
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(skinDir() / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        require(out.good(), "cannot write the skin file");
    }
    vantoro::SkinLibrary library(skinDir().string());
    const vantoro::GuiSkin* skin = library.load("fuzz");
    require(skin != nullptr, "a null skin");
    require(skin->name == "fuzz", "a skin under another name");
    require(library.load("fuzz") == skin, "a second load of the same name reads the file again");
    return 0;
}
