#pragma once

// The draw list of one frame: the scene glue fills it, GlRenderer draws it. Every container is
// cleared, not freed, between frames, so that a running scene does not allocate here.
//
// World convention: left-handed, y up. An unrotated camera at the origin looks along +z with +x
// to its right. Screen convention for UI items: pixels of the drawable, origin at the bottom-left
// corner, y up (the same as screen points handed to camera ray casts).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using MeshId = uint32_t;
using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0; // always present: plain colour

struct ViewCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};

    // A perspective camera at `position` turned by `rotation`, `verticalFov` in radians.
    static ViewCamera FromPose(glm::vec3 position, glm::quat rotation, float verticalFov, float aspect,
                               float nearPlane, float farPlane);
};

// SurfaceLook properties by their names in content: "_Color" baseColor, "_EmissionColor" emission,
// "_EdgeEmission" edgeEmission, "_DissolveColor" dissolveColor, "_DisintegrateAmount"
// disintegrateAmount, "_ClipPower" clipPower, main texture offset textureOffset.
struct SurfaceLook {
    glm::vec4 baseColor{1.0f};
    glm::vec3 emission{0.0f};
    glm::vec3 edgeEmission{0.0f};    // glow along face borders and hole rims; may exceed 1
    glm::vec3 dissolveColor{1.0f};   // glow of the burning rim while dissolving
    float disintegrateAmount = 0.0f; // 0 whole, 1 gone
    // Above 0: the mesh is cut into scan lines and a band clipped out of it climbs the mesh's
    // height once per 10 units of the value; the band's rim glows in dissolveColor.
    float clipPower = 0.0f;
    glm::vec2 textureOffset{0.0f};
    TextureId texture = kWhiteTexture;
};

struct MeshItem {
    MeshId mesh = 0;
    glm::mat4 model{1.0f};
    SurfaceLook material;
};

// A glowing camera-facing band from `from` to `to`; `width` is its bright core, the halo spreads
// wider. The texture runs along the band, one repeat per `textureLength` world units.
struct LineItem {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float width = 0.05f;
    glm::vec4 color{1.0f};
    TextureId texture = kWhiteTexture;
    glm::vec2 textureOffset{0.0f};
    float textureLength = 1.0f;
};

// A unit quad in its x-y plane (facing -z) placed by `model`; unlit, alpha blended.
struct SpriteItem {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    TextureId texture = kWhiteTexture;
    bool mirrorX = false;
    bool additive = false;
};

struct ParticlePoint {
    glm::vec3 position{0.0f};
    float size = 0.1f; // world units
    glm::vec4 color{1.0f};
    float core = 1.0f; // strength of the white-hot centre; 0 draws a soft haze
};

struct PointLight {
    glm::vec3 position{0.0f};
    float range = 5.0f;
    glm::vec3 color{1.0f};
};

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: bottom-left corner
};

enum class TextAlign { Start, Center, End }; // horizontal: left, centre, right; vertical: top, middle, bottom

struct UiItem {
    enum class Kind { Rect, Bitmap, Text };
    Kind kind = Kind::Rect;
    UiRect rect;
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;
    float ringWidth = 0.0f; // a rect drawn only along its edge, this wide; 0: filled
    TextureId texture = kWhiteTexture;
    glm::vec4 uvRect{0, 0, 1, 1}; // u0, v0, u1, v1 (v0 at the bottom)
    uint32_t textStart = 0;       // into RenderFrame::textPool
    uint32_t textLength = 0;
    float pixelSize = 16.0f;
    TextAlign horizontal = TextAlign::Center;
    TextAlign vertical = TextAlign::Center;
    bool wrap = true; // a text may break onto more lines to fit
};

class RenderFrame {
public:
    static constexpr int kMaxPointLights = 4;

    // Room for a busy level's items up front, so that a frame with more of them than any before
    // (a burst of particles, a panel's texts) does not allocate.
    RenderFrame();
    void Clear();

    void SetCamera(const ViewCamera& camera) { camera_ = camera; }
    // `direction` is the way the light travels.
    void SetMainLight(glm::vec3 direction, glm::vec3 color, glm::vec3 ambient);
    void AddPointLight(const PointLight& light); // beyond kMaxPointLights are dropped
    void SetClearColor(glm::vec3 color) { clearColor_ = color; }
    // Distance fog towards the clear colour; 0 turns it off.
    void SetFogDensity(float density) { fogDensity_ = density; }

    void AddMesh(const MeshItem& item) { meshes_.push_back(item); }
    void AddLine(const LineItem& item) { lines_.push_back(item); }
    void AddSprite(const SpriteItem& item) { sprites_.push_back(item); }
    void AddParticles(std::span<const ParticlePoint> points);

    void AddRect(UiRect rect, glm::vec4 color, float cornerRadius = 0.0f);
    // The edge of a rounded rect, `width` wide inward from its outline.
    void AddRing(UiRect rect, glm::vec4 color, float cornerRadius, float width);
    void AddImage(UiRect rect, TextureId texture, glm::vec4 tint = glm::vec4(1.0f), float cornerRadius = 0.0f,
                  glm::vec4 uvRect = {0, 0, 1, 1});
    void AddText(std::string_view utf8, UiRect rect, float pixelSize, glm::vec4 color,
                 TextAlign horizontal = TextAlign::Center, TextAlign vertical = TextAlign::Center,
                 bool wrap = true);

    const ViewCamera& camera() const { return camera_; }
    glm::vec3 lightDirection() const { return lightDirection_; }
    glm::vec3 lightColor() const { return lightColor_; }
    glm::vec3 ambient() const { return ambient_; }
    glm::vec3 clearColor() const { return clearColor_; }
    float fogDensity() const { return fogDensity_; }
    std::span<const PointLight> pointLights() const {
        return {pointLights_.data(), static_cast<size_t>(pointLightCount_)};
    }
    std::span<const MeshItem> meshes() const { return meshes_; }
    std::span<const LineItem> lines() const { return lines_; }
    std::span<const SpriteItem> sprites() const { return sprites_; }
    std::span<const ParticlePoint> particles() const { return particles_; }
    std::span<const UiItem> ui() const { return ui_; }
    std::string_view Text(const UiItem& item) const {
        return std::string_view(textPool_).substr(item.textStart, item.textLength);
    }

private:
    ViewCamera camera_;
    glm::vec3 lightDirection_{0.3f, -1.0f, 0.5f};
    glm::vec3 lightColor_{1.0f};
    glm::vec3 ambient_{0.1f};
    glm::vec3 clearColor_{0.02f, 0.02f, 0.04f};
    float fogDensity_ = 0.0f;
    std::array<PointLight, kMaxPointLights> pointLights_{};
    int pointLightCount_ = 0;
    std::vector<MeshItem> meshes_;
    std::vector<LineItem> lines_;
    std::vector<SpriteItem> sprites_;
    std::vector<ParticlePoint> particles_;
    std::vector<UiItem> ui_;
    std::string textPool_;
};

} // namespace engine
