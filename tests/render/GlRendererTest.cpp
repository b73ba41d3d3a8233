/*
 * Draws small scenes of known geometry and checks the pixels that come out, once for each GL API.
 * The fixture opens the context, creates the meshes and texture, and sets up a frame with camera,
 * light and clear colour; a test adds its items, draws, and reads the image back. World points are
 * turned into pixels with the frame's own camera, so the probes follow the view. Tests that draw
 * several frames clear the items in between and rely on the camera staying set. Checks use
 * thresholds and shares rather than exact colours.
 */
#include <fstream>
#include <iterator>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/Meshes.h"
#include "engine/render/ProceduralImages.h"
#include "engine/render/RenderFrame.h"
#include "game/presentation/PieceMeshes.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

using namespace engine;
using render_test::ColorAt;
using render_test::Luminance;
using render_test::ToPixel;

// The text and ring tests use fixed pixel positions, so a smaller size could cut off what they
// look at.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The camera sits on the -z side looking along +z at the origin, the light comes from over its
// shoulder, so the box face that points at the camera (-z) is lit.
class GlRendererTest : public ::testing::TestWithParam<GlApi> {
protected:
    void SetUp() override {
        gl_.Open(kWidth, kHeight, GetParam());
        if (HasFatalFailure()) {
            return;
        }
        // If the driver handed out the other API, the suite would test the same one twice and
        // still pass.
        ASSERT_EQ(gl_.window->api(), GetParam()) << gl_.window->version();
        game::HoledBoxDesc holed;
        // The -z face is the one the camera sees, so its hole is what the recess test looks into.
        holed.faceMask = game::BoxFaceNegZ | game::BoxFacePosX;
        holedBox_ = gl_.renderer->CreateMesh(game::MakeHoledBox(holed));
        box_ = gl_.renderer->CreateMesh(MakeBox(glm::vec3(1.0f)));
        flow_ = gl_.renderer->CreateTexture(MakeFlowImage(64, 16), true);
        // From z = -4 with no rotation the view runs along +z. The box spans -0.5 to 0.5, so its
        // near face is at z = -0.5, or at -0.7 when scaled by 1.4; the probes below use these
        // depths.
        frame_.SetCamera(ViewCamera::FromPose({0, 0, -4}, glm::quat(1, 0, 0, 0), glm::radians(50.0f),
                                              static_cast<float>(kWidth) / kHeight, 0.1f, 50.0f));
        frame_.SetMainLight(glm::vec3(0.3f, -0.4f, 1.0f), glm::vec3(0.9f), glm::vec3(0.15f));
        // Kept very dark because several tests take a luminance under 0.06 to mean that the
        // background shows.
        frame_.SetClearColor(glm::vec3(0.02f, 0.02f, 0.03f));
    }

    // The scale is applied before the translation, so the position is in world units whatever the
    // scale.
    MeshItem Item(MeshId mesh, glm::vec3 position, float scale, glm::vec4 color) const {
        MeshItem item;
        item.mesh = mesh;
        item.model = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
        item.material.baseColor = color;
        return item;
    }

    render_test::OffscreenGl gl_;
    RenderFrame frame_;
    MeshId holedBox_ = 0;
    MeshId box_ = 0;
    TextureId flow_ = 0;
};

TEST_P(GlRendererTest, WorldAxesShowAsTheLeftHandedCameraSees) {
    // A black base colour leaves only the emission visible, so each box shows in one pure colour
    // and the light cannot upset the colour tests.
    MeshItem right = Item(box_, {1.2f, 0, 0}, 0.3f, glm::vec4(0, 0, 0, 1));
    right.material.emission = {1, 0, 0};
    MeshItem up = Item(box_, {0, 1.0f, 0}, 0.3f, glm::vec4(0, 0, 0, 1));
    up.material.emission = {0, 1, 0};
    frame_.AddMesh(right);
    frame_.AddMesh(up);
    const Bitmap image = gl_.Draw(frame_);

    // Sums of pixel positions; divided by the counts they give the centre of each coloured box.
    glm::dvec2 redSum(0), greenSum(0);
    int red = 0, green = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 c = ColorAt(image, {x, y});
            if (c.r > 0.5f && c.g < 0.2f) {
                redSum += glm::dvec2(x, y);
                ++red;
            } else if (c.g > 0.5f && c.r < 0.2f) {
                greenSum += glm::dvec2(x, y);
                ++green;
            }
        }
    }
    // Makes sure that each box is really seen, and that the divisions below are not by zero.
    ASSERT_GT(red, 50);
    ASSERT_GT(green, 50);
    // The box must lie right of column 192. A right-handed camera looking along +z would show +x
    // on the left instead.
    EXPECT_GT(redSum.x / red, kWidth * 0.6) << "+x must show to the right";
    EXPECT_NEAR(redSum.y / red, kHeight / 2.0, 8.0);
    // Above row 96, as row 0 is the top of the image.
    EXPECT_LT(greenSum.y / green, kHeight * 0.4) << "+y must show upwards (rows count from the top)";
    EXPECT_NEAR(greenSum.x / green, kWidth / 2.0, 8.0);
}

