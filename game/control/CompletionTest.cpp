/*
 * Decides whether a board is solved by comparing a kept count of white indicators with the number
 * collected, and shows or hides the finish control accordingly. Prepare has to run first, as it
 * fills the indicator list and the slot table that Painted searches. Painted then moves the count
 * one indicator at a time, while Run rebuilds it from the sprites. Both tests end in Show, which
 * alone handles the delay.
 */
#include "game/control/CompletionTest.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/World.h"

namespace game {

namespace {

void AddIndicators(const engine::SceneObject* group,
                   std::vector<engine::Handle<engine::SpriteRenderer>>& into) {
    if (!group) return;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        const engine::SceneObject& element = group->Child(i);
        // A childless element adds no entry. A first child without a sprite adds an empty handle,
        // which keeps its place but is not counted as white.
        if (element.ChildCount() > 0)
            into.emplace_back(element.Child(0).GetComponent<engine::SpriteRenderer>());
    }
}

bool IsWhite(const engine::SpriteRenderer* indicator) {
    return indicator && indicator->color == glm::vec4(1.0f);
}

} // namespace

void CompletionTest::Prepare(const engine::World& world) {
    finishControl = world.Find("Next");
    if (finishControl) finishControl->SetActive(false);
    indicators.clear();
    AddIndicators(world.Find("EndComp"), indicators);
    AddIndicators(world.Find("MustButtons"), indicators);
    // The table spans just the slot range in use: indicators in slots 40, 42 and 45 give six
    // entries, of which 41, 43 and 44 stay at generation 0. With no live indicator, first stays
    // above last and the table is empty.
    std::uint32_t first = UINT32_MAX;
    std::uint32_t last = 0;
    for (const auto& indicator : indicators) {
        if (!indicator) continue;
        first = std::min(first, indicator.Id().index);
        last = std::max(last, indicator.Id().index);
    }
    firstIndex_ = first;
    places_.assign(first <= last ? last - first + 1 : 0, Place{});
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        if (!indicators[i]) continue;
        const engine::ObjectId id = indicators[i].Id();
        places_[id.index - first] = Place{id.generation, static_cast<std::uint32_t>(i)};
    }
    Recount();
}

void CompletionTest::Recount() {
    white_.assign(indicators.size(), 0);
    whiteCount_ = 0;
    for (std::size_t i = 0; i < indicators.size(); ++i)
        if (IsWhite(indicators[i].Get())) white_[i] = 1, ++whiteCount_;
}

void CompletionTest::Painted(const engine::SpriteRenderer& indicator, std::uint32_t& place) {
    const engine::ObjectId id = indicator.Id();
    // The memo counts only if the whole id matches. The generation check below turns away an
    // object that merely reuses an indicator's slot.
    if (place >= indicators.size() || indicators[place].Id() != id) {
        if (id.index < firstIndex_ || id.index - firstIndex_ >= places_.size()) return;
        const Place& entry = places_[id.index - firstIndex_];
        if (entry.generation != id.generation) return;
        place = entry.place;
    }
    if (place >= white_.size()) return;
    const std::uint8_t white = IsWhite(&indicator) ? 1 : 0;
    std::uint8_t& known = white_[place];
    // Only a change of whiteness moves the count, so repeated paintings cannot count an indicator
    // twice.
    if (known == white) return;
    whiteCount_ = white ? whiteCount_ + 1 : whiteCount_ - 1;
    known = white;
}

void CompletionTest::Run(double now, float delay) {
    Recount();
    Show(whiteCount_ == indicators.size(), now, delay);
}

void CompletionTest::RunFromCount(double now, float delay) {
    Show(whiteCount_ == indicators.size(), now, delay);
}

void CompletionTest::Show(bool solved, double now, float delay) {
    if (mover) mover->SetEnabled(!solved);
    if (!solved) {
        if (pending_ || FinishShown()) brokenAt_ = now;
        pending_ = false;
        if (finishControl) finishControl->SetActive(false);
        return;
    }
    if (FinishShown()) return;
    if (!pending_) {
        pending_ = true;
        // Solved at 10.0, then broken and solved again both at 10.5, the board keeps 10.0; solved
        // again at 10.6, it starts a new delay.
        if (brokenAt_ != now) solvedAt_ = now;
    }
    if (now - solvedAt_ < delay) return;
    pending_ = false;
    if (finishControl) finishControl->SetActive(true);
}

} // namespace game
