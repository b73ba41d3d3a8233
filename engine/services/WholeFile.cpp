/*
 * Replaces a file in one step by filling a temporary file beside it and renaming that over the
 * target. Until the rename the target is untouched, and each failure after the temporary file
 * exists removes it again.
 */
#include "engine/services/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// The permissions a plain new file gets under the process's umask (a temporary file has 0600).
mode_t NewFileMode() {
    // umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    struct stat held {};
    // lstat looks at a link itself, not its target; a missing path passes.
    if (lstat(path.c_str(), &held) == 0 && !S_ISREG(held.st_mode) && !S_ISLNK(held.st_mode)) {
        error = S_ISDIR(held.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    }
    // The same folder means the same file system, which rename needs.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int file = mkstemp(temporary.data());
    if (file < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool written = fchmod(file, NewFileMode()) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t wrote = write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) done += static_cast<std::size_t>(wrote);
    }
    // The bytes reach the disk before the name points at them.
    written = written && fsync(file) == 0;
    const int cause = errno;
    written = close(file) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(written ? errno : (cause ? cause : EIO));
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
