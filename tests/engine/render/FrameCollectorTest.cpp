/*
 * Checks that a frame collector turns a world's renderers into a frame and that what it remembers
 * between frames never goes stale. A small scene with a mesh, a line and a sprite is collected
 * once, changed and collected again, and the second frame must show the change. The id source used
 * here numbers names and logs each request, so a test can tell which name an id came from and
 * whether a name was looked up again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/draw/FrameCollector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/SceneHarness.h"

namespace {

// Ids by name, counted from `first`, and every name asked for.
class NamedIds : public engine::DrawIds {
public:
    explicit NamedIds(std::uint32_t first = 1) : next_(first) {}
    std::vector<std::string> asked;
    engine::MeshId Mesh(std::string_view name) override { return Id(name); }
    engine::TextureId Texture(std::string_view name) override { return Id(name); }
    // Throws std::out_of_range for a name that was never asked for, so a check also fails when the
    // collector did not look the name up.
    std::uint32_t IdOf(const std::string& name) const { return ids_.at(name); }

private:
    // Meshes and textures share one map and one counter. Counting from 100, the names box,
    // turnArrow, box give 100, 101, 100, while the log grows by three because repeats are logged
    // too.
    std::uint32_t Id(std::string_view name) {
        asked.emplace_back(name);
        auto [at, added] = ids_.try_emplace(std::string(name), next_);
        if (added) ++next_;
        return at->second;
    }
    std::map<std::string, std::uint32_t> ids_;
    std::uint32_t next_;
};

// The raw pointers are borrowed from components in the harness's world, so they are good only
// while this board lives.
struct Board {
    support::SceneHarness harness;
    engine::MeshRenderer* mesh = nullptr;
    engine::MeshFilter* filter = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("block");
    engine::Screen screen{64, 64};

    Board() {
        shared->SetColor("_Color", {0.2f, 0.3f, 0.4f, 1.0f});
        shared->SetTexture("dot");
        harness.Build([&](engine::World& world) {
            engine::SceneObject& block = world.CreateObject("block");
            // The mesh name stays at its default, which a later test expects to be asked for as
            // "box".
            filter = &block.AddComponent<engine::MeshFilter>();
            mesh = &block.AddComponent<engine::MeshRenderer>();
            mesh->sharedMaterial = shared;
            line = &world.CreateObject("beam").AddComponent<engine::LineRenderer>();
            line->SetPosition(1, {1, 0, 0});
            sprite = &world.CreateObject("sign").AddComponent<engine::SpriteRenderer>();
            sprite->sprite = "turnArrow";
        });
    }
};

// What a first collection has worked out must follow every change that shows on screen.
TEST(FrameCollector, ANextFrameShowsEveryChangeSinceTheLast) {
    // The change runs between two collections, and the check is given the second frame.
    struct Case {
        const char* what;
        std::function<void(Board&)> change;
        std::function<void(Board&, const engine::RenderFrame&, const NamedIds&)> check;
    };
    const std::vector<Case> cases = {
        {"the shared material's colour",
         [](Board& b) {
             b.shared->SetColor("_Color", {1, 0, 0, 1});
         },
         [](Board&, const engine::RenderFrame& f, const NamedIds&) {
             EXPECT_EQ(f.meshes()[0].material.baseColor, glm::vec4(1, 0, 0, 1));
         }},
        {"a float of the renderer's own material",
         [](Board& b) { b.mesh->GetMaterial().SetFloat("_DisintegrateAmount", 0.6f); },
         [](Board&, const engine::RenderFrame& f, const NamedIds&) {
             EXPECT_FLOAT_EQ(f.meshes()[0].material.disintegrateAmount, 0.6f);
             // The renderer's own material starts as a copy of the shared one, so the shared
             // colour must still be there after the float is set.
             EXPECT_EQ(f.meshes()[0].material.baseColor, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
         }},
        {"the mesh's name", [](Board& b) { b.filter->mesh = "cylinder"; },
         [](Board&, const engine::RenderFrame& f, const NamedIds& ids) {
             EXPECT_EQ(f.meshes()[0].mesh, ids.IdOf("cylinder"));
         }},
        {"the material's texture", [](Board& b) { b.shared->SetTexture("ring"); },
         [](Board&, const engine::RenderFrame& f, const NamedIds& ids) {
             EXPECT_EQ(f.meshes()[0].material.texture, ids.IdOf("ring"));
         }},
        {"a texture name longer than any remembered one",
         [](Board& b) { b.sprite->sprite = "aSpriteNameOfMoreThanTwentyLetters"; },
         [](Board&, const engine::RenderFrame& f, const NamedIds& ids) {
             EXPECT_EQ(f.sprites()[0].texture, ids.IdOf("aSpriteNameOfMoreThanTwentyLetters"));
         }},
        {"the line's texture", [](Board& b) { b.line->GetMaterial().SetTexture("flowDots"); },
         [](Board&, const engine::RenderFrame& f, const NamedIds& ids) {
             EXPECT_EQ(f.lines()[0].texture, ids.IdOf("flowDots"));
         }},
        {"an object switched off", [](Board& b) { b.sprite->Owner().SetActive(false); },
         [](Board&, const engine::RenderFrame& f, const NamedIds&) { EXPECT_TRUE(f.sprites().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh board, id source and collector for each case keep one change from showing in the
        // next.
        Board board;
        NamedIds ids;
        engine::FrameCollector collector(ids, board.screen);
        // This is a reference, not a copy, so all checks of the first frame come before the next
        // Collect.
        const engine::RenderFrame& first = collector.Collect(board.harness.world);
        ASSERT_EQ(first.meshes().size(), 1u);
        ASSERT_EQ(first.lines().size(), 1u);
        ASSERT_EQ(first.sprites().size(), 1u);
        EXPECT_EQ(first.lines()[0].texture, ids.IdOf("flow")); // a line without a texture of its own
        c.change(board);
        // The second Collect completes before the body of the check runs, so IdOf there already
        // knows the names this frame asked for.
        c.check(board, collector.Collect(board.harness.world), ids);
    }
}

// Ids remembered from one renderer's set are never taken for another's, even at the same address.
TEST(FrameCollector, IdsComeFromTheSetThatCollects) {
    Board board;
    // The board outlives both passes while the id source and collector are made anew. In the
    // second pass ids start at 100, so a low id remembered from the first pass would not match.
    for (std::uint32_t first : {1u, 100u}) {
        NamedIds ids(first);
        engine::FrameCollector collector(ids, board.screen);
        const engine::RenderFrame& frame = collector.Collect(board.harness.world);
        EXPECT_EQ(frame.meshes()[0].mesh, ids.IdOf("box"));
        EXPECT_EQ(frame.sprites()[0].texture, ids.IdOf("turnArrow"));
    }
}

// A scene's meshes and textures are all asked for as it first shows, those of objects still
// switched off too, and not again while nothing changes.
TEST(FrameCollector, AsksForEveryNameOfANewSceneOnce) {
    Board board;
    engine::SceneObject* hidden = nullptr;
    board.harness.Build([&](engine::World& world) {
        hidden = &world.CreateObject("marker");
        hidden->AddComponent<engine::MeshFilter>().mesh = "cone";
        hidden->AddComponent<engine::MeshRenderer>();
        hidden->SetActive(false);
    });
    NamedIds ids;
    engine::FrameCollector collector(ids, board.screen);
    collector.Collect(board.harness.world);
    EXPECT_NE(std::find(ids.asked.begin(), ids.asked.end(), "cone"), ids.asked.end());
    // The log counts repeated requests too, so an equal size after the second Collect means that
    // no name, old or new, was asked for again.
    const std::size_t asked = ids.asked.size();
    collector.Collect(board.harness.world);
    EXPECT_EQ(ids.asked.size(), asked);
}

} // namespace
