#pragma once
// The browser's store: the SQLite file lives on a file system that the page keeps in IndexedDB, and
// every save is copied there at once, so that progress outlasts a reload or a closed tab. A load or
// save that fails shows on the page once, and play goes on.
#include <memory>

#include "engine/store/StoreBackend.h"

namespace app {

class SyncedStore : public engine::StoreBackend {
public:
    explicit SyncedStore(std::unique_ptr<engine::StoreBackend> file);

    engine::StoreEntries Load() override;
    // The copy to IndexedDB finishes after this returns; a failure shows once on the page and
    // play goes on with what is in memory.
    bool Save(const std::function<void(engine::StoreEntries&, bool)>& edit,
              engine::StoreEntries& entries) override;

private:
    std::unique_ptr<engine::StoreBackend> file_;
};

} // namespace app
