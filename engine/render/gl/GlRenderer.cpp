/*
 * Draws a RenderFrame with OpenGL, joining items into instanced or batched calls as far as their
 * drawing order allows. Render first plans which meshes the still layer holds, then the Prepare
 * methods sort the items and upload their data, and the Draw methods replay those uploads for each
 * part of the target. The two sides share the order arrays, counts and batches, so a Prepare must
 * run before its Draw, and PrepareMeshes after the plan, whose held_ flags it groups by. Mesh and
 * texture ids are indexes into the vectors that CreateMesh and CreateTexture append to.
 */
#include "engine/render/gl/GlRenderer.h"

// Contents: [SECTION] set-up and resources, [SECTION] frame, [SECTION] meshes, [SECTION] lines,
// sprites and particles, [SECTION] UI.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/GlHeaders.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/RenderShaders.h"

namespace engine {
namespace {

// Position 3, size 1, colour 4 and core 1 make nine floats, 36 bytes without padding; the particle
// attribute pointers rely on this layout.
static_assert(sizeof(ParticlePoint) == 9 * sizeof(float), "particles are uploaded as they are");

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The pointer is recorded in the bound vertex array against the buffer bound to GL_ARRAY_BUFFER at
// this moment, so both must be bound before the call.
void InstanceVec4(GLuint location, GLsizei stride, size_t offset) {
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}

// A divisor of 1 makes an attribute step once per instance instead of once per vertex. Both
// settings are kept by the bound vertex array, so doing this once at creation is enough.
void EnableInstanced(GLuint first, GLuint count) {
    for (GLuint i = first; i < first + count; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
}

// Writes into the buffer's existing storage, which only grows (to twice what is needed, so that
// a growing scene does not re-create it often); the frame before has been shown and waited for.
void Upload(GLuint buffer, std::ptrdiff_t& capacity, const void* data, std::size_t size) {
    // Nothing to write; WebGL would read a length of 0 as "all of the source", the whole heap.
    if (size == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto bytes = static_cast<GLsizeiptr>(size);
    if (bytes > capacity) {
        // Needing 5000 bytes with 4096 held makes 10000; a first need of 100 makes 4096. New
        // storage loses the old contents, so callers pass the whole array each time.
        capacity = std::max<GLsizeiptr>(bytes * 2, 4096);
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

template <typename T> void Upload(GLuint buffer, std::ptrdiff_t& capacity, const std::vector<T>& data) {
    Upload(buffer, capacity, data.data(), data.size() * sizeof(T));
}

// Chooses a mesh's path: solid ones write depth and can be grouped freely, the rest are blended
// and sorted by depth. The margin keeps an alpha just short of 1, say 0.9995, on the solid path.
bool Solid(const MeshItem& item) {
    return item.material.baseColor.a >= 0.999f;
}

bool Dissolving(const MeshItem& item) {
    return item.material.disintegrateAmount > 0.0f || item.material.clipPower > 0.0f;
}

// Alpha has its own source factor so that an opaque target stays opaque: alpha 0.5 over 1 gives
// 0.5 + 0.5 = 1, where the colour factor would give 0.25 + 0.5 = 0.75.
void BlendNormal() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

// [SECTION] set-up and resources

GlRenderer::GlRenderer(GlApi api) : es_(api == GlApi::Es30), still_(api == GlApi::Core33) {
    // A failed build does not stop the set-up: the other GL objects are still made, and Render
    // then only clears the target.
    BuildPrograms(api);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &meshInstanceBuffer_);

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineBuffer_);
    glBindVertexArray(lineVao_);
    // Only the enabling is done here; DrawLines sets the pointers for each run, since every run
    // starts at its own offset. Sprites work the same way.
    EnableInstanced(0, 4);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    EnableInstanced(0, 6);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVao_);
    // Particles and UI vertices are read from the start of their buffers, so their pointers are
    // set once. Upload may re-create the storage but keeps the buffer's name, so the pointers stay
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticlePoint), Offset(0));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticlePoint),
                          Offset(offsetof(ParticlePoint, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ParticlePoint),
                          Offset(offsetof(ParticlePoint, core)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
    }
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, positionUv)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, color)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, shape)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, params)));
    glBindVertexArray(0);

    Bitmap white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    // The first texture made gets id 0, so no other CreateTexture call may come before this one.
    // It is left bound, which the filter settings below depend on.
    CreateTexture(white, true); // kWhiteTexture
    // Most materials sample only this; nearest filtering keeps that sample cheap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    MakeParticleShape();

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Must run while the context that owns these objects is current, since the delete calls act on the
// current context.
GlRenderer::~GlRenderer() {
    for (const GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteTextures(1, &atlasTexture_);
    glDeleteTextures(1, &particleShape_);
    const GLuint vaos[] = {emptyVao_, lineVao_, spriteVao_, particleVao_, uiVao_};
    const GLuint buffers[] = {meshInstanceBuffer_, lineBuffer_, spriteBuffer_, particleBuffer_, uiBuffer_};
    glDeleteVertexArrays(5, vaos);
    glDeleteBuffers(5, buffers);
}

// Goes on after a failure, so that error_ lists every program that did not build, with its
// message. The two mesh programs share their sources and differ only in the DISSOLVE define;
// uniform locations are looked up once all programs have built.
void GlRenderer::BuildPrograms(GlApi api) {
    struct Source {
        ShaderProgram& program;
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* defines;
    };
    const Source sources[] = {
        {meshProgram_, "mesh", shaders::kMeshVertex, shaders::kMeshFragment, ""},
        {dissolveProgram_, "dissolving mesh", shaders::kMeshVertex, shaders::kMeshFragment,
         "#define DISSOLVE\n"},
        {lineProgram_, "line", shaders::kLineVertex, shaders::kLineFragment, ""},
        {spriteProgram_, "sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, ""},
        {particleProgram_, "particle", shaders::kParticleVertex, shaders::kParticleFragment, ""},
        {backgroundProgram_, "background", shaders::kBackgroundVertex, shaders::kBackgroundFragment, ""},
        {uiProgram_, "ui", shaders::kUiVertex, shaders::kUiFragment, ""},
    };
    for (const Source& source : sources) {
        std::string error;
        if (!source.program.Build(api, source.vertex, source.fragment, &error, source.defines)) {
            error_ += std::string(source.name) + " program: " + error + "\n";
        }
    }
    if (!ok()) {
        return;
    }
    const auto meshUniforms = [](const ShaderProgram& p) {
        return MeshUniforms{p.Uniform("uViewProjection"), p.Uniform("uCameraPos"), p.Uniform("uLightDir"),
                            p.Uniform("uLightColor"),     p.Uniform("uAmbient"),   p.Uniform("uFogColor"),
                            p.Uniform("uFogDensity"),     p.Uniform("uPointPos"),  p.Uniform("uPointColor"),
                            p.Uniform("uTexture")};
    };
    meshUniforms_ = meshUniforms(meshProgram_);
    dissolveUniforms_ = meshUniforms(dissolveProgram_);
    lineUniforms_ = {lineProgram_.Uniform("uViewProjection"), lineProgram_.Uniform("uCameraPos"),
                     lineProgram_.Uniform("uTexture")};
    spriteUniforms_ = {spriteProgram_.Uniform("uViewProjection"), spriteProgram_.Uniform("uTexture")};
    particleUniforms_ = {particleProgram_.Uniform("uViewProjection"),
                         particleProgram_.Uniform("uPixelsPerUnit"), particleProgram_.Uniform("uShape")};
    backgroundColorUniform_ = backgroundProgram_.Uniform("uColor");
    backgroundFlipUniform_ = backgroundProgram_.Uniform("uFlipY");
    uiUniforms_ = {uiProgram_.Uniform("uScreenSize"), uiProgram_.Uniform("uAtlasSize"),
                   uiProgram_.Uniform("uTexture")};
}

// Uploads the geometry, then records a bounding box and, for a mesh with few distinct points, the
// points themselves for FrameDamage. meshes_ and meshBoxes_ grow together, so the returned id
// indexes both.
MeshId GlRenderer::CreateMesh(const MeshData& data) {
    GpuMesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the bound vertex array, so it stays with the mesh and
    // drawing needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    const struct {
        GLint size;
        size_t offset;
    } attributes[] = {{3, offsetof(MeshVertex, position)},
                      {3, offsetof(MeshVertex, normal)},
                      {2, offsetof(MeshVertex, uv)},
                      {2, offsetof(MeshVertex, edge)},
                      {1, offsetof(MeshVertex, occlusion)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                              Offset(attributes[i].offset));
    }
    // Locations 5 to 13 take the per-instance data: four columns of the model matrix, then five
    // more vectors. DrawMeshRuns points them at the right instances.
    EnableInstanced(5, 9);
    glBindVertexArray(0);
    meshes_.push_back(mesh);
    FrameDamage::MeshBox box;
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it; a mesh without vertices keeps the default box.
    if (!data.vertices.empty()) box.min = box.max = data.vertices.front().position;
    for (const MeshVertex& vertex : data.vertices) {
        box.min = glm::min(box.min, vertex.position);
        box.max = glm::max(box.max, vertex.position);
    }
    // A small mesh's distinct points (a face's corners repeat once per face).
    const size_t first = meshPoints_.size();
    for (const MeshVertex& vertex : data.vertices) {
        // The list may run one past the limit before the loop stops, which lets the check below
        // tell a mesh with too many points from one with exactly the limit. Stopping also bounds
        // the cost of the linear search.
        if (meshPoints_.size() - first > FrameDamage::kMostPoints) {
            break;
        }
        if (std::find(meshPoints_.begin() + static_cast<std::ptrdiff_t>(first), meshPoints_.end(),
                      vertex.position) == meshPoints_.end()) {
            meshPoints_.push_back(vertex.position);
        }
    }
    if (meshPoints_.size() - first <= FrameDamage::kMostPoints) {
        box.firstPoint = static_cast<uint32_t>(first);
        box.pointCount = static_cast<uint32_t>(meshPoints_.size() - first);
    } else {
        // The partial list is taken back, so that the next mesh's points start here and this mesh
        // is described by its box alone.
        meshPoints_.resize(first);
    }
    meshBoxes_.push_back(box);
    return static_cast<MeshId>(meshes_.size() - 1);
}

TextureId GlRenderer::CreateTexture(const Bitmap& image, bool repeat) {
    // GL's first row is the bottom one; images are stored top row first.
    std::vector<uint8_t> flipped(image.pixels.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // In an image 3 rows high, GL's row 0 takes row 2, row 1 stays and row 2 takes row 0. The
        // pixels must hold width * height * 4 bytes.
        std::copy_n(&image.pixels[static_cast<size_t>(image.height - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    // The minifying filter set next reads the mip levels; without them the texture would be
    // incomplete and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    textures_.push_back(texture);
    return static_cast<TextureId>(textures_.size() - 1);
}

// A particle's glow (red) and white-hot core (green) across its point, once, instead of an exp()
// and two smoothsteps in every fragment of every particle: the haze's points are up to 255 pixels
// wide, so this size read without filtering shows no steps.
void GlRenderer::MakeParticleShape() {
    constexpr int kSide = 256;
    std::vector<uint8_t> texels(static_cast<size_t>(kSide) * kSide * 2);
    const auto smoothstep = [](float from, float to, float x) {
        // Clamping gives 0 up to `from` and 1 from `to` on. For the core at r = 0.25, t is 0.1 /
        // 0.2 = 0.5 and the result 0.25 * 2 = 0.5.
        const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(kSide) * 2.0f - 1.0f;
            const float r = glm::length(p);
            // The exponential alone is still about 0.03 at r = 1, which would leave a faint edge
            // round the point; the second factor brings it down to 0 there and in the corners.
            const float glow = std::exp(-r * r * 3.5f) * (1.0f - smoothstep(0.85f, 1.0f, r));
            const float core = 1.0f - smoothstep(0.15f, 0.35f, r);
            uint8_t* texel = &texels[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 2];
            texel[0] = static_cast<uint8_t>(std::lround(glow * 255.0f));
            texel[1] = static_cast<uint8_t>(std::lround(core * 255.0f));
        }
    }
    glGenTextures(1, &particleShape_);
    glBindTexture(GL_TEXTURE_2D, particleShape_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kSide, kSide, 0, GL_RG, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// An id beyond the textures made so far falls back to white, so the item shows its plain colour
// instead of reading past the vector.
void GlRenderer::BindTexture(TextureId texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_[texture < textures_.size() ? texture : kWhiteTexture]);
}

// [SECTION] frame

bool GlRenderer::Render(const RenderFrame& frame, const RenderTarget& target,
                        std::span<const ScreenRect> parts) {
    // Redraws the given parts of the target, or all of it when the list is empty. Returns whether
    // the whole target was drawn, which can be so even when smaller parts were asked for.
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
    const ScreenRect whole{0, 0, target.size.x, target.size.y};
    if (parts.empty()) {
        parts = std::span<const ScreenRect>(&whole, 1);
    }
    // Without working programs or a target with some area there is only the clear to do, and it
    // counts as a whole picture.
    if (!ok() || target.size.x <= 0 || target.size.y <= 0) {
        glDepthMask(GL_TRUE);
        glClearColor(frame.clearColor().r, frame.clearColor().g, frame.clearColor().b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }
    if (!es_) {
        glEnable(GL_PROGRAM_POINT_SIZE);
    }
    const glm::mat4 viewProjection = frame.camera().projection * frame.camera().view;
    const auto items = frame.meshes();
    candidate_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Only solid meshes with a known id can go into the layer; a see-through one has to blend
        // over whatever is drawn behind it.
        candidate_[i] = items[i].mesh < meshes_.size() && Solid(items[i]) ? 1 : 0;
    }
    // held_ has one flag per frame item, and PrepareMeshes sorts by it, so the plan has to come
    // first.
    StillLayer::Use use = still_.Plan(frame, target, candidate_, held_);
    // A mesh drawn into the layer may differ from one drawn straight in a pixel along its edges
    // (the layer of a window is drawn upside down, and the rasteriser breaks ties by side), so a
    // frame that changes what the layer holds is drawn whole.
    const bool layerChanged =
        use == StillLayer::Use::Rebuild || (use == StillLayer::Use::Off) != layerWasOff_;
    layerWasOff_ = use == StillLayer::Use::Off;
    if (layerChanged) {
        parts = std::span<const ScreenRect>(&whole, 1);
    }
    PrepareMeshes(frame);
    if (use == StillLayer::Use::Rebuild) {
        const bool upsideDown = still_.BeginRebuild(frame, target);
        // Negating clip-space y is exact, so the layer's pixels are those drawn straight.
        const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, upsideDown ? -1.0f : 1.0f, 1.0f));
        // Held meshes stand first in order_, so this range is exactly the layer's share.
        // PrepareMeshes has already uploaded their instances, and part_ is null here, so none is
        // skipped.
        DrawOpaqueMeshes(frame, flip * viewProjection, 0, heldCount_, upsideDown);
        DrawBackground(frame, upsideDown);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    }
    stats_.layerRebuilt = use == StillLayer::Use::Rebuild;
    PrepareSprites(frame);
    PrepareLines(frame);
    PrepareUi(frame);
    if (!frame.particles().empty()) {
        Upload(particleBuffer_, particleBytes_, frame.particles().data(), frame.particles().size_bytes());
    }
    // The layer's copies first, all of them, so that a software rasteriser need not finish the
    // frame's drawing before each copy; a copy sets colour and depth, so a copied part needs no
    // clearing.
    for (size_t i = 0; i < parts.size() && use != StillLayer::Use::Off; ++i) {
        if (!still_.CopyTo(target, parts[i])) {
            // When the layer cannot be copied, its meshes go back to the live passes: their flags
            // are cleared and the order is built again. Parts already copied are cleared and
            // redrawn like the others. This must be settled before the rectangles below are taken,
            // since those follow order_.
            use = StillLayer::Use::Off;
            layerWasOff_ = true;
            std::fill(held_.begin(), held_.end(), uint8_t{0});
            PrepareMeshes(frame);
        }
    }
    // Each part is drawn from the same uploads, clipped to itself; what lies outside keeps the
    // picture the target already holds.
    const bool clipped = parts.size() > 1 || !(parts.front() == whole);
    if (clipped) {
        // A pass over a part skips the meshes that do not reach into it: each pass would shade
        // every vertex of the board again.
        meshRects_.resize(order_.size());
        for (size_t k = heldCount_; k < order_.size(); ++k) {
            meshRects_[k] = FrameDamage::MeshBounds(items[order_[k]], viewProjection, target.size, *this);
        }
    }
    for (const ScreenRect& part : parts) {
        if (clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(part.x, part.y, part.width, part.height);
            part_ = &part;
        }
        if (use == StillLayer::Use::Off) {
            // A clear obeys both the depth mask and the scissor: the mask must be on for depth to
            // be reset, and only this part is wiped.
            glDepthMask(GL_TRUE);
            glClearColor(frame.clearColor().r, frame.clearColor().g, frame.clearColor().b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        DrawOpaqueMeshes(frame, viewProjection, heldCount_, opaqueCount_, false);
        // After the opaque meshes, so that the depth test spares every pixel they already cover;
        // the still layer holds it already.
        if (use == StillLayer::Use::Off) {
            DrawBackground(frame, false);
        }
        // Blended items wait until the solid depth is complete. Additive lines and particles
        // follow the sprites, and the UI goes over everything.
        DrawTransparentMeshes(frame, viewProjection);
        DrawSprites(frame, viewProjection);
        DrawLines(frame, viewProjection);
        DrawParticles(frame, viewProjection, target.size);
        DrawUi(target.size);
    }
    // It points into the list of parts, which need not outlive this call; left set, it would also
    // make the next layer rebuild skip meshes.
    part_ = nullptr;
    stats_.heldMeshes = static_cast<int>(heldCount_);
    // A scissor or a closed depth mask left behind would limit the clears and copies of whatever
    // draws next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return !clipped;
}

void GlRenderer::DrawBackground(const RenderFrame& frame, bool upsideDown) {
    // Depth is tested but not written, so the background fills only pixels that no nearer mesh
    // covers. Culling is off because drawing upside down reverses the triangle's winding.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    backgroundProgram_.Use();
    glUniform3fv(backgroundColorUniform_, 1, glm::value_ptr(frame.clearColor()));
    glUniform1f(backgroundFlipUniform_, upsideDown ? -1.0f : 1.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// [SECTION] meshes

void GlRenderer::PrepareMeshes(const RenderFrame& frame) {
    const auto items = frame.meshes();
    heldCount_ = opaqueCount_ = 0;
    order_.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        // Items with an unknown mesh id are dropped here, which is why DrawMeshRuns can index
        // meshes_ without a check.
        if (items[i].mesh < meshes_.size()) {
            order_.push_back(i);
        }
    }
    // What the still layer holds, then what is drawn live; in each, solid meshes, then dissolving or
    // clipped ones (another program), each grouped by mesh and texture so that every group is one
    // instanced call; see-through ones last, far to near.
    depth_.resize(items.size());
    const glm::mat4& view = frame.camera().view;
    for (const uint32_t i : order_) {
        // The fourth column of the model matrix is the mesh's origin; in the left-handed view
        // space z grows away from the camera.
        depth_[i] = (view * items[i].model[3]).z;
    }
    const auto group = [&](uint32_t i) {
        if (!Solid(items[i])) {
            return 4;
        }
        return (held_[i] != 0 ? 0 : 2) + (Dissolving(items[i]) ? 1 : 0);
    };
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) {
            return ga < gb;
        }
        if (ga == 4) {
            // Each blended mesh must find what lies behind it already in the target. Depth order
            // rules out grouping, so only neighbours that happen to match share a call.
            return depth_[a] > depth_[b];
        }
        const MeshItem& x = items[a];
        const MeshItem& y = items[b];
        return x.mesh != y.mesh ? x.mesh < y.mesh : x.material.texture < y.material.texture;
    });
    for (const uint32_t i : order_) {
        heldCount_ += group(i) < 2 ? 1 : 0;
        opaqueCount_ += group(i) < 4 ? 1 : 0;
    }

    meshInstances_.clear();
    for (const uint32_t i : order_) {
        const MeshItem& item = items[i];
        const SurfaceLook& m = item.material;
        // Instances follow order_, so place k there is instance k in the buffer. Single numbers
        // ride in spare components: disintegrateAmount behind the emission, clipPower behind the
        // texture offset.
        meshInstances_.push_back({item.model, m.baseColor, glm::vec4(m.emission, m.disintegrateAmount),
                                  glm::vec4(m.edgeEmission, 0.0f), glm::vec4(m.dissolveColor, 0.0f),
                                  glm::vec4(m.textureOffset, m.clipPower, 0.0f)});
    }
    Upload(meshInstanceBuffer_, meshInstanceBytes_, meshInstances_);
    stats_.meshInstances = static_cast<int>(meshInstances_.size());
}

// Draws order_ from `first` up to but not including `end`. Within such a range PrepareMeshes has
// put solid meshes ahead of dissolving ones, so finding that border is enough to need each program
// only once.
void GlRenderer::DrawOpaqueMeshes(const RenderFrame& frame, const glm::mat4& viewProjection, size_t first,
                                  size_t end, bool upsideDown) {
    if (first == end) {
        return;
    }
    const auto items = frame.meshes();
    size_t solidEnd = first;
    while (solidEnd < end && !Dissolving(items[order_[solidEnd]])) {
        ++solidEnd;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind outward faces counter-clockwise in the usual maths sense; seen in a left-handed
    // world those faces turn clockwise on screen, and the other way in a picture drawn upside down.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(upsideDown ? GL_CCW : GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (solidEnd > first) {
        UseMeshProgram(false, frame, viewProjection);
        DrawMeshRuns(frame, first, solidEnd - first);
    }
    if (end > solidEnd) {
        UseMeshProgram(true, frame, viewProjection);
        DrawMeshRuns(frame, solidEnd, end - solidEnd);
    }
    glDisable(GL_CULL_FACE);
}

// They are tested against the depth of the solid meshes but write none, so a see-through mesh
// never hides another one drawn after it.
void GlRenderer::DrawTransparentMeshes(const RenderFrame& frame, const glm::mat4& viewProjection) {
    if (order_.size() <= opaqueCount_) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    BlendNormal();
    glDepthMask(GL_FALSE);
    // Rare enough that one program with the dissolve serves them all.
    UseMeshProgram(true, frame, viewProjection);
    DrawMeshRuns(frame, opaqueCount_, order_.size() - opaqueCount_);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Uniforms go to the program in use, so Use comes first. They are set on each call because the
// layer and the target can need different matrices. Fog takes the clear colour, so distant meshes
// fade into the background.
void GlRenderer::UseMeshProgram(bool dissolve, const RenderFrame& frame, const glm::mat4& viewProjection) {
    (dissolve ? dissolveProgram_ : meshProgram_).Use();
    const MeshUniforms& u = dissolve ? dissolveUniforms_ : meshUniforms_;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame.camera().position));
    glUniform3fv(u.lightDir, 1, glm::value_ptr(frame.lightDirection()));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(frame.lightColor()));
    glUniform3fv(u.ambient, 1, glm::value_ptr(frame.ambient()));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(frame.clearColor()));
    glUniform1f(u.fogDensity, frame.fogDensity());
    const auto lights = frame.pointLights();
    // Unused slots stay black, so the shader can always add all of them.
    glm::vec4 positions[RenderFrame::kMaxPointLights]{};
    glm::vec3 colors[RenderFrame::kMaxPointLights]{};
    for (size_t i = 0; i < lights.size(); ++i) {
        // The fourth component is one over the squared range: range 5 gives 1 / 25 = 0.04. The
        // floor keeps a range of 0 from dividing by zero and yields 1e6 instead.
        positions[i] =
            glm::vec4(lights[i].position, 1.0f / std::max(lights[i].range * lights[i].range, 1e-6f));
        colors[i] = lights[i].color;
    }
    glUniform4fv(u.pointPos, RenderFrame::kMaxPointLights, glm::value_ptr(positions[0]));
    glUniform3fv(u.pointColor, RenderFrame::kMaxPointLights, glm::value_ptr(colors[0]));
    glUniform1i(u.texture, 0);
}

