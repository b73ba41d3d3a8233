#pragma once
// How one game's save meets another's on a shared data folder: each applies what its own run
// changed to what the file holds at that moment, rather than writing back its own copy. Counters
// (attempts, hints taken, the hint balance) and a level's time add this run's difference, the
// highest level entered takes the larger, and a completed level stays completed; a level's results
// stay frozen once another game has completed it. Every other key takes this run's value. The
// flags that a run's parts signal each other with (the ready delay's, the music's) stay each run's own.
#include "engine/store/StoreBackend.h"

namespace game {

class ProgressMerge final : public engine::StoreMerge {
public:
    std::optional<engine::StoreValue> Merge(std::string_view key, const engine::StoreValue* synced,
                                            const engine::StoreValue* mine,
                                            const engine::StoreEntries& file) const override;
    bool RunsOwn(std::string_view key) const override;
};

// The one every store of the game saves with.
const engine::StoreMerge& ProgressMerging();

} // namespace game
