#include "app/web/SyncedStore.h"

#include <emscripten.h>

namespace app {

SyncedStore::SyncedStore(std::unique_ptr<engine::StoreBackend> file) : file_(std::move(file)) {}

engine::StoreEntries SyncedStore::Load() {
    return file_->Load();
}

bool SyncedStore::Save(const engine::StoreEntries& entries, const engine::StoreChanges& changes) {
    const bool saved = file_->Save(entries, changes);
    // The page copies the file to IndexedDB and tells the player once if that fails.
    EM_ASM(Module.prismSave());
    return saved;
}

} // namespace app