// Joins neighbours in order_ with the same mesh and texture into one instanced call. While a part
// is drawn, a mesh that does not reach it ends the run: of five alike with the third outside, two
// calls draw two each.
void GlRenderer::DrawMeshRuns(const RenderFrame& frame, size_t first, size_t count) {
    const auto items = frame.meshes();
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const auto reaches = [&](size_t k) {
        return part_ == nullptr || !meshRects_[k].Intersect(*part_).Empty();
    };
    size_t k = first;
    while (k < first + count) {
        if (!reaches(k)) {
            ++k;
            continue;
        }
        const MeshItem& head = items[order_[k]];
        size_t end = k + 1;
        while (end < first + count && items[order_[end]].mesh == head.mesh &&
               items[order_[end]].material.texture == head.material.texture && reaches(end)) {
            ++end;
        }
        const GpuMesh& mesh = meshes_[head.mesh];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer_);
        // The instanced draw always counts from instance 0, so a run is reached by moving every
        // pointer: one that starts at place 3 begins 3 * sizeof(MeshInstance) bytes into the
        // buffer.
        const size_t base = k * sizeof(MeshInstance);
        for (GLuint column = 0; column < 4; ++column) {
            InstanceVec4(5 + column, stride,
                         base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
        }
        InstanceVec4(9, stride, base + offsetof(MeshInstance, base));
        InstanceVec4(10, stride, base + offsetof(MeshInstance, emission));
        InstanceVec4(11, stride, base + offsetof(MeshInstance, edge));
        InstanceVec4(12, stride, base + offsetof(MeshInstance, dissolve));
        InstanceVec4(13, stride, base + offsetof(MeshInstance, offset));
        BindTexture(head.material.texture);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - k));
        ++stats_.drawCalls;
        k = end;
    }
}

