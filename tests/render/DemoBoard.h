/*
 * Uploads a fixed set of meshes and textures once, then describes a whole scene from them each
 * time it is asked. DemoAssets holds the ids its constructor gets from one renderer, and
 * BuildDemoBoard reads them while filling a RenderFrame, so the assets come first and the frame
 * belongs with that same renderer. Nothing is remembered between calls: the picture depends only
 * on time, size and cells, so equal arguments give an equal frame. Items are added in the order
 * floor, blocks with their marks, beam lanes, then the bar.
 */
#pragma once

// A board like a level's: floor cells, holed relay-style blocks with shape marks, emitters,
// beams, sparks, targets with turning indicators, a dissolving block, and a small UI bar. Used
// to look at the renderer and to check that a full board batches into few draw calls.

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Meshes.h"
#include "engine/render/ProceduralImages.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/presentation/PieceMeshes.h"

namespace render_test {

// Holds plain ids and has no destructor, so dropping it releases nothing in the renderer.
struct DemoAssets {
    engine::MeshId tile, blocks[4], emitter, ring, cone, marks[4];
    engine::TextureId flow, dot, dashedRing;

    explicit DemoAssets(engine::GlRenderer& r) {
        using namespace engine;
        tile = r.CreateMesh(MakeTile(0.96f, 0.96f, 0.12f, 0.03f));
        // In order: two opposite sides, two sides meeting at a corner, three sides, all four
        // sides. Top and bottom are in none of the masks.
        const uint32_t masks[4] = {
            game::BoxFaceNegZ | game::BoxFacePosZ, game::BoxFaceNegX | game::BoxFaceNegZ,
            game::BoxFacePosX | game::BoxFaceNegX | game::BoxFaceNegZ,
            game::BoxFaceNegZ | game::BoxFacePosX | game::BoxFacePosZ | game::BoxFaceNegX};
        for (int i = 0; i < 4; ++i) {
            game::HoledBoxDesc desc;
            desc.faceMask = masks[i];
            desc.shape = i % 2 == 0 ? game::HoleShape::Round : game::HoleShape::Square;
            blocks[i] = r.CreateMesh(game::MakeHoledBox(desc));
        }
        emitter = r.CreateMesh(MakeCylinder(0.32f, 0.7f, 40));
        ring = r.CreateMesh(MakeTorus(0.32f, 0.07f, 48, 16));
        cone = r.CreateMesh(MakeCone(0.3f, 0.5f, 4));
        // The order is tied to the palette in BuildDemoBoard, since one index picks both: 0 is a
        // red circle, 1 a green plus, 2 a blue square, 3 a yellow star. Reordering one list alone
        // changes which shape goes with which colour.
        const game::MarkShape shapes[4] = {game::MarkShape::Circle, game::MarkShape::Plus,
                                           game::MarkShape::Square, game::MarkShape::Star};
        for (int i = 0; i < 4; ++i) {
            marks[i] = r.CreateMesh(game::MakeMark(shapes[i], 0.34f));
        }
        flow = r.CreateTexture(MakeFlowImage(128, 16), true);
        dot = r.CreateTexture(MakeSoftDotImage(64), false);
        dashedRing = r.CreateTexture(MakeDashedRingImage(128, 6, 0.18f), false);
    }
};

// Scales first, then turns about Y, then moves. A glm::rotate applied to the result acts before
// all three, so it turns the mesh about its own origin and not about the world's.
inline glm::mat4 Place(glm::vec3 position, float yaw = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// `cells` floor cells per side; every third cell carries a block.
inline void BuildDemoBoard(engine::RenderFrame& frame, const DemoAssets& a, float time, glm::ivec2 size,
                           int cells = 15) {
    using namespace engine;
    const glm::vec3 centre(-0.4f, 0.0f, 36.3f);
    const glm::vec3 palette[4] = {
        {1.0f, 0.22f, 0.2f}, {0.2f, 1.0f, 0.35f}, {0.25f, 0.5f, 1.0f}, {1.0f, 0.82f, 0.2f}};
    // Comes before anything is added, so one frame object can be refilled for every picture.
    frame.Clear();
    const glm::vec3 eye = centre + glm::vec3(0.0f, 11.5f, -10.5f);
    const glm::quat look = glm::quatLookAtLH(glm::normalize(centre - eye), glm::vec3(0, 1, 0));
    // The cast keeps the aspect ratio fractional: 1280 by 720 gives 1.78, where integer division
    // would give 1. The height must not be zero.
    frame.SetCamera(ViewCamera::FromPose(eye, look, glm::radians(52.0f), static_cast<float>(size.x) / size.y,
                                         0.1f, 100.0f));
    frame.SetMainLight(glm::vec3(0.35f, -1.0f, 0.45f), glm::vec3(0.55f, 0.5f, 0.65f),
                       glm::vec3(0.12f, 0.13f, 0.2f));
    frame.SetClearColor(glm::vec3(0.025f, 0.03f, 0.055f));
    frame.SetFogDensity(0.025f);

    // Puts the middle of the grid on centre: with 15 cells half is 7, so cell 7 has offset 0 and
    // the ends lie at -7 and +7.
    const float half = static_cast<float>(cells - 1) * 0.5f;
    const auto cell = [&](int x, int z) {
        return centre + glm::vec3(static_cast<float>(x) - half, 0.0f, static_cast<float>(z) - half);
    };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            MeshItem tile;
            tile.mesh = a.tile;
            tile.model = Place(cell(x, z));
            // Scatters brighter-edged tiles, one in every eleven along a row: x 1, z 5 gives 7 +
            // 15 = 22 and qualifies.
            const bool required = (x * 7 + z * 3) % 11 == 0;
            tile.material.baseColor = glm::vec4(0.09f, 0.1f, 0.14f, 1.0f);
            tile.material.edgeEmission =
                required ? glm::vec3(0.2f, 0.7f, 0.9f) : glm::vec3(0.05f, 0.07f, 0.12f);
            frame.AddMesh(tile);
        }
    }
    int placed = 0;
    for (int z = 1; z < cells - 1; z += 2) {
        for (int x = 1; x < cells - 1; x += 2) {
            // Both indices are odd here, so this keeps alternate spots like a chessboard: 1,1 sums
            // to 2 and stays, 3,1 sums to 4 and is skipped. With 15 cells, 25 of the 49 spots get
            // a block.
            if ((x + z) % 4 == 0) {
                continue;
            }
            // Uses the count of blocks placed, not of spots visited, so neighbours in a row
            // differ: in row z 1 the four blocks get colours 1, 0, 3 and 2.
            const int colour = (placed * 3 + z) % 4;
            const glm::vec3 c = palette[colour];
            MeshItem block;
            block.mesh = a.blocks[(x + 3 * z) % 4];
            block.model = Place(cell(x, z) + glm::vec3(0, 0.5f, 0),
                                glm::half_pi<float>() * static_cast<float>((x * z) % 4), glm::vec3(0.86f));
            block.material.baseColor = glm::vec4(c * 0.45f + 0.08f, 1.0f);
            block.material.edgeEmission = c * 1.1f;
            block.material.dissolveColor = c;
            // The sixth block swings between 0.35 and 0.55 dissolved. A board of 7 cells places
            // only five blocks and so shows none dissolving.
            if (placed == 5) {
                block.material.disintegrateAmount = 0.45f + 0.1f * std::sin(time);
            }
            frame.AddMesh(block);
            MeshItem mark;
            mark.mesh = a.marks[colour];
            mark.model = Place(cell(x, z) + glm::vec3(0, 0.935f, 0));
            mark.material.baseColor = glm::vec4(0.02f, 0.02f, 0.02f, 1.0f);
            mark.material.emission = c * 0.9f;
            mark.material.edgeEmission = glm::mix(c, glm::vec3(1.0f), 0.5f);
            frame.AddMesh(mark);
            ++placed;
        }
    }
    // Emitters along the near edge cast beams along +z to targets on the far edge.
    for (int i = 0; i < 4; ++i) {
        // The lanes stand at x 2, 5, 8 and 11, so a board needs at least 12 cells to hold them
        // all.
        const int x = 2 + i * 3;
        const glm::vec3 c = palette[i];
        const glm::vec3 from = cell(x, 0) + glm::vec3(0, 0.5f, 0);
        const glm::vec3 to = cell(x, cells - 1) + glm::vec3(0, 0.5f, 0);
        MeshItem emitter;
        emitter.mesh = a.emitter;
        emitter.model = Place(cell(x, 0) + glm::vec3(0, 0.35f, 0));
        emitter.material.baseColor = glm::vec4(0.15f, 0.15f, 0.18f, 1.0f);
        emitter.material.emission = c * 0.35f;
        emitter.material.edgeEmission = c * 1.5f;
        frame.AddMesh(emitter);
        MeshItem nozzle;
        nozzle.mesh = a.cone;
        // The quarter turn about X carries the mesh's own +Y to +Z, the way the beams run.
        nozzle.model =
            glm::rotate(Place(from + glm::vec3(0, 0.2f, 0)), glm::half_pi<float>(), glm::vec3(1, 0, 0));
        nozzle.material.baseColor = glm::vec4(c * 0.6f, 1.0f);
        nozzle.material.emission = c * 0.5f;
        frame.AddMesh(nozzle);

        // The third lane plays a blocked beam: it stops at 55% of the way, throws sparks there,
        // and leaves its target without emission and its indicator grey and still. No block is
        // tested for being in the way.
        const bool lit = i != 2;
        const glm::vec3 end = lit ? to : glm::mix(from, to, 0.55f);
        LineItem beam;
        beam.from = from + glm::vec3(0, 0.2f, 0);
        beam.to = end + glm::vec3(0, 0.2f, 0);
        beam.width = 0.07f;
        beam.color = glm::vec4(c * 1.2f, 1.0f);
        beam.texture = a.flow;
        beam.textureOffset = {-time * 1.5f, 0.0f};
        beam.textureLength = 2.0f;
        frame.AddLine(beam);
        if (!lit) {
            ParticlePoint sparks[24];
            for (int s = 0; s < 24; ++s) {
                // Steps of 2.4 radians, about 137.5 degrees, keep successive sparks from lining
                // up.
                const float angle = static_cast<float>(s) * 2.4f + time * 3.0f;
                // The fraction grows with time and wraps, so each spark drifts from 0.05 out to
                // just under 0.3 and starts again. Time must not be negative, or fmod turns
                // negative too.
                const float radius = 0.05f + 0.25f * std::fmod(static_cast<float>(s) * 0.37f + time, 1.0f);
                sparks[s].position =
                    beam.to + glm::vec3(std::cos(angle) * radius, std::sin(angle * 1.3f) * radius, -0.15f);
                sparks[s].size = 0.16f + 0.06f * std::sin(static_cast<float>(s));
                // Fades with distance: alpha is 0.875 at radius 0.05 and nears 0.25 at 0.3, so it
                // stays above zero.
                sparks[s].color = glm::vec4(glm::mix(c, glm::vec3(1.0f), 0.3f), 1.0f - radius * 2.5f);
            }
            frame.AddParticles(sparks);
        }
        MeshItem target;
        target.mesh = a.ring;
        target.model =
            glm::rotate(Place(to + glm::vec3(0, 0.25f, 0)), glm::half_pi<float>(), glm::vec3(1, 0, 0));
        target.material.baseColor = glm::vec4(c * 0.5f, 1.0f);
        target.material.emission = lit ? c * 0.8f : glm::vec3(0.0f);
        target.material.edgeEmission = c;
        frame.AddMesh(target);
        SpriteItem indicator;
        // Spins in the sprite's own plane, one full turn for every 3 units of time.
        indicator.model = glm::rotate(Place(to + glm::vec3(0, 0.9f, 0), 0.0f, glm::vec3(0.8f)),
                                      lit ? time * glm::two_pi<float>() / 3.0f : 0.0f, glm::vec3(0, 0, 1));
        indicator.color = lit ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
        indicator.texture = a.dashedRing;
        indicator.additive = lit;
        frame.AddSprite(indicator);
        // Lights beyond the frame's limit are left out, while the rest of the lane is still drawn.
        if (i < RenderFrame::kMaxPointLights) {
            frame.AddPointLight({glm::mix(from, to, 0.5f) + glm::vec3(0, 0.6f, 0), 6.0f, c * 0.9f});
        }
    }

    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    frame.AddRect({16, h - 76, w - 32, 60}, glm::vec4(0.05f, 0.06f, 0.1f, 0.78f), 18.0f);
    frame.AddText("Nível 3 — Уровень 3", {36, h - 76, w - 72, 60}, 28, glm::vec4(0.92f, 0.95f, 1.0f, 1.0f),
                  TextAlign::Start, TextAlign::Center);
    // Sits centred in the bar's height, 10 units in from either edge: 60 less 40, halved.
    frame.AddRect({w - 196, h - 66, 160, 40}, glm::vec4(0.2f, 0.55f, 1.0f, 0.95f), 20.0f);
    frame.AddText("Próximo ▶", {w - 196, h - 66, 160, 40}, 20, glm::vec4(1.0f), TextAlign::Center,
                  TextAlign::Center);
}

} // namespace render_test
