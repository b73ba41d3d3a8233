/*
 * Runs all tweens from one list kept in the order of creation. The starting methods capture start
 * and end values in a Tween and hand it to Add, which applies it at once if it has no duration and
 * stores it otherwise. Advance moves each unpaused tween on and lets Apply write the value through
 * the object's setters, so cached poses and change lists stay current. The object's runningTweens_
 * counts its stored, unpaused tweens and must change together with the list.
 */
#include "engine/core/TweenSystem.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

float ShortWay(float from, float to) {
    // fmod keeps the sign and leaves less than a full turn either way; the two corrections bring
    // that into [-180, 180]. From 350 to 10 the difference is -340, which becomes +20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

} // namespace

void TweenSystem::AddAxis(SceneObject& object, Kind kind, float value, float duration) {
    Tween tween{.target = Handle<SceneObject>(object), .kind = kind, .duration = duration};
    glm::vec3 position = kind == Kind::LocalX ? object.LocalPosition() : object.Position();
    int axis = kind == Kind::WorldY ? 1 : kind == Kind::WorldZ ? 2 : 0;
    // A single axis needs one number, so it fills all three components and Apply reads only x.
    tween.from = glm::vec3(position[axis]);
    tween.to = glm::vec3(value);
    Add(tween);
}

void TweenSystem::MoveLocal(SceneObject& object, glm::vec3 position, float duration) {
    Add(Tween{.target = Handle<SceneObject>(object),
              .kind = Kind::LocalPosition,
              .from = object.LocalPosition(),
              .to = position,
              .duration = duration});
}

void TweenSystem::RotateLocal(SceneObject& object, glm::vec3 eulerDegrees, float duration) {
    glm::vec3 from = object.LocalEulerAngles();
    // The end angle may leave [0, 360) on purpose: from 350 to 10 it is 370, so halfway is 360 and
    // not 180.
    glm::vec3 to(from.x + ShortWay(from.x, eulerDegrees.x), from.y + ShortWay(from.y, eulerDegrees.y),
                 from.z + ShortWay(from.z, eulerDegrees.z));
    Add(Tween{.target = Handle<SceneObject>(object),
              .kind = Kind::LocalEuler,
              .from = from,
              .to = to,
              .duration = duration});
}

void TweenSystem::RotateAroundLocalLoop(SceneObject& object, glm::vec3 axis, float degrees, float duration) {
    if (duration <= 0.0f) return; // an endless loop of no length turns nothing
    // This kind uses the fields differently: `from` holds the unit axis, `to` the total angle and
    // `base` the starting rotation. The axis must not have zero length, as it is normalised here.
    Add(Tween{.target = Handle<SceneObject>(object),
              .kind = Kind::AroundLocal,
              .from = glm::normalize(axis),
              .to = glm::vec3(degrees),
              .base = object.LocalRotation(),
              .duration = duration});
}

void TweenSystem::Scale(SceneObject& object, glm::vec3 scale, float duration) {
    Add(Tween{.target = Handle<SceneObject>(object),
              .kind = Kind::LocalScale,
              .from = object.LocalScale(),
              .to = scale,
              .duration = duration});
}

void TweenSystem::Add(const Tween& tween) {
    // Tweens without length are never stored, so Advance can divide by the duration.
    if (tween.duration <= 0.0f) {
        Apply(*tween.target, tween, 1.0f);
        return;
    }
    tweens_.push_back(tween);
    ++tween.target->runningTweens_;
}

// An object with no running tween (the common case: its spin is paused already) costs nothing
// to pause, however many tweens run elsewhere.
void TweenSystem::PauseAll(const SceneObject& object) {
    if (object.runningTweens_ == 0) return;
    for (auto& tween : tweens_)
        if (tween.target == &object) tween.paused = true;
    object.runningTweens_ = 0;
}

void TweenSystem::Apply(SceneObject& object, const Tween& tween, float fraction) {
    // Not used for AroundLocal, whose `from` and `to` are not two ends of a range.
    glm::vec3 value = tween.from + (tween.to - tween.from) * fraction;
    switch (tween.kind) {
    case Kind::WorldX:
    case Kind::WorldY:
    case Kind::WorldZ: {
        // The current position is read again on each step, so the other two axes keep what other
        // tweens or callers have set.
        glm::vec3 position = object.Position();
        position[tween.kind == Kind::WorldX ? 0 : tween.kind == Kind::WorldY ? 1 : 2] = value.x;
        object.SetPosition(position);
        break;
    }
    case Kind::LocalX: {
        glm::vec3 position = object.LocalPosition();
        position.x = value.x;
        object.SetLocalPosition(position);
        break;
    }
    case Kind::LocalPosition:
        object.SetLocalPosition(value);
        break;
    case Kind::LocalEuler:
        object.SetLocalEulerAngles(value);
        break;
    case Kind::AroundLocal:
        // Multiplying on the right turns about the object's own axis. Starting from `base` each
        // time keeps rounding errors from adding up; 360 degrees at fraction 0.25 is `base` plus a
        // quarter turn.
        object.SetLocalRotation(tween.base * glm::angleAxis(glm::radians(tween.to.x * fraction), tween.from));
        break;
    case Kind::LocalScale:
        object.SetLocalScale(value);
        break;
    }
}

void TweenSystem::Advance(float seconds) {
    // Surviving tweens are moved down over the dropped ones, which keeps their order: if the
    // second of three ends, the third moves to index 1 and the list shrinks to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = tweens_[i];
        SceneObject* object = tween.target.Get();
        // A tween whose target is gone is dropped, and its counter went with the object.
        if (!object) continue;
        if (!tween.paused) {
            tween.elapsed += seconds;
            if (tween.kind == Kind::AroundLocal) {
                // The remainder carries into the next round: with a duration of 2, an elapsed time
                // of 2.2 goes on at 0.2, a fraction of 0.1.
                tween.elapsed = std::fmod(tween.elapsed, tween.duration);
                Apply(*object, tween, tween.elapsed / tween.duration);
            } else if (tween.elapsed >= tween.duration) {
                // Fraction 1 instead of the real quotient keeps a long frame from overshooting the
                // end value.
                Apply(*object, tween, 1.0f);
                --object->runningTweens_;
                continue;
            } else {
                Apply(*object, tween, tween.elapsed / tween.duration);
            }
        }
        tweens_[kept++] = tween;
    }
    tweens_.resize(kept);
}

std::size_t TweenSystem::ActiveCount(const SceneObject& object) const {
    std::size_t count = 0;
    for (const auto& tween : tweens_)
        if (!tween.paused && tween.target == &object) ++count;
    return count;
}

} // namespace engine
