#pragma once
// The content check behind the application's `--check FILE...`: each scene, template or build
// list is read and checked exactly as a load would, with the types, assets and scene loaders of
// the run, then built into a scratch world (where no component behaviour runs). Each fault goes
// to `err` on a line of its own, each sound file to `out`.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

class RunContext;

// Returns 0 when every file is sound, else 1. Without `contentRoot`, each file's content folder
// is its nearest enclosing folder that is named "content" or holds a build.json.
int CheckContentFiles(const RunContext& context, const std::vector<std::string>& paths, std::ostream& out,
                      std::ostream& err);
int CheckContentFiles(const RunContext& context, const std::vector<std::string>& paths,
                      const std::filesystem::path& contentRoot, std::ostream& out, std::ostream& err);
// As the first, but a file outside every content folder whose kind has a scene loader of its own
// (not ".json") is checked where it stands, its loader given the file's absolute path and the
// content of `outsideRoot`.
int CheckContentFiles(const RunContext& context, const std::vector<std::string>& paths, std::ostream& out,
                      std::ostream& err, const std::filesystem::path& outsideRoot);

} // namespace engine
