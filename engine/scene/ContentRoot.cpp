/*
 * Turns content names into files that really lie under one folder, and reads their text. Resolve
 * first has CheckName refuse a name on its spelling alone, then asks the disk where the file is
 * and compares that with the root. Failures come back as message text, with an empty string from
 * CheckName meaning a good name.
 */
#include "engine/scene/ContentRoot.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

ContentRoot::ContentRoot(const fs::path& root) {
    std::error_code ec;
    root_ = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) root_ = root.lexically_normal();
    // A trailing slash leaves an empty last element, which the comparison in Resolve would not
    // match in a file's path.
    if (!root_.has_filename()) root_ = root_.parent_path(); // "content/" and "content" alike
}

std::string ContentRoot::CheckName(std::string_view name) {
    if (name.empty()) return "empty path";
    if (name.find('\0') != std::string_view::npos) return "path with a NUL character";
    fs::path path{std::string(name)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "absolute path; content paths are relative to the content folder";
    // Whole elements are compared, so "a..b" passes while "a/../b" is refused, though it would
    // stay inside.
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
    // The root must be used up element by element: for root "/g/content", the file "/g/content2/x"
    // stops at "content2" and is refused.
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

} // namespace engine
