#include "app/web/SyncedStore.h"

#include <emscripten.h>

namespace app {

SyncedStore::SyncedStore(std::unique_ptr<engine::StoreBackend> file) : file_(std::move(file)) {}

engine::StoreEntries SyncedStore::Load() {
    return file_->Load();
}

bool SyncedStore::Save(const engine::StoreEntries& entries) {
    const bool saved = file_->Save(entries);
    // prismSaveFailed (the page's) tells the player once that progress will not last.
    EM_ASM({
        FS.syncfs(
            false, function(error) {
                if (error) Module.prismSaveFailed(error);
            });
    });
    return saved;
}

} // namespace app
