#pragma once
// GLSL ES 3.00 sources of the renderer's programs. The same text runs on
// Mesa and on phones.
namespace eng::shaders {

// Up to this many projectors (headlight beams) light one frame.
inline constexpr int kMaxProjectors = 8;

// Mesh program variants: a bit per feature, 64 programs at most, built on first use.
enum MeshFeature : unsigned {
    kTextured = 1u << 0,
    kLit = 1u << 1,
    kBeams = 1u << 2,
    kFog = 1u << 3,
    kVertexColor = 1u << 4,
    kFlatFaces = 1u << 5,
};
inline constexpr unsigned kMeshVariants = 64;
inline constexpr const char* kFeatureDefines[] = {"TEXTURED", "LIT", "BEAMS", "FOG", "VERTEX_COLOR", "FLAT_FACES"};

// Instanced meshes: a model matrix per instance in attributes 4..7. The
// renderer builds variants by putting defines before this text, so a surface
// pays only for what it uses: TEXTURED (a main texture), LIT (sun and ambient),
// BEAMS (projectors reach it), FOG (the scene has fog that can reach it),
// VERTEX_COLOR (its mesh has coloured vertices), FLAT_FACES (the three corners
// of every triangle share normal and colour, as on flat-shaded models: the
// sunlight is worked out once per corner instead of once per pixel, and the
// colour and light are taken from one corner, not interpolated). Each variant
// Each variant computes what it keeps as the full one does, so the picture
// does not change.
inline constexpr const char* kMeshVertex = R"(
#ifdef FLAT_FACES
#define FACE flat
#else
#define FACE
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
#ifdef TEXTURED
uniform vec4 uUvTransform;  // offset xy, scale zw
out vec2 vUv;
#endif
#if defined(LIT) && defined(FLAT_FACES)
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec3 vLight;
#elif defined(LIT)
out vec3 vNormal;
#endif
#if defined(BEAMS) || defined(FOG)
out vec3 vWorld;
#endif
#ifdef VERTEX_COLOR
FACE out vec4 vColor;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
#if defined(BEAMS) || defined(FOG)
    vWorld = world.xyz;
#endif
#if defined(LIT) && defined(FLAT_FACES)
    vec3 n = normalize(mat3(aModel) * aNormal);
    vLight = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#elif defined(LIT)
    vNormal = mat3(aModel) * aNormal;
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
#endif
#ifdef VERTEX_COLOR
    vColor = aColor;
#endif
    gl_Position = uViewProj * world;
}
)";

// Shared by meshes and sprites: fog by distance from the camera.
#define HALTE_FOG_GLSL                                                              \
    "uniform vec3 uCameraPosition;\n"                                              \
    "uniform int uFogMode;   // 0 none, 1 linear, 2 exp, 3 exp squared\n"          \
    "uniform vec3 uFogParams; // start, end, density\n"                            \
    "uniform vec3 uFogColor;\n"                                                    \
    "vec3 ApplyFog(vec3 rgb, vec3 world) {\n"                                      \
    "    float d = length(world - uCameraPosition);\n"                            \
    "    float f = 0.0;\n"                                                         \
    "    if (uFogMode == 1) f = (d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001);\n" \
    "    else if (uFogMode == 2) f = 1.0 - exp(-uFogParams.z * d);\n"              \
    "    else if (uFogMode == 3) { float k = uFogParams.z * d; f = 1.0 - exp(-k * k); }\n" \
    "    return mix(rgb, uFogColor, clamp(f, 0.0, 1.0));\n"                        \
    "}\n"

inline constexpr const char* kMeshFragment = "precision highp float;\n"
    HALTE_FOG_GLSL
    R"(#ifdef FLAT_FACES
#define FACE flat
#else
#define FACE
#endif
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // towards which the light shines
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uProjectorCount;
uniform mat4 uProjector[8];
uniform vec4 uProjectorColor[8];
uniform float uProjectorRange[8];  // beam length of a perspective projector, 0 for orthographic
uniform float uFogScale;
#ifdef TEXTURED
in vec2 vUv;
#endif
#if defined(LIT) && defined(FLAT_FACES)
flat in vec3 vLight;
#elif defined(LIT)
in vec3 vNormal;
#endif
#if defined(BEAMS) || defined(FOG)
in vec3 vWorld;
#endif
#ifdef VERTEX_COLOR
FACE in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * uColor;
#else
    vec4 base = uColor;
#endif
#ifdef VERTEX_COLOR
    base *= vColor;
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
#ifdef FLAT_FACES
    vec3 light = vLight;
#else
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 light = uAmbient + uLightColor * diffuse;
#endif
#ifdef BEAMS
    for (int i = 0; i < uProjectorCount; ++i) {
        vec4 p = uProjector[i] * vec4(vWorld, 1.0);
        if (p.w <= 0.0) continue;
        vec3 c = p.xyz / p.w;
        if (abs(c.x) > 1.0 || abs(c.y) > 1.0 || c.z < -1.0 || c.z > 1.0) continue;
        // Soft round beam, fading with distance (w is the depth along a perspective beam).
        float spot = clamp(1.0 - length(c.xy), 0.0, 1.0);
        float fade = uProjectorRange[i] > 0.0 ? 1.0 - p.w / uProjectorRange[i] : 0.5 - 0.5 * c.z;
        light += uProjectorColor[i].rgb * uProjectorColor[i].a * spot * spot * fade;
    }
#endif
    rgb *= light;
#endif
#ifdef FOG
    fragColor = vec4(mix(rgb, ApplyFog(rgb, vWorld), uFogScale), base.a);
#else
    fragColor = vec4(rgb, base.a);
#endif
}
)";

// Camera-facing quads of particles and line strips, already in world space.
inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = "#version 300 es\n"
    "precision highp float;\n"
    HALTE_FOG_GLSL
    R"(uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uRound;  // particles without a texture draw as soft dots
uniform float uFogScale;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
    if (uRound == 1) c.a *= clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0) * 2.0;
    fragColor = vec4(mix(c.rgb, ApplyFog(c.rgb, vWorld), uFogScale), c.a);
}
)";

// The sky behind everything: a full-screen triangle looking up directions.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uDay;
uniform sampler2D uNight;
uniform vec4 uDayColor;
uniform vec4 uNightColor;
uniform float uBlend;  // 0 day .. 1 night
uniform int uTextured;  // plain colours need no picture lookups
in vec3 vDirection;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 day = uDayColor.rgb;
    vec3 night = uNightColor.rgb;
    if (uTextured == 1) {
        vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
        day *= texture(uDay, uv).rgb;
        night *= texture(uNight, uv).rgb;
    }
    // Lighter towards the horizon, as haze makes it.
    float haze = 1.0 - clamp(d.y, 0.0, 1.0);
    vec3 rgb = mix(day, night, clamp(uBlend, 0.0, 1.0));
    fragColor = vec4(mix(rgb, rgb * 0.6 + vec3(0.4) * (1.0 - uBlend), haze * haze * 0.5), 1.0);
}
)";

#undef HALTE_FOG_GLSL

}  // namespace eng::shaders
