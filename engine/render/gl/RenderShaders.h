/*
 * Holds the GLSL of the renderer's programs as vertex and fragment pairs. Each pair is joined by
 * name: an out of the vertex body must have the same type and flat qualifier as the matching in of
 * the fragment body. The layout locations are the contract with the code that fills the vertex
 * buffers, and the mesh body already takes 14 of the 16 that both GL versions guarantee. The
 * bodies carry no version line or precision, since ShaderProgram puts those in front, along with
 * defines such as DISSOLVE that select a variant. Quads and the background triangle get their
 * corners from gl_VertexID instead of a buffer.
 */
#pragma once

// GLSL bodies of GlRenderer's programs. Written for both "330 core" and "300 es": explicit
// attribute locations, no fixed-function state, gl_VertexID for generated quads.

namespace engine::shaders {

// [SECTION] Lit meshes, one instance per renderer: model matrix and material travel per instance.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aEdge;
layout(location = 4) in float aOcclusion;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iBase;
layout(location = 10) in vec4 iEmission;   // rgb, w: dissolve amount
layout(location = 11) in vec4 iEdge;       // rgb edge glow
layout(location = 12) in vec4 iDissolve;   // rgb rim colour
layout(location = 13) in vec4 iOffset;     // xy texture offset, z: clip power
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec2 vUv;
out vec2 vEdge;
out float vOcclusion;
flat out vec4 vBase;
flat out vec4 vEmission;
flat out vec3 vEdgeGlow;
flat out vec3 vDissolve;
flat out float vClip;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vLocal = aPosition;
    vUv = aUv + iOffset.xy;
    vEdge = aEdge;
    vOcclusion = aOcclusion;
    vBase = iBase;
    vEmission = iEmission;
    vEdgeGlow = iEdge.rgb;
    vDissolve = iDissolve.rgb;
    vClip = iOffset.z;
    gl_Position = uViewProjection * world;
}
)";

// The two noise weights add up to 1, so burn stays within 0 to 1, and the threshold runs a little
// past both ends: amount 0.5 discards burn below 0.5 and fades the rim out by 0.59, while amount 1
// discards everything. A clip value of 5 puts the band at local height 0. Five squarings give the
// 32nd power for the highlight. A point light of range 10 has w 0.01, so at distance 5 fall is
// 0.75, squared to about 0.56. With w 0 fall stays 1, so an unused slot adds nothing only if its
// colour is black.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec2 vUv;
in vec2 vEdge;
in float vOcclusion;
flat in vec4 vBase;
flat in vec4 vEmission;
flat in vec3 vEdgeGlow;
flat in vec3 vDissolve;
flat in float vClip;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec4 uPointPos[4];     // xyz, w: 1 / range^2 (0 for an unused slot)
uniform vec3 uPointColor[4];
out vec4 outColor;

#ifdef DISSOLVE
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif

void main() {
    vec3 glow = vec3(0.0);
#ifdef DISSOLVE
    // A variant of its own: a software rasteriser pays for both sides of a branch, so meshes
    // that are neither dissolving nor clipped must not carry the noise. Object-space noise keeps
    // the burn pattern, and object-space height the clip band, on the object while it moves.
    float amount = vEmission.w;
    if (amount > 0.0) {
        float burn = Noise(vLocal * 4.0) * 0.65 + Noise(vLocal * 11.0 + 7.0) * 0.35;
        float threshold = mix(-0.05, 1.05, amount);
        if (burn < threshold) {
            discard;
        }
        glow = vDissolve * (1.0 - smoothstep(threshold, threshold + 0.09, burn)) * 3.0;
    }
    if (vClip > 0.0) {
        // Scan lines, and a band that climbs the mesh's height once per 10 units of the value.
        float band = fract(vClip * 0.1) * 1.4 - 0.7;
        float away = abs(vLocal.y - band);
        if (away < 0.05 || fract(vLocal.y * 28.0) < 0.22) {
            discard;
        }
        glow += vDissolve * (1.0 - smoothstep(0.05, 0.16, away)) * 2.5;
    }
#endif
    vec4 base = vBase * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 l = -uLightDir;
    float occlusion = vOcclusion;
    vec3 diffuse = uAmbient * (0.65 + 0.35 * n.y) * occlusion
                 + uLightColor * max(dot(n, l), 0.0) * (0.3 + 0.7 * occlusion);
    // Powers by squaring and a fixed, branch-free light loop: llvmpipe runs every loop and
    // branch lane-masked, and pow() is a polynomial there.
    float h = max(dot(n, normalize(l + v)), 0.0);
    h *= h; h *= h; h *= h; h *= h; h *= h;
    vec3 specular = uLightColor * h * 0.35 * occlusion;
    for (int i = 0; i < 4; ++i) {
        vec3 d = uPointPos[i].xyz - vWorld;
        float dist2 = dot(d, d);
        float fall = clamp(1.0 - dist2 * uPointPos[i].w, 0.0, 1.0);
        diffuse += uPointColor[i] * (fall * fall * max(dot(n, d), 0.0) * inversesqrt(max(dist2, 1e-6)) * occlusion);
    }
    float facing = 1.0 - max(dot(n, v), 0.0);
    float rim = facing * facing * facing;
    vec2 e = min(vEdge, 1.0 - vEdge);
    float edge = 1.0 - smoothstep(0.0, 0.045, min(e.x, e.y));
    vec3 color = base.rgb * diffuse + specular + vEmission.rgb
               + vEdgeGlow * (edge * 1.6 + rim * 0.35)
               + base.rgb * uLightColor * rim * 0.12 + glow;
    float fog = 1.0 - exp(-uFogDensity * length(uCameraPos - vWorld));
    outColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// [SECTION] Glowing bands between two points, facing the camera; one instance per line.
inline constexpr const char* kLineVertex = R"(
layout(location = 0) in vec4 iFrom;   // xyz, w: core width
layout(location = 1) in vec4 iTo;     // xyz, w: world length of one texture repeat
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iOffset;
uniform mat4 uViewProjection;
uniform vec3 uCameraPos;
const float kHalo = 4.0;
out float vAcross;
out float vAlong;
flat out float vLength;
flat out float vHalf;
flat out float vRepeat;
flat out vec4 vColor;
flat out vec2 vOffset;
void main() {
    float along = float(gl_VertexID / 2);
    float across = (gl_VertexID % 2 == 0) ? -1.0 : 1.0;
    vec3 axis = iTo.xyz - iFrom.xyz;
    float len = length(axis);
    vec3 dir = axis / max(len, 1e-5);
    float halfWidth = iFrom.w * 0.5 * kHalo;
    vec3 p = mix(iFrom.xyz, iTo.xyz, along) + dir * (along * 2.0 - 1.0) * halfWidth;
    vec3 side = cross(dir, uCameraPos - p);
    side = length(side) > 1e-5 ? normalize(side) : vec3(0.0, 1.0, 0.0);
    gl_Position = uViewProjection * vec4(p + side * across * halfWidth, 1.0);
    vAcross = across;
    vAlong = along * (len + 2.0 * halfWidth) - halfWidth;
    vLength = len;
    vHalf = halfWidth;
    vRepeat = max(iTo.w, 1e-4);
    vColor = iColor;
    vOffset = iOffset.xy;
}
)";

inline constexpr const char* kLineFragment = R"(
in float vAcross;
in float vAlong;
flat in float vLength;
flat in float vHalf;
flat in float vRepeat;
flat in vec4 vColor;
flat in vec2 vOffset;
uniform sampler2D uTexture;
out vec4 outColor;
const float kHalo = 4.0;
void main() {
    float beyond = max(max(-vAlong, vAlong - vLength), 0.0) / vHalf;
    float r = length(vec2(vAcross, beyond));
    float core = 1.0 - smoothstep(0.6 / kHalo, 1.0 / kHalo, r);
    float halo = exp(-r * r * 5.0) * (1.0 - smoothstep(0.75, 1.0, r));
    vec4 texel = texture(uTexture, vec2(vAlong / vRepeat, vAcross * 0.5 + 0.5) + vOffset);
    float flow = texel.r;
    // The texture's alpha is a pattern along the band (dashes, dots): between its stretches only a
    // faint glow is left, so that the band still reads as one line.
    float pattern = mix(0.12, 1.0, texel.a);
    vec3 color = vColor.rgb * halo * (0.35 + 0.65 * flow)
               + mix(vColor.rgb, vec3(1.0), 0.35) * core * (0.75 + 0.25 * flow);
    outColor = vec4(color * vColor.a * pattern, 1.0);
}
)";

