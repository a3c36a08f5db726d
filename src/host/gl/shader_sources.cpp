/*
 * Holds the GLSL that shades meshes, sprites and the HUD and then puts the finished frame on
 * screen. Each vertex source pairs with a fragment source, and the two must be compiled with the
 * same defines, or the values passed between them no longer match. Attribute locations are fixed
 * in the text, so the vertex arrays have to follow these numbers. Colours stay unencoded until the
 * present stage, which alone applies the sRGB curve.
 */
#include "host/gl/shader_sources.h"

namespace ps::shaders {

// The model matrix fills locations 5 to 8, one per column. With a scale of (2, 1, 1) the cofactor
// columns are (1,0,0), (0,2,0) and (0,0,2), so a normal along (1,1,0) becomes (1,2,0) and stays
// square to the stretched surface. A mirroring matrix would turn the result inwards, which the
// handedness sign undoes. The outline pass pushes vertices out after the model transform, so its
// width does not grow with an instance's scale.
const char* const kMeshVertex = R"(
// Compiled once per pass (see MeshPrograms): LIT, or unlit, or OUTLINE; TEXTURED where the material has a
// texture.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_instanceColor;
layout(location = 5) in mat4 a_model;

uniform mat4 u_viewProjection;
uniform vec2 u_uvOffset;
#ifdef OUTLINE
uniform float u_outline;
#endif

#ifdef LIT
// The texture coordinates ride in the position's and the normal's fourth places: a triangle's set-up works a
// vector of four at a time, so a vector less is a quarter less of it, on the one thread a software rasteriser
// sets up on.
out vec4 v_worldPosition;  // and u
out vec4 v_normal;         // and v
#elif defined(TEXTURED)
out vec2 v_uv;
#endif
out vec4 v_color;

void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
#if defined(LIT) || defined(OUTLINE)
  // The cofactor matrix carries normals correctly through non-uniform scale, without an inverse.
  mat3 m = mat3(a_model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(cofactor * a_normal) * handedness;
#endif
#ifdef OUTLINE
  world.xyz += n * u_outline;
#endif
  vec2 uv = a_uv + u_uvOffset;
#ifdef LIT
  v_worldPosition = vec4(world.xyz, uv.x);
  v_normal = vec4(n, uv.y);
#elif defined(TEXTURED)
  v_uv = uv;
#endif
  v_color = a_color * a_instanceColor;
  gl_Position = u_viewProjection * world;
}
)";

// Shadow dims only the sun's diffuse and highlight; sky fill, rim and emission remain. With u_wrap
// 0.35, a surface edge-on to the sun (ndl 0) has diffuse 0.35 / 1.35, about 0.26, and sun about
// 0.70. Shininess runs from 4 at roughness 1 to 1024 at roughness 0, and the gloss factor removes
// the highlight entirely at roughness 1. Points outside the shadow map count as lit. Shoulder runs
// after fog, so bright fog is compressed too: 1.0 becomes 0.8 + 0.2 / 2 = 0.9, and no channel
// reaches past 1.
const char* const kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;

#ifdef LIT
in vec4 v_worldPosition;  // and u
in vec4 v_normal;         // and v
vec2 Uv() { return vec2(v_worldPosition.w, v_normal.w); }
#elif defined(TEXTURED)
in vec2 v_uv;
vec2 Uv() { return v_uv; }
#endif
in vec4 v_color;

uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;
uniform vec3 u_sunDirection;  // towards the sun
uniform vec3 u_sunColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec3 u_cameraPosition;
uniform vec3 u_emission;
uniform float u_roughness;  // below 0: each vertex carries its own in its first texture coordinate
uniform vec2 u_shadowFilter;  // filter radius in shadow-map uv
uniform float u_wrap;
uniform float u_rim;
uniform float u_specular;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;  // start and end distance; end <= start turns fog off

out vec4 o_color;

