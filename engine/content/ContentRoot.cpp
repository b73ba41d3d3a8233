#include "engine/content/ContentRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

ContentRoot::ContentRoot(const fs::path& root) {
    std::error_code ec;
    root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) root_ = root.lexically_normal();
    if (!root_.has_filename()) root_ = root_.parent_path(); // "content/" and "content" alike
}

std::string ContentRoot::CheckName(std::string_view name) {
    if (name.empty()) return "empty path";
    if (name.find('\0') != std::string_view::npos) return "path with a NUL character";
    fs::path path{std::string(name)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "absolute path; content paths are relative to the content folder";
    for (const auto& part : path)
        if (part == "..") return "path leaves the content folder (\"..\")";
    return "";
}

std::optional<fs::path> ContentRoot::Resolve(std::string_view name, std::string& error) const {
    error = CheckName(name);
    if (!error.empty()) return std::nullopt;
    std::error_code ec;
    fs::path full = root_ / fs::path(std::string(name));
    fs::path canonical = fs::canonical(full, ec);
    if (ec) {
        error = "no such file";
        return std::nullopt;
    }
    // A link may lead anywhere; what counts is where the file really is.
    auto [rootEnd, fileEnd] = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
    if (rootEnd != root_.end()) {
        error = "path leaves the content folder (through a link)";
        return std::nullopt;
    }
    if (!fs::is_regular_file(canonical, ec)) {
        error = "not a file";
        return std::nullopt;
    }
    return canonical;
}

std::string ContentRoot::NameOf(const fs::path& file) const {
    return file.lexically_relative(root_).generic_string();
}

bool ContentRoot::ReadText(const fs::path& file, std::string& text, std::string& error) {
    // Opened without waiting, so that a pipe with no writer cannot hold the game up; then refused
    // unless it is a regular file of a bounded size, so that a device or a huge file is not read
    // without end.
    int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error =
            errno == ENOENT ? "no such file" : "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    struct stat facts {};
    bool ok = fstat(descriptor, &facts) == 0;
    if (!ok)
        error = "cannot be read";
    else if (S_ISDIR(facts.st_mode))
        error = "is a folder, not a file";
    else if (!S_ISREG(facts.st_mode))
        error = "is not a regular file";
    else if (facts.st_size > static_cast<off_t>(MaxTextBytes))
        error = "is larger than the " + std::to_string(MaxTextBytes >> 20) + " MB a content file may have";
    ok = ok && error.empty();
    text.clear();
    if (ok) text.resize(static_cast<std::size_t>(facts.st_size));
    std::size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t got = read(descriptor, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            if (!ok) error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
            text.resize(done); // a file that shrank while being read
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    close(descriptor);
    return ok;
}

} // namespace engine
