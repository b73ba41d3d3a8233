#pragma once
// One store file that several runs open, kept in memory: each run's store loads it and saves into
// it through the same all-or-nothing edit a real file gets, so that tests of what two games on one
// folder do need no file system.
#include <memory>

#include "engine/store/KeyValueStore.h"

namespace support {

class SharedStoreFile {
public:
    // A run's store on this file, saving with `merge`.
    std::unique_ptr<engine::KeyValueStore> Open(const engine::StoreMerge* merge) {
        return std::make_unique<engine::KeyValueStore>(std::make_unique<Backend>(*this), merge);
    }
    engine::StoreEntries entries;
    // False until a save made the file a store; a new or replaced file holds none.
    bool found = false;

private:
    class Backend : public engine::StoreBackend {
    public:
        explicit Backend(SharedStoreFile& file) : file_(file) {}
        engine::StoreEntries Load() override { return file_.entries; }
        bool Save(const std::function<void(engine::StoreEntries&, bool)>& edit,
                  engine::StoreEntries& entries) override {
            entries = file_.entries;
            edit(entries, file_.found);
            file_.entries = entries;
            file_.found = true;
            return true;
        }

    private:
        SharedStoreFile& file_;
    };
};

} // namespace support