#ifdef SHADOWED
// Points spread over the unit disk; each is a bilinear 2x2 comparison. SHADOW_TAPS is 8 (32 texels) or, for
// the light tier, 4 on a turned square (16 texels), which keeps the edge soft at a coarser grain.
#if SHADOW_TAPS == 4
const vec2 kDisk[4] = vec2[4](vec2(-0.25, -0.6), vec2(0.6, -0.25), vec2(0.25, 0.6), vec2(-0.6, 0.25));
#else
const vec2 kDisk[8] = vec2[8](
  vec2(-0.613, 0.617), vec2(0.170, -0.040), vec2(-0.299, -0.791), vec2(0.645, 0.493),
  vec2(-0.651, -0.108), vec2(0.421, -0.691), vec2(-0.017, 0.894), vec2(0.960, -0.160));
#endif

float SunVisibility() {
  // Found here rather than passed from the vertices: it is linear in what they pass anyway, and every value
  // handed over costs each triangle's set-up, which a software rasteriser does on one thread. The lookup
  // moves off the surface along the vertices' own normal, unturned on back faces.
  vec4 s = u_shadowMatrix * vec4(v_worldPosition.xyz + v_normal.xyz * u_shadowNormalOffset, 1.0);
  vec3 p = s.xyz / s.w;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  // A fixed disk of bilinear comparisons: soft, and it does not crawl when the camera moves.
  float lit = 0.0;
  for (int i = 0; i < SHADOW_TAPS; ++i) lit += texture(u_shadowMap, vec3(p.xy + kDisk[i] * u_shadowFilter, p.z));
  return lit / float(SHADOW_TAPS);
}
#endif

// Identity up to 0.8, then a soft roll-off towards white so that bright sunlit colours keep their hue.
vec3 Shoulder(vec3 c) {
  const float t = 0.8;
  vec3 over = max(c - t, 0.0);
  return min(c, vec3(t)) + over / (1.0 + over / (1.0 - t));
}

void main() {
  vec4 albedo = v_color;
#ifdef TEXTURED
  albedo *= texture(u_texture, Uv());
#endif
#if defined(OUTLINE)
  o_color = vec4(albedo.rgb * 0.12, albedo.a);
#elif !defined(LIT)
  o_color = vec4(albedo.rgb + u_emission, albedo.a);
#else
  vec3 n = normalize(v_normal.xyz) * (gl_FrontFacing ? 1.0 : -1.0);
  vec3 toEye = u_cameraPosition - v_worldPosition.xyz;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-4);
  vec3 l = u_sunDirection;
  float ndl = dot(n, l);
  // Wrapped diffuse lets the light reach past the terminator, which rounds low-poly shapes.
  float diffuse = clamp((ndl + u_wrap) / (1.0 + u_wrap), 0.0, 1.0);
  float sun = smoothstep(-u_wrap, 0.2, ndl);
#ifdef SHADOWED
  // Faces turned from the sun are dark already; on a graphics processor they skip the shadow lookup, the
  // costliest part.
  if (sun > 0.0) sun *= SunVisibility();
#endif
  vec3 hemisphere = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5);
  float roughness = u_roughness < 0.0 ? Uv().x : u_roughness;
  float gloss = 1.0 - clamp(roughness, 0.0, 1.0);
  float shininess = exp2(gloss * 8.0 + 2.0);
  float highlight = pow(max(dot(n, normalize(l + v)), 0.0), shininess) * gloss * u_specular;
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * u_rim;
  vec3 color = albedo.rgb * (hemisphere + u_sunColor * diffuse * sun);
  color += u_sunColor * highlight * sun + u_skyColor * rim * (0.5 + 0.5 * albedo.rgb);
  color += u_emission;
  if (u_fogRange.y > u_fogRange.x) {
    color = mix(color, u_fogColor, smoothstep(u_fogRange.x, u_fogRange.y, distance));
  }
  o_color = vec4(Shoulder(color), albedo.a);
#endif
}
)";

// Uses the same locations for position and model matrix as the mesh shader, so one vertex layout
// can serve both. The brackets keep the work at two matrix-by-vector products per vertex.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 5) in mat4 a_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0)); }
)";

