#pragma once
// The level's panels in the order in which they lie on top of one another, for the back request
// (Esc). The dialogs are modal, their shade taking every press, so the dialog shown on top is
// the one opened last; beneath them all lies the side menu.
#include <vector>

#include "engine/core/SceneObject.h"

namespace game {

class PanelStack {
public:
    enum class OnBack {
        PopOut,    // a dialog
        SlideAway, // the side menu
        StayOpen,  // the end panel: it leads on, and closing it would strand the player on a solved board
    };
    struct Layer {
        engine::Handle<engine::SceneObject> panel;
        OnBack onBack = OnBack::PopOut;
    };

    void Clear() { layers_.clear(); }
    // Lays `panel` over every panel added before.
    void Add(engine::Handle<engine::SceneObject> panel, OnBack onBack) { layers_.push_back({panel, onBack}); }
    // The topmost panel that is shown; null when none is.
    const Layer* Top() const;

private:
    std::vector<Layer> layers_; // bottom first
};

} // namespace game
