#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/gl/GlSurface.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StillLayer.h"
#include "engine/render/text/FontAtlas.h"
#include "engine/render/text/TextRenderer.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int heldMeshes = 0;        // shown from the still layer instead of drawn
    bool layerRebuilt = false; // the still layer was drawn afresh this frame
};

// Draws a RenderFrame with OpenGL 3.3 core or ES 3.0. Meshes are drawn instanced, one call per
// run of items sharing mesh and texture; lines, sprites and particles are batched likewise; UI
// goes in one vertex stream split only where the texture changes. Needs the GL context current.
class GlRenderer : public FrameDamage::Shapes {
public:
    explicit GlRenderer(GlApi api);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when a program did not build; `error` says which and why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    MeshId CreateMesh(const MeshData& mesh);
    // `repeat` wraps the texture (scrolling lines), otherwise edges clamp.
    TextureId CreateTexture(const Bitmap& image, bool repeat);

    // Draws the whole frame, or with `parts` only those parts of it: the target keeps the rest of
    // the picture it holds (FrameDamage says where a frame differs from the one drawn before).
    // True when it drew the whole frame after all.
    bool Render(const RenderFrame& frame, const RenderTarget& target, std::span<const ScreenRect> parts = {});
    // Each mesh's bounds in its own space, by MeshId.
    std::span<const FrameDamage::MeshBox> MeshBoxes() const override { return meshBoxes_; }
    std::span<const glm::vec3> MeshPoints() const override { return meshPoints_; }
    // Where the glyphs of a text item land: its ink, which the quads drawn for it cover.
    UiRect TextInk(std::string_view text, const UiItem& item) override;

    glm::vec2 MeasureText(std::string_view utf8, float pixelSize) { return text_.Measure(utf8, pixelSize); }
    const RenderStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct MeshInstance {
        glm::mat4 model;
        glm::vec4 base, emission, edge, dissolve, offset;
    };
    struct LineInstance {
        glm::vec4 from, to, color, offset;
    };
    struct SpriteInstance {
        glm::mat4 model;
        glm::vec4 color, flags;
    };
    struct UiVertex {
        glm::vec4 positionUv;
        glm::vec4 color;
        glm::vec4 shape;
        glm::vec2 params;
    };

    void BuildPrograms(GlApi api);
    void DrawBackground(const RenderFrame& frame, bool upsideDown);
    // Sorts and uploads every mesh item: the solid ones the still layer holds, the solid ones drawn
    // live, then the see-through ones, which wait for DrawTransparentMeshes, after the background.
    void PrepareMeshes(const RenderFrame& frame);
    // Draws the sorted solid meshes [first, end); `upsideDown` when `viewProjection` flips rows.
    void DrawOpaqueMeshes(const RenderFrame& frame, const glm::mat4& viewProjection, size_t first, size_t end,
                          bool upsideDown);
    void DrawTransparentMeshes(const RenderFrame& frame, const glm::mat4& viewProjection);
    void UseMeshProgram(bool dissolve, const RenderFrame& frame, const glm::mat4& viewProjection);
    // Draws the sorted meshes [first, first + count), within a part only those that reach into it.
    void DrawMeshRuns(const RenderFrame& frame, size_t first, size_t count);
    // Each Prepare sorts and uploads its items once a frame; each Draw draws them, once per part.
    void PrepareLines(const RenderFrame& frame);
    void DrawLines(const RenderFrame& frame, const glm::mat4& viewProjection);
    void PrepareSprites(const RenderFrame& frame);
    void DrawSprites(const RenderFrame& frame, const glm::mat4& viewProjection);
    void DrawParticles(const RenderFrame& frame, const glm::mat4& viewProjection, glm::ivec2 size);
    void PrepareUi(const RenderFrame& frame);
    void DrawUi(glm::ivec2 size);
    void UploadAtlas();
    void MakeParticleShape();
    void BindTexture(TextureId texture);
    void AddUiQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                   float radius, bool glyph, float ring = 0.0f);

    struct MeshUniforms {
        int viewProjection, cameraPos, lightDir, lightColor, ambient, fogColor, fogDensity, pointPos,
            pointColor, texture;
    };
    struct LineUniforms {
        int viewProjection, cameraPos, texture;
    };
    struct SpriteUniforms {
        int viewProjection, texture;
    };
    struct ParticleUniforms {
        int viewProjection, pixelsPerUnit, shape;
    };
    struct UiUniforms {
        int screenSize, atlasSize, texture;
    };

    bool es_ = false;
    MeshUniforms meshUniforms_{};
    MeshUniforms dissolveUniforms_{};
    size_t heldCount_ = 0, opaqueCount_ = 0;
    LineUniforms lineUniforms_{};
    SpriteUniforms spriteUniforms_{};
    ParticleUniforms particleUniforms_{};
    UiUniforms uiUniforms_{};
    int backgroundColorUniform_ = -1, backgroundFlipUniform_ = -1;
    std::string error_;
    ShaderProgram meshProgram_, dissolveProgram_, lineProgram_, spriteProgram_, particleProgram_,
        backgroundProgram_, uiProgram_;
    std::vector<GpuMesh> meshes_;
    std::vector<FrameDamage::MeshBox> meshBoxes_;
    std::vector<glm::vec3> meshPoints_;
    std::vector<uint32_t> textures_;
    uint32_t emptyVao_ = 0;
    uint32_t meshInstanceBuffer_ = 0, lineVao_ = 0, lineBuffer_ = 0, spriteVao_ = 0, spriteBuffer_ = 0;
    uint32_t particleVao_ = 0, particleBuffer_ = 0, uiVao_ = 0, uiBuffer_ = 0;
    // The bytes each stream buffer holds now; uploads write into it and grow it only when needed.
    std::ptrdiff_t meshInstanceBytes_ = 0, lineBytes_ = 0, spriteBytes_ = 0, particleBytes_ = 0, uiBytes_ = 0;
    uint32_t atlasTexture_ = 0;
    uint32_t particleShape_ = 0; // a particle's glow and core, drawn once
    uint64_t atlasRevision_ = 0;
    glm::ivec2 atlasSize_{0};
    FontAtlas fonts_;
    TextRenderer text_{fonts_};
    RenderStats stats_;
    StillLayer still_;
    bool layerWasOff_ = true;

    // Per-frame scratch, kept between frames so that steady play does not allocate.
    std::vector<uint32_t> order_, lineOrder_, spriteOrder_;
    std::vector<ScreenRect> meshRects_; // by place in order_, while a frame is drawn in parts
    const ScreenRect* part_ = nullptr;  // the part being drawn, if the frame is drawn in parts
    std::vector<uint8_t> candidate_, held_;
    std::vector<float> depth_;
    std::vector<MeshInstance> meshInstances_;
    std::vector<LineInstance> lineInstances_;
    std::vector<SpriteInstance> spriteInstances_;
    std::vector<UiVertex> uiVertices_;
    std::vector<GlyphQuad> glyphs_;
    struct UiBatch {
        uint32_t texture; // GL name
        uint32_t first, count;
    };
    std::vector<UiBatch> uiBatches_;
};

} // namespace engine
