#pragma once
// The numbered scenes of the build as a level needs them: how many there are (index 0 is the main
// scene, the levels follow) and loading one of them, asynchronously (the current scene runs at
// least one more frame). The app sets one as a world service from its build list; without it a
// level loads nothing.

namespace game {

class NumberedScenes {
public:
    virtual ~NumberedScenes() = default;
    virtual int Count() const = 0;
    virtual void Load(int buildIndex) const = 0;
};

} // namespace game
