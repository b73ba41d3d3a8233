#pragma once
// The content folder, and the only way from a name in a content file to a file on disk: names are
// relative, never step up with "..", and must still lie inside the folder once every link on the
// way is followed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentRoot {
public:
    explicit ContentRoot(const std::filesystem::path& root);

    const std::filesystem::path& Path() const { return root_; }

    // Why `name` cannot name anything in content ("" when it can): empty, absolute, or with "..".
    static std::string CheckName(std::string_view name);
    // The canonical file that `name` names inside the folder, or nullopt with the reason.
    std::optional<std::filesystem::path> Resolve(std::string_view name, std::string& error) const;
    // `file` (canonical, inside the folder) as a name relative to the folder.
    std::string NameOf(const std::filesystem::path& file) const;

    // Content files are small; anything larger is refused rather than read.
    static constexpr std::size_t MaxTextBytes = std::size_t{8} << 20;
    // The whole of a regular file of at most MaxTextBytes; otherwise false with the reason.
    static bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error);

private:
    std::filesystem::path root_;
};

} // namespace engine
