#include "app/web/SyncedStore.h"

#include <emscripten.h>

#include <string>
#include <string_view>

namespace app {

SyncedStore::SyncedStore(std::unique_ptr<engine::StoreBackend> file) : file_(std::move(file)) {
    // A page has no log a player sees: a store that cannot load or save says so on the page.
    file_->OnFailure([](std::string_view line) {
        const std::string text(line);
        EM_ASM({ showNotice(UTF8ToString($0)); }, text.c_str());
    });
}

engine::StoreEntries SyncedStore::Load() {
    return file_->Load();
}

bool SyncedStore::Save(const std::function<void(engine::StoreEntries&, bool)>& edit,
                       engine::StoreEntries& entries) {
    const bool saved = file_->Save(edit, entries);
    // The page copies the file to IndexedDB and tells the player once if that fails.
    EM_ASM(Module.prismSave());
    return saved;
}

} // namespace app
