/*
 * Builds each closed shape once and hands it, with a volume worked out by formula, to a shared
 * probe that checks closure, winding and enclosed volume.
 */
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/render/Meshes.h"
#include "tests/support/MeshProbes.h"

namespace {

using namespace engine;

TEST(MeshesTest, ClosedShapesWindOutwardWithMatchingNormalsAndEnclosedVolume) {
    const double pi = glm::pi<double>();
    const struct {
        std::string name;
        std::function<MeshData()> make;
        // The round formulas describe smooth shapes, so the faceted meshes need slack. The
        // pyramid's radius sqrt(0.5) gives a base of side 1, hence 1 * 1.5 / 3 = 0.5; the tile
        // loses four edge prisms, 0.1 - 0.0008 = 0.0992.
        double volume;
        double tolerance;
    } cases[] = {
        {"box",
         [] {
             return MakeBox({1, 2, 3});
         },
         6.0, 1e-6},
        {"cylinder", [] { return MakeCylinder(0.5f, 2.0f, 48); }, pi * 0.25 * 2.0, 0.01},
        {"torus", [] { return MakeTorus(1.0f, 0.25f, 64, 24); }, 2 * pi * pi * 1.0 * 0.0625, 0.02},
        {"cone", [] { return MakeCone(0.5f, 1.5f, 48); }, pi * 0.25 * 1.5 / 3.0, 0.01},
        {"pyramid", [] { return MakeCone(std::sqrt(0.5f), 1.5f, 4); }, 1.0 * 1.5 / 3.0, 1e-4},
        {"tile", [] { return MakeTile(1.0f, 1.0f, 0.1f, 0.02f); }, 0.1 - 4 * 0.5 * 0.02 * 0.02 * 1.0, 0.01},
    };
    for (const auto& c : cases)
        support::ExpectClosedAndOutward(c.name, c.make(), c.volume, c.tolerance);
}

} // namespace