// [SECTION] lines, sprites and particles

void GlRenderer::PrepareLines(const RenderFrame& frame) {
    // When no line is worth drawing, lineOrder_ stays empty and DrawLines returns at once; the old
    // instances are then not read.
    const auto items = frame.lines();
    lineOrder_.clear();
    for (uint32_t i = 0; i < items.size(); ++i) {
        // A line of no length (one parked while it is dark) is not drawn.
        if (glm::length(items[i].to - items[i].from) > 1e-5f && items[i].width > 0.0f) {
            lineOrder_.push_back(i);
        }
    }
    if (lineOrder_.empty()) {
        return;
    }
    // The index breaks ties, keeping the frame's order without the temporary buffer of a stable sort.
    std::sort(lineOrder_.begin(), lineOrder_.end(), [&](uint32_t a, uint32_t b) {
        return items[a].texture != items[b].texture ? items[a].texture < items[b].texture : a < b;
    });
    lineInstances_.clear();
    for (const uint32_t i : lineOrder_) {
        const LineItem& l = items[i];
        lineInstances_.push_back({glm::vec4(l.from, l.width), glm::vec4(l.to, l.textureLength), l.color,
                                  glm::vec4(l.textureOffset, 0.0f, 0.0f)});
    }
    Upload(lineBuffer_, lineBytes_, lineInstances_);
}

