/*
 * Creates folders and files with owner-only permissions and narrows those that already exist. Both
 * file functions go through openOwnerOnly, which returns an open descriptor for its caller to
 * close or hand on, or -1 with errno set.
 */
#include "platform/settings/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vantoro {

namespace {

constexpr mode_t kOwnerFile = S_IRUSR | S_IWUSR;

int openOwnerOnly(const std::filesystem::path& file, int flags) {
    // The mode given here counts only when open creates the file, so fchmod has to follow.
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_CLOEXEC, kOwnerFile);
    if (fd < 0) return -1;
    // A file made by an earlier version, or copied in, may be open to others.
    if (::fchmod(fd, kOwnerFile) != 0) {
        const int why = errno;
        ::close(fd);
        // close may overwrite errno, from which callers learn why fchmod failed.
        errno = why;
        return -1;
    }
    return fd;
}

}  // namespace

bool makePrivateFolder(const std::filesystem::path& dir, std::error_code& error) {
    std::filesystem::create_directories(dir, error);
    if (error) return false;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, error);
    return !error;
}

bool makePrivateFile(const std::filesystem::path& file, std::error_code& error) {
    const int fd = openOwnerOnly(file, O_RDWR);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    ::close(fd);
    return true;
}

std::FILE* openPrivateForAppend(const std::filesystem::path& file) {
    const int fd = openOwnerOnly(file, O_WRONLY | O_APPEND);
    if (fd < 0) return nullptr;
    // On success the stream owns fd and fclose closes it; on failure fd must still be closed here.
    std::FILE* stream = ::fdopen(fd, "ab");
    if (!stream) {
        const int why = errno;
        ::close(fd);
        errno = why;
    }
    return stream;
}

}  // namespace vantoro
