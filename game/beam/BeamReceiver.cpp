/*
 * Finds who answers for a struck or dropped object by comparing its tag with four interned names;
 * any other tag gives an empty ReceiverEnd.
 */
#include "game/beam/BeamReceiver.h"

#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/beam/Target.h"
#include "game/world/Tags.h"

namespace game {
namespace {

// Every cast tests the struck object's tag: interned once, each test is a comparison of numbers.
const engine::Name kRelayBlockTag{tag::RelayBlock};
const engine::Name kPortalMainEndTag{tag::PortalMainEnd};
const engine::Name kPortalSecondEndTag{tag::PortalSecondEnd};
const engine::Name kTargetTag{tag::Target};

} // namespace

ReceiverEnd ReceiverOf(const engine::SceneObject& object) {
    if (object.CompareTag(kRelayBlockTag)) return {object.GetComponent<RelayBlock>(), PieceRole::Relay};
    if (object.CompareTag(kPortalMainEndTag)) return {object.GetComponent<Portal>(), PieceRole::PortalMain};
    // With no parent the receiver is null while the role still reads PortalSecond, so a caller has
    // to test the receiver and not the role.
    if (object.CompareTag(kPortalSecondEndTag))
        return {object.Parent() ? object.Parent()->GetComponent<Portal>() : nullptr, PieceRole::PortalSecond};
    if (object.CompareTag(kTargetTag)) return {object.GetComponent<Target>(), PieceRole::Target};
    return {};
}

} // namespace game