TEST_P(GlRendererTest, LitBoxShowsItsHoleAsADarkerRecess) {
    frame_.AddMesh(Item(holedBox_, {0, 0, 0}, 1.0f, glm::vec4(0.8f, 0.8f, 0.85f, 1)));
    const Bitmap image = gl_.Draw(frame_);
    const ViewCamera& camera = frame_.camera();
    const glm::ivec2 size(kWidth, kHeight);

    const float face = Luminance(ColorAt(image, ToPixel(camera, {0.36f, 0.3f, -0.5f}, size)));
    // The point is given on the face's plane though the recess floor lies deeper. On the view axis
    // every depth lands on the same pixel, so this still hits the floor.
    const float recess = Luminance(ColorAt(image, ToPixel(camera, {0.0f, 0.0f, -0.5f}, size)));
    const float background = Luminance(ColorAt(image, {5, 5}));
    EXPECT_GT(face, 0.35f) << "the face toward the light is lit";
    EXPECT_LT(recess, face * 0.6f) << "the hole reads as a recess";
    EXPECT_GT(recess, background) << "the recess floor is drawn, not a see-through gap";
}

TEST_P(GlRendererTest, GlowingLineKeepsItsColourAlongItsPath) {
    LineItem line;
    line.from = {-1.5f, -0.8f, 0.5f};
    line.to = {1.5f, 0.8f, 0.5f};
    line.width = 0.06f;
    line.color = {1.0f, 0.1f, 0.05f, 1.0f};
    line.texture = flow_;
    // Shifts the texture along the line, so the colour has to hold with the pattern moved from its
    // start too.
    line.textureOffset = {0.37f, 0.0f};
    frame_.AddLine(line);
    const Bitmap image = gl_.Draw(frame_);

    // Stays clear of both ends, where the line may fade; t = 0.5 gives the middle point (0, 0,
    // 0.5).
    for (const float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        const glm::vec3 c =
            ColorAt(image, ToPixel(frame_.camera(), glm::mix(line.from, line.to, t), {kWidth, kHeight}));
        EXPECT_GT(c.r, 0.6f) << "at t=" << t;
        EXPECT_GT(c.r, c.g + 0.25f) << "at t=" << t;
        EXPECT_GT(c.r, c.b + 0.25f) << "at t=" << t;
    }
    // At x = 0.6 the line passes y = 0.32, so this point is 0.92 below it.
    const glm::vec3 away = ColorAt(image, ToPixel(frame_.camera(), {0.6f, -0.6f, 0.5f}, {kWidth, kHeight}));
    EXPECT_LT(away.r, 0.15f) << "the glow stays near the line";
}

struct DissolveCase {
    float amount;
    double minGone, maxGone; // fraction of the face that shows the background
    double minRim;           // fraction of the face glowing in the rim colour
};