// Depth is written without any shader code, but an ES program still needs a fragment stage to
// link. No texture is read, so transparent texels cast shadow like solid ones.
const char* const kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// Corners arrive already in world space, with no model matrix, so sprites in different places can
// share one draw call.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Below 0.5, u_distanceField means a plain tinted texture; otherwise the texture's alpha is a
// distance with the glyph's edge at 0.5. The fwidth term keeps that edge about a pixel soft at any
// size, and its floor keeps the smoothstep bounds apart. An outline width of 0.2 moves the outer
// edge to 0.3, so a distance of 0.4 shows the outline colour. The result is not premultiplied,
// unlike the HUD's.
const char* const kSpriteFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_distanceField;
uniform vec4 u_outlineColor;
uniform float u_outlineWidth;  // in distance units below the 0.5 edge
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_distanceField < 0.5) {
    o_color = v_color * t;
    return;
  }
  float d = t.a;
  float w = max(fwidth(d) * 0.7, 1e-4);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float edge = 0.5 - u_outlineWidth * step(0.001, u_outlineColor.a);
  float outer = smoothstep(edge - w, edge + w, d);
  vec3 rgb = mix(u_outlineColor.rgb, v_color.rgb, fill);
  float a = mix(u_outlineColor.a * outer, v_color.a, fill);
  o_color = vec4(rgb, a);
}
)";

// Screen positions are pixels with y downwards: in a 1280x720 viewport (0, 0) maps to clip (-1, 1)
// and (640, 360) to the centre. Flat values come from a single vertex of each triangle, so all
// corners of a quad must carry the same ones.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_screen;
layout(location = 1) in vec2 a_local;  // box pixels, or atlas uv for text
layout(location = 2) in vec4 a_size;   // box size, kind (0 box, 1 text, 2 image box), opacity
layout(location = 3) in vec4 a_radii;
layout(location = 4) in vec4 a_border;
layout(location = 5) in vec4 a_fill;
layout(location = 6) in vec4 a_borderColor;
layout(location = 7) in vec4 a_shadowColor;
layout(location = 8) in vec4 a_shadow;  // offset x, y, blur
layout(location = 9) in vec4 a_uv;
layout(location = 10) in vec4 a_tint;
uniform vec2 u_viewport;
out vec2 v_local;
flat out vec4 v_size;
flat out vec4 v_radii;
flat out vec4 v_border;
flat out vec4 v_fill;
flat out vec4 v_borderColor;
flat out vec4 v_shadowColor;
flat out vec4 v_shadow;
flat out vec4 v_uv;
flat out vec4 v_tint;
void main() {
  v_local = a_local;
  v_size = a_size;
  v_radii = a_radii;
  v_border = a_border;
  v_fill = a_fill;
  v_borderColor = a_borderColor;
  v_shadowColor = a_shadowColor;
  v_shadow = a_shadow;
  v_uv = a_uv;
  v_tint = a_tint;
  gl_Position = vec4(a_screen.x / u_viewport.x * 2.0 - 1.0, 1.0 - a_screen.y / u_viewport.y * 2.0, 0.0, 1.0);
}
)";

// Distances become coverage as 0.5 - d / pixel, giving half cover on the edge and none half a
// pixel outside. Border widths run left, top, right, bottom, and each inner radius loses the wider
// of its two borders: radius 12 beside borders of 3 and 5 leaves 7. Capping inner cover at outer
// cover keeps the border's share from going negative. The shadow fills only what the shape leaves
// uncovered, and shows only as far as the quad reaches. Colours are premultiplied, so opacity
// scales all four channels. For text, v_border.x is the outline width in distance units.
const char* const kUiFragment = R"(
precision highp float;
in vec2 v_local;
flat in vec4 v_size;
flat in vec4 v_radii;
flat in vec4 v_border;
flat in vec4 v_fill;
flat in vec4 v_borderColor;
flat in vec4 v_shadowColor;
flat in vec4 v_shadow;
flat in vec4 v_uv;
flat in vec4 v_tint;
uniform sampler2D u_texture;
out vec4 o_color;

// Signed distance to a rectangle from `lo` to `hi` with corner radii top-left, top-right, bottom-right,
// bottom-left (y grows downwards).
float RoundedBox(vec2 p, vec2 lo, vec2 hi, vec4 r) {
  vec2 c = (lo + hi) * 0.5;
  vec2 h = max((hi - lo) * 0.5, 0.0);
  vec2 q = p - c;
  float radius = q.x < 0.0 ? (q.y < 0.0 ? r.x : r.w) : (q.y < 0.0 ? r.y : r.z);
  radius = min(radius, min(h.x, h.y));
  vec2 d = abs(q) - h + radius;
  return min(max(d.x, d.y), 0.0) + length(max(d, 0.0)) - radius;
}