// [SECTION] Sprites: unit quads in the world, one instance each.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec4 iModel0;
layout(location = 1) in vec4 iModel1;
layout(location = 2) in vec4 iModel2;
layout(location = 3) in vec4 iModel3;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iFlags;   // x: mirrored
uniform mat4 uViewProjection;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID / 2), float(gl_VertexID % 2));
    vUv = vec2(iFlags.x > 0.5 ? 1.0 - corner.x : corner.x, corner.y);
    vColor = iColor;
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * model * vec4(corner - 0.5, 0.0, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

// [SECTION] Particles as point sprites sized in world units.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 aPoint;   // xyz, w: size
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aCore;
uniform mat4 uViewProjection;
uniform float uPixelsPerUnit;          // viewport height * projection[1][1] / 2
out vec4 vColor;
out float vCore;
void main() {
    gl_Position = uViewProjection * vec4(aPoint.xyz, 1.0);
    gl_PointSize = clamp(aPoint.w * uPixelsPerUnit / max(gl_Position.w, 1e-4), 1.0, 255.0);
    vColor = aColor;
    vCore = aCore;
}
)";

// gl_PointCoord runs from 0 to 1 across the point whatever its size, so one shape texture serves
// all particles. The vertex body finds that size by dividing by the clip w: size 0.5 with 600
// pixels per unit at w 10 gives 30 pixels, and the clamp keeps distant particles at one pixel or
// more. The core is tinted halfway to white and scaled by vCore, so at 0 just the glow is left. As
// with the lines, fading goes to black with alpha 1, which suits adding to the picture.
inline constexpr const char* kParticleFragment = R"(
in vec4 vColor;
in float vCore;
uniform sampler2D uShape;   // r: glow, g: core, across the point
out vec4 outColor;
void main() {
    vec2 shape = texture(uShape, gl_PointCoord).rg;
    vec3 color = vColor.rgb * shape.r + mix(vColor.rgb, vec3(1.0), 0.5) * (shape.g * vCore);
    outColor = vec4(color * vColor.a, 1.0);
}
)";

// [SECTION] Background: a full-screen triangle with a soft vignette around the clear colour.
inline constexpr const char* kBackgroundVertex = R"(
out vec2 vScreen;
uniform float uFlipY; // -1 draws it upside down
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vScreen = corner * 2.0 - 1.0;
    gl_Position = vec4(vScreen.x, vScreen.y * uFlipY, 1.0, 1.0);
}
)";

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), so one triangle covers the screen, at
// the far plane. The light peaks at 1.35 a quarter above the centre and falls with the squared
// distance: an upper corner gets about 0.45, while a lower one would go below zero and is held at
// 0.2. uFlipY changes the position but not vScreen, so the vignette is turned over together with
// the picture.
inline constexpr const char* kBackgroundFragment = R"(
in vec2 vScreen;
uniform vec3 uColor;
out vec4 outColor;
void main() {
    vec2 p = vScreen * vec2(0.8, 1.0) - vec2(0.0, 0.25);
    float light = 1.35 - 0.75 * dot(p, p);
    outColor = vec4(uColor * max(light, 0.2), 1.0);
}
)";

// [SECTION] Screen-space UI: rounded rectangles, images and glyphs in one vertex stream.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;   // xy: position from the rect centre, zw: half size
layout(location = 3) in vec2 aParams;  // x: corner radius, y: 1 for glyphs
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec2 vParams;
void main() {
    gl_Position = vec4(aPositionUv.xy / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aPositionUv.zw;
    vColor = aColor;
    vLocal = aShape.xy;
    vHalf = aShape.zw;
    vParams = aParams;
}
)";

// Glyph coordinates are atlas texels, hence the division by uAtlasSize, while those of rectangles
// go to the texture as they are. For a rectangle d is the signed distance to the rounded outline,
// negative inside, and coverage falls from 1 to 0 over one unit around it: half size (50,20) with
// radius 8 gives d 0 at (50,0), so coverage 0.5. The radius is capped at the shorter half side, or
// the corners would overlap. A negative vParams.y keeps just a border of that width: -2 fades out
// what lies deeper than 2 units. vHalf and vParams are flat, so a shape's vertices must agree on
// them.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec2 vParams;
uniform sampler2D uTexture;
uniform vec2 uAtlasSize;
out vec4 outColor;
void main() {
    if (vParams.y > 0.5) {
        float coverage = texture(uTexture, vUv / uAtlasSize).r;
        outColor = vec4(vColor.rgb, vColor.a * coverage);
        return;
    }
    float radius = min(vParams.x, min(vHalf.x, vHalf.y));
    vec2 q = abs(vLocal) - (vHalf - radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (vParams.y < 0.0) coverage *= clamp(0.5 + d - vParams.y, 0.0, 1.0);
    vec4 color = texture(uTexture, vUv) * vColor;
    outColor = vec4(color.rgb, color.a * coverage);
}
)";

} // namespace engine::shaders