TEST_P(GlRendererTest, DissolveCutsAwayPartOfTheBoxWithAGlowingRim) {
    // Untouched, at most 1% of the face may read as background; halfway, between 15% and 85% must
    // be gone with at least 0.4% glowing; at full amount at least 99% is gone. The wide middle
    // range leaves the exact pattern open.
    const DissolveCase cases[] = {{0.0f, 0.0, 0.01, 0.0}, {0.5f, 0.15, 0.85, 0.004}, {1.0f, 0.99, 1.0, 0.0}};
    for (const DissolveCase& c : cases) {
        // Without this the box of the case before would still be drawn and fill the holes of this
        // one.
        frame_.Clear();
        MeshItem item = Item(box_, {0, 0, 0}, 1.4f, glm::vec4(0.6f, 0.6f, 0.6f, 1));
        item.material.disintegrateAmount = c.amount;
        item.material.dissolveColor = {0.1f, 1.0f, 0.2f};
        frame_.AddMesh(item);
        const Bitmap image = gl_.Draw(frame_);
        // Rows count downwards, so the upper left corner has the larger y. The face reaches 0.7
        // each way at this scale; stopping at 0.65 keeps the outline and the background beyond it
        // out of the counts.
        const glm::ivec2 lo = ToPixel(frame_.camera(), {-0.65f, 0.65f, -0.7f}, {kWidth, kHeight});
        const glm::ivec2 hi = ToPixel(frame_.camera(), {0.65f, -0.65f, -0.7f}, {kWidth, kHeight});
        int total = 0, gone = 0, rim = 0;
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                const glm::vec3 p = ColorAt(image, {x, y});
                ++total;
                // Counts pixels showing the background, while the next line counts those whose
                // green clearly leads red and blue, as in the rim colour.
                gone += Luminance(p) < 0.06f ? 1 : 0;
                rim += (p.g > p.r + 0.25f && p.g > p.b + 0.25f) ? 1 : 0;
            }
        }
        const double goneShare = static_cast<double>(gone) / total;
        const double rimShare = static_cast<double>(rim) / total;
        EXPECT_GE(goneShare, c.minGone) << "amount " << c.amount;
        EXPECT_LE(goneShare, c.maxGone) << "amount " << c.amount;
        EXPECT_GE(rimShare, c.minRim) << "amount " << c.amount;
    }
}

TEST_P(GlRendererTest, ClipPowerCutsScanLinesAndABandThatClimbsWithTheValue) {
    // The expected heights fit a climb from -0.7 to 0.7. 105 is halfway through its ten units and
    // gives 0, 102.5 is a quarter through and gives -0.7 + 0.25 * 1.4 = -0.35, and 187.5 is three
    // quarters through and gives 0.35.
    struct Case {
        float clipPower;
        float bandLocalY; // where the band should stand, in the mesh's own height
    };
    // The band climbs the mesh once per 10 units; 0 leaves the mesh whole.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{105.0f, 0.0f}, Case{102.5f, -0.35f}, Case{187.5f, 0.35f}}) {
        SCOPED_TRACE(c.clipPower);
        frame_.Clear();
        MeshItem item = Item(box_, {0, 0, 0}, 1.4f, glm::vec4(0.6f, 0.6f, 0.6f, 1));
        item.material.clipPower = c.clipPower;
        frame_.AddMesh(item);
        const Bitmap image = gl_.Draw(frame_);
        const glm::ivec2 top = ToPixel(frame_.camera(), {0.0f, 0.65f, -0.7f}, {kWidth, kHeight});
        const glm::ivec2 bottom = ToPixel(frame_.camera(), {0.0f, -0.65f, -0.7f}, {kWidth, kHeight});
        // Follows one pixel column down the middle of the face: gone counts all its empty rows,
        // run the current unbroken stretch, and longest with longestEnd the longest stretch and
        // its last row.
        int gone = 0, run = 0, longest = 0, longestEnd = 0;
        for (int y = top.y; y <= bottom.y; ++y) {
            const bool empty = Luminance(ColorAt(image, {top.x, y})) < 0.06f;
            gone += empty;
            run = empty ? run + 1 : 0;
            // The comma joins both assignments under the one condition, so length and end row
            // always belong to the same stretch.
            if (run > longest) longest = run, longestEnd = y;
        }
        if (c.clipPower == 0.0f) {
            EXPECT_EQ(gone, 0);
            continue;
        }
        // More empty rows than the longest stretch holds means there are gaps elsewhere too.
        EXPECT_GT(gone, longest) << "scan lines besides the band";
        // The mesh's own height times the scale of 1.4 gives the world height: -0.35 becomes
        // -0.49.
        const int bandRow = ToPixel(frame_.camera(), {0.0f, c.bandLocalY * 1.4f, -0.7f}, {kWidth, kHeight}).y;
        EXPECT_GE(longest, 6) << "a band, not only scan lines";
        // Half the length back from the last row is the band's middle: 10 rows ending at row 100
        // give row 95.
        EXPECT_NEAR(longestEnd - longest / 2, bandRow, 4);
    }
}