void GlRenderer::DrawLines(const RenderFrame& frame, const glm::mat4& viewProjection) {
    if (lineOrder_.empty()) {
        return;
    }
    const auto items = frame.lines();
    lineProgram_.Use();
    glUniformMatrix4fv(lineUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lineUniforms_.cameraPos, 1, glm::value_ptr(frame.camera().position));
    glUniform1i(lineUniforms_.texture, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Adding colours gives the same sum in any order, which lets PrepareLines sort by texture
    // instead of depth. With depth writes off, lines hide behind solid meshes but not behind each
    // other.
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(LineInstance));
    size_t k = 0;
    while (k < lineOrder_.size()) {
        size_t end = k + 1;
        while (end < lineOrder_.size() && items[lineOrder_[end]].texture == items[lineOrder_[k]].texture) {
            ++end;
        }
        const size_t base = k * sizeof(LineInstance);
        InstanceVec4(0, stride, base + offsetof(LineInstance, from));
        InstanceVec4(1, stride, base + offsetof(LineInstance, to));
        InstanceVec4(2, stride, base + offsetof(LineInstance, color));
        InstanceVec4(3, stride, base + offsetof(LineInstance, offset));
        BindTexture(items[lineOrder_[k]].texture);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - k));
        ++stats_.drawCalls;
        k = end;
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::PrepareSprites(const RenderFrame& frame) {
    // Sorts by the depth of each sprite's origin, far to near; on equal depth the frame's order
    // decides, so sprites in one plane overlap in the order they were added. depth_ is shared with
    // PrepareMeshes, which has finished with it by now.
    const auto items = frame.sprites();
    spriteOrder_.clear();
    if (items.empty()) {
        return;
    }
    depth_.resize(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) {
        spriteOrder_.push_back(i);
        depth_[i] = (frame.camera().view * items[i].model[3]).z;
    }
    std::sort(spriteOrder_.begin(), spriteOrder_.end(),
              [&](uint32_t a, uint32_t b) { return depth_[a] != depth_[b] ? depth_[a] > depth_[b] : a < b; });
    spriteInstances_.clear();
    for (const uint32_t i : spriteOrder_) {
        const SpriteItem& s = items[i];
        spriteInstances_.push_back({s.model, s.color, glm::vec4(s.mirrorX ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f)});
    }
    Upload(spriteBuffer_, spriteBytes_, spriteInstances_);
}