vec4 Premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }

vec4 Text() {
  float d = texture(u_texture, v_local).a;
  float w = max(fwidth(d) * 0.7, 1e-4);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float outer = smoothstep(0.5 - v_border.x - w, 0.5 - v_border.x + w, d);
  return Premultiply(v_fill) * fill + Premultiply(v_borderColor) * (outer - fill * outer);
}

vec4 Box() {
  vec2 size = v_size.xy;
  float pixel = max(max(fwidth(v_local.x), fwidth(v_local.y)), 1e-4);
  float outerD = RoundedBox(v_local, vec2(0.0), size, v_radii);
  vec2 innerLo = v_border.xy;
  vec2 innerHi = size - v_border.zw;
  vec4 innerR = max(v_radii - vec4(max(v_border.x, v_border.y), max(v_border.z, v_border.y),
                                   max(v_border.z, v_border.w), max(v_border.x, v_border.w)), 0.0);
  float innerD = RoundedBox(v_local, innerLo, innerHi, innerR);
  float outer = clamp(0.5 - outerD / pixel, 0.0, 1.0);
  float inner = min(clamp(0.5 - innerD / pixel, 0.0, 1.0), outer);
  vec4 content = Premultiply(v_fill);
  if (v_size.z > 1.5) {
    vec2 t = clamp(v_local / max(size, vec2(1e-4)), 0.0, 1.0);
    vec4 image = texture(u_texture, mix(v_uv.xy, v_uv.zw, t)) * v_tint;
    content = Premultiply(image) + content * (1.0 - image.a);
  }
  vec4 shape = content * inner + Premultiply(v_borderColor) * (outer - inner);
  float blur = max(v_shadow.z, pixel);
  float shadowD = RoundedBox(v_local - v_shadow.xy, vec2(0.0), size, v_radii);
  float shadow = 1.0 - smoothstep(-blur, blur, shadowD);
  return shape + Premultiply(v_shadowColor) * shadow * (1.0 - shape.a);
}

void main() {
  vec4 c = v_size.z > 0.5 && v_size.z < 1.5 ? Text() : Box();
  o_color = c * v_size.w;
}
)";

// Vertices 0, 1 and 2 land at clip (-1, -1), (3, -1) and (-1, 3), one triangle that covers the
// screen without a diagonal seam. Over the visible part v_uv runs from 0 to 1.
const char* const kPresentVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Saturation and vignette work on linear colour, before encoding, and with COMPOSE they affect the
// HUD as well. Saturation above 1 can push a channel below zero: pure red at 1.12 gives green
// about -0.026, hence the max. The vignette's distance measure is 1 at a corner and 0.5 at the
// middle of a side, so a strength of 0.18 leaves a corner at 0.82. The target must store values as
// given, since an sRGB one would encode them twice.
const char* const kPresentFragment = R"(
precision highp float;
in vec2 v_uv;
uniform sampler2D u_frame;
#ifdef COMPOSE
uniform sampler2D u_world;  // smaller than the frame, filtered up
#endif
uniform float u_vignette;    // darkening at the corners, 0..1
uniform float u_saturation;  // 1 leaves colours as lit
out vec4 o_color;
vec3 ToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
void main() {
#ifdef COMPOSE
  // The frame holds the HUD alone, drawn over nothing, so its colour is premultiplied by its cover.
  vec4 hud = texture(u_frame, v_uv);
  vec3 c = hud.rgb + texture(u_world, v_uv).rgb * (1.0 - hud.a);
#else
  vec3 c = texture(u_frame, v_uv).rgb;
#endif
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = max(mix(vec3(luma), c, u_saturation), 0.0);
  vec2 q = v_uv - 0.5;
  c *= 1.0 - u_vignette * smoothstep(0.2, 0.75, dot(q, q) * 2.0);
  o_color = vec4(ToSrgb(c), 1.0);
}
)";

}  // namespace ps::shaders