TEST_P(GlRendererTest, TextInkStaysInsideItsRectAndMatchesItsMeasuredWidth) {
    const char* text = "Nível Concluído — Уровень пройден";
    const UiRect rect{10, 100, 300, 40};
    frame_.AddText(text, rect, 15, glm::vec4(1), TextAlign::Start, TextAlign::Center);
    const Bitmap image = gl_.Draw(frame_);

    // The ink limits start reversed, so the first lit pixel sets both.
    int inside = 0, outside = 0, inkLeft = kWidth, inkRight = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Faint edge pixels are passed over; only strong ink counts as inside or outside.
            if (Luminance(ColorAt(image, {x, y})) < 0.5f) {
                continue;
            }
            // The image counts rows from the top and UiRect from the bottom. The rect's 100 to 140
            // thus covers image rows 139 up to 100.
            const float yUp = static_cast<float>(kHeight - 1 - y);
            const bool in =
                x >= rect.x && x < rect.x + rect.width && yUp >= rect.y && yUp < rect.y + rect.height;
            (in ? inside : outside) += 1;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    const float measured = gl_.renderer->MeasureText(text, 15).x;
    // The +1 counts both end columns. The tolerance allows for the blank margins that belong to a
    // glyph's advance but hold no ink.
    EXPECT_NEAR(static_cast<float>(inkRight - inkLeft + 1), measured, 6.0f);
    EXPECT_NEAR(static_cast<float>(inkLeft), rect.x, 3.0f);
}

// A focus ring round a switch: lit along its rounded outline, clear inside and off the corners.
TEST_P(GlRendererTest, ARingIsDrawnAlongItsRoundedOutlineOnly) {
    // The radius of 50 is half the height, so the two ends are half circles. The corner probe (63,
    // 63) is about 66 from the arc's centre at (110, 110), well outside it.
    const UiRect rect{60, 60, 200, 100};
    frame_.AddRing(rect, glm::vec4(1, 1, 0, 1), 50, 6);
    const Bitmap image = gl_.Draw(frame_);
    // Takes y counted upwards like the rect and flips it to an image row.
    const auto lit = [&](int x, int yUp) { return Luminance(ColorAt(image, {x, kHeight - 1 - yUp})) > 0.5f; };
    EXPECT_TRUE(lit(160, 62)) << "the bottom edge";
    EXPECT_TRUE(lit(63, 110)) << "the left end";
    EXPECT_FALSE(lit(160, 110)) << "the inside";
    EXPECT_FALSE(lit(160, 70)) << "inside, past the ring's width";
    EXPECT_FALSE(lit(63, 63)) << "the corner the rounding cuts off";
}

TEST_P(GlRendererTest, ScreenshotIsAPngOfTheFrameTopRowFirst) {
    // The box is off centre, so a picture stored upside down would put it in the wrong half.
    MeshItem top = Item(box_, {0, 1.0f, 0}, 0.4f, glm::vec4(0, 0, 0, 1));
    top.material.emission = {1, 0, 0};
    frame_.AddMesh(top);
    gl_.renderer->Render(frame_, gl_.window->Target());
    // A folder of its own: both APIs, and other checkouts' runs, write their shots at once.
    const TempFolder folder;
    const std::string path = (folder / "shot.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(gl_.window->Target(), path, error)) << error;

    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    // The 8 signature bytes and the 25 of the header chunk come to 33, so the fixed offsets read
    // below are within the file.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    // PNG stores numbers with the high byte first. The width follows the signature, the chunk
    // length and the chunk type, at 8 + 4 + 4 = 16, and the height comes 4 bytes later. A width of
    // 320 is stored as 00 00 01 40.
    const auto be32 = [&](size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes each pixel 4 bytes wide whatever the file holds, which the
    // indexing below needs.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    long redRows = 0, redCount = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
            if (p[0] > 128 && p[1] < 50) {
                redRows += y;
                ++redCount;
            }
        }
    }
    // Freed before the next assertion, which would leave the test early and leak the pixels.
    stbi_image_free(pixels);
    // Also keeps the average row below from dividing by zero.
    ASSERT_GT(redCount, 50);
    EXPECT_LT(redRows / redCount, kHeight / 2) << "the box above the centre is in the file's upper half";
}

// Every test above runs once on desktop GL and once on GL ES, and the API's name ends the test's
// name.
INSTANTIATE_TEST_SUITE_P(Apis, GlRendererTest, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         [](const ::testing::TestParamInfo<GlApi>& info) {
                             return info.param == GlApi::Core33 ? "Core33" : "Es30";
                         });

} // namespace