void GlRenderer::DrawSprites(const RenderFrame& frame, const glm::mat4& viewProjection) {
    if (spriteOrder_.empty()) {
        return;
    }
    const auto items = frame.sprites();
    spriteProgram_.Use();
    glUniformMatrix4fv(spriteUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(spriteUniforms_.texture, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteInstance));
    size_t k = 0;
    while (k < spriteOrder_.size()) {
        const SpriteItem& head = items[spriteOrder_[k]];
        size_t end = k + 1;
        // Only neighbours are joined, because the depth order must hold: textures A, A, B, A take
        // three calls.
        while (end < spriteOrder_.size() && items[spriteOrder_[end]].texture == head.texture &&
               items[spriteOrder_[end]].additive == head.additive) {
            ++end;
        }
        const size_t base = k * sizeof(SpriteInstance);
        for (GLuint column = 0; column < 4; ++column) {
            InstanceVec4(column, stride, base + offsetof(SpriteInstance, model) + column * sizeof(glm::vec4));
        }
        InstanceVec4(4, stride, base + offsetof(SpriteInstance, color));
        InstanceVec4(5, stride, base + offsetof(SpriteInstance, flags));
        if (head.additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            BlendNormal();
        }
        BindTexture(head.texture);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - k));
        ++stats_.drawCalls;
        k = end;
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawParticles(const RenderFrame& frame, const glm::mat4& viewProjection, glm::ivec2 size) {
    // One call draws every particle in the frame's order; their colours are added, so no sorting
    // is needed.
    const auto points = frame.particles();
    if (points.empty()) {
        return;
    }
    particleProgram_.Use();
    glUniformMatrix4fv(particleUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(particleUniforms_.shape, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, particleShape_);
    // Pixels covered by one world unit at depth 1. projection[1][1] is 1 / tan(fov / 2), so a 90
    // degree view 1080 pixels high gives 1080 * 1 * 0.5 = 540.
    glUniform1f(particleUniforms_.pixelsPerUnit,
                static_cast<float>(size.y) * frame.camera().projection[1][1] * 0.5f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(particleVao_);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// [SECTION] UI

void GlRenderer::UploadAtlas() {
    if (atlasRevision_ == fonts_.revision()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // At one byte per pixel a row's length need not be a multiple of 4, GL's default row
    // alignment; without this such rows would be read shifted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts_.width(), fonts_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 fonts_.pixels().data());
    atlasRevision_ = fonts_.revision();
    atlasSize_ = {fonts_.width(), fonts_.height()};
}

// Adds two triangles. Each vertex carries its offset from the centre and the half size, enough to
// find the distance to a rounded edge: a quad from (100, 20) to (140, 40) has half size (20, 10)
// and its bottom-left corner at (-20, -10).
void GlRenderer::AddUiQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                           float radius, bool glyph, float ring) {
    const glm::vec2 half = (max - min) * 0.5f;
    const glm::vec2 centre = min + half;
    // The shader reads a glyph from 1 and a ring's width from a negative value.
    const glm::vec2 params(radius, glyph ? 1.0f : -ring);
    const auto corner = [&](float tx, float ty) {
        const glm::vec2 p(tx > 0.5f ? max.x : min.x, ty > 0.5f ? max.y : min.y);
        const glm::vec2 uv(tx > 0.5f ? uvMax.x : uvMin.x, ty > 0.5f ? uvMax.y : uvMin.y);
        uiVertices_.push_back({glm::vec4(p, uv), color, glm::vec4(p - centre, half), params});
    };
    corner(0, 0);
    corner(1, 0);
    corner(1, 1);
    corner(0, 0);
    corner(1, 1);
    corner(0, 1);
}

// Turns the items into one vertex list and its batches, keeping the frame's order because later
// items paint over earlier ones. Neighbours with one texture share a batch: rect, rect, text, rect
// makes three, namely white, atlas and white.
void GlRenderer::PrepareUi(const RenderFrame& frame) {
    const auto items = frame.ui();
    uiVertices_.clear();
    uiBatches_.clear();
    if (items.empty()) {
        return;
    }
    const auto startBatch = [&](uint32_t texture) {
        const auto first = static_cast<uint32_t>(uiVertices_.size());
        if (uiBatches_.empty() || uiBatches_.back().texture != texture) {
            uiBatches_.push_back({texture, first, 0});
        }
    };
    for (const UiItem& item : items) {
        const glm::vec2 min(item.rect.x, item.rect.y);
        const glm::vec2 max = min + glm::vec2(item.rect.width, item.rect.height);
        if (item.kind == UiItem::Kind::Text) {
            startBatch(atlasTexture_);
            glyphs_.clear();
            text_.Layout(frame.Text(item), item.pixelSize, item.rect, item.horizontal, item.vertical,
                         item.wrap, glyphs_);
            for (const GlyphQuad& g : glyphs_) {
                // The atlas's v runs down while screen y runs up, so the two are swapped: the
                // quad's lower edge takes atlasMax.y.
                AddUiQuad(g.min, g.max, {g.atlasMin.x, g.atlasMax.y}, {g.atlasMax.x, g.atlasMin.y},
                          item.color, 0.0f, true);
            }
        } else {
            const TextureId texture = item.kind == UiItem::Kind::Bitmap ? item.texture : kWhiteTexture;
            startBatch(textures_[texture < textures_.size() ? texture : kWhiteTexture]);
            AddUiQuad(min, max, {item.uvRect.x, item.uvRect.y}, {item.uvRect.z, item.uvRect.w}, item.color,
                      item.cornerRadius, false, item.ringWidth);
        }
        // Counted again after each item, so a batch covers all that was added to it; a text
        // without glyphs can leave it at 0, which DrawUi skips.
        uiBatches_.back().count = static_cast<uint32_t>(uiVertices_.size()) - uiBatches_.back().first;
    }
    // Has to follow the loop, so that any glyph the layouts put into the atlas is part of this
    // upload, and atlasSize_ matches it when DrawUi runs.
    UploadAtlas();
    Upload(uiBuffer_, uiBytes_, uiVertices_);
}

// Lays the text out with the same call as PrepareUi and returns the box round its glyphs in screen
// pixels, or an empty rect when there are none. `text` stands in for the item's own range of the
// pool, so the item need not belong to a frame. glyphs_ is overwritten.
UiRect GlRenderer::TextInk(std::string_view text, const UiItem& item) {
    glyphs_.clear();
    text_.Layout(text, item.pixelSize, item.rect, item.horizontal, item.vertical, item.wrap, glyphs_);
    if (glyphs_.empty()) {
        return {};
    }
    glm::vec2 low = glyphs_.front().min, high = glyphs_.front().max;
    for (const GlyphQuad& g : glyphs_) {
        low = glm::min(low, g.min);
        high = glm::max(high, g.max);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void GlRenderer::DrawUi(glm::ivec2 size) {
    if (uiBatches_.empty()) {
        return;
    }
    uiProgram_.Use();
    glUniform2f(uiUniforms_.screenSize, static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform2f(uiUniforms_.atlasSize, static_cast<float>(atlasSize_.x), static_cast<float>(atlasSize_.y));
    glUniform1i(uiUniforms_.texture, 0);
    // The UI ignores depth altogether; batch order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BlendNormal();
    glBindVertexArray(uiVao_);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& batch : uiBatches_) {
        if (batch.count == 0) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
    }
}

} // namespace engine
