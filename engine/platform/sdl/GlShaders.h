#pragma once
// GLSL sources shared by desktop GL 3.3 core and OpenGL ES 3.0 (the #version line is added when
// they are built).
namespace Engine::GlShaders {

// Lit meshes: one directional light and ambient; base colour and map, HSV saturation/value.
// The light's angle is worked out per vertex and its clamp and colour per pixel: diffuse light
// on smooth low-poly shapes looks the same, and a software rasteriser shades far faster.
// Drawn instanced: each instance brings its model matrix and surface values, so meshes that
// share a shape, shader and state go in one draw call whatever their materials.
// Built in variants (USE_MAP, USE_CUTOFF, USE_HSV) so plain surfaces skip the texture fetch and
// the colour conversion, and keep early depth testing, which a discard would turn off. USE_FLAT
// is for faces whose corners share one normal, drawn front side only (a box, the ground): the
// light is the same all over such a face, so it is worked out once per corner instead of per
// pixel, to the same value.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 4) in vec4 i_row0;       // the model matrix's rows
layout(location = 5) in vec4 i_row1;
layout(location = 6) in vec4 i_row2;
layout(location = 7) in vec4 i_baseColor;
layout(location = 8) in vec4 i_baseMapST;  // scale, offset
layout(location = 9) in vec4 i_emission;   // rgb; w: 1 lit, 0 drawn as is
layout(location = 10) in vec4 i_surface;   // saturation and value multipliers, alpha cutoff
uniform mat4 u_viewProj;
uniform vec3 u_lightDir;  // towards the light
#ifdef USE_FLAT
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
flat out vec3 v_light;  // what the light makes of the base colour
#else
out float v_ndl;  // cosine of the light's angle on the front side
#endif
out vec2 v_uv;
flat out vec4 v_baseColor;
flat out vec4 v_emission;
flat out vec3 v_surface;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
    // Normals through the cofactors of the model matrix, right under non-uniform scale; the
    // determinant's sign keeps them outward when the matrix mirrors.
    vec3 c0 = vec3(i_row0.x, i_row1.x, i_row2.x);
    vec3 c1 = vec3(i_row0.y, i_row1.y, i_row2.y);
    vec3 c2 = vec3(i_row0.z, i_row1.z, i_row2.z);
    vec3 r0 = cross(c1, c2);
    float side = dot(c0, r0) < 0.0 ? -1.0 : 1.0;
    vec3 n = side * (r0 * a_normal.x + cross(c2, c0) * a_normal.y + cross(c0, c1) * a_normal.z);
#ifdef USE_FLAT
    float ndl = max(dot(normalize(n), u_lightDir), 0.0);
    v_light = mix(vec3(1.0), u_ambient + u_lightColor * ndl, i_emission.w);
#else
    v_ndl = dot(normalize(n), u_lightDir);
#endif
    v_uv = a_uv * i_baseMapST.xy + i_baseMapST.zw;
    v_baseColor = i_baseColor;
    v_emission = i_emission;
    v_surface = i_surface.xyz;
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

constexpr const char* kLitFragment = R"(
#ifdef USE_FLAT
flat in vec3 v_light;
#else
in float v_ndl;
#endif
in vec2 v_uv;
flat in vec4 v_baseColor;
flat in vec4 v_emission;
flat in vec3 v_surface;
uniform sampler2D u_baseMap;
uniform vec3 u_lightColor;   // times intensity
uniform vec3 u_ambient;
out vec4 o_color;

vec3 rgb2hsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}
vec3 hsv2rgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
#ifdef USE_MAP
    vec4 albedo = v_baseColor * texture(u_baseMap, v_uv);
#else
    vec4 albedo = v_baseColor;
#endif
#ifdef USE_CUTOFF
    if (albedo.a < v_surface.z) discard;
#endif
#ifdef USE_HSV
    vec3 hsv = rgb2hsv(albedo.rgb);
    hsv.y = clamp(hsv.y * v_surface.x, 0.0, 1.0);
    hsv.z = max(hsv.z * v_surface.y, 0.0);
    albedo.rgb = hsv2rgb(hsv);
#endif
#ifdef USE_FLAT
    vec3 light = v_light;
#else
    float ndl = max(gl_FrontFacing ? v_ndl : -v_ndl, 0.0);
    vec3 light = mix(vec3(1.0), u_ambient + u_lightColor * ndl, v_emission.w);
#endif
    o_color = vec4(albedo.rgb * light + v_emission.rgb, albedo.a);
}
)";

// Camera-facing quads (particles, trails): texture x vertex colour x material colour.
constexpr const char* kColorVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

constexpr const char* kColorFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform vec4 u_color;
uniform sampler2D u_map;
out vec4 o_color;
void main() { o_color = texture(u_map, v_uv) * v_color * u_color; }
)";

// The ground shadow: flattened casters darken what is under them.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
void main() { gl_Position = u_mvp * vec4(a_position, 1.0); }
)";

constexpr const char* kShadowFragment = R"(
uniform float u_strength;
out vec4 o_color;
void main() { o_color = vec4(0.0, 0.0, 0.0, u_strength); }
)";

// Sky gradient on a dome of directions around the camera, by the direction's height: the colour
// is worked out per vertex (rings lie closer where the gradient bends), so each pixel only
// takes the blend. Directions go through the view and projection with w = 0, as points at
// infinity, and land on the far plane: drawn after the opaque surfaces with the depth test, the
// sky only shades the pixels that nothing else covers.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_direction;
uniform mat4 u_viewProj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_ground;
out vec3 v_color;
void main() {
    float y = a_direction.y;
    v_color = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6))
                       : mix(u_horizon, u_ground, clamp(-y * 6.0, 0.0, 1.0));
    vec4 p = u_viewProj * vec4(a_direction, 0.0);
    gl_Position = vec4(p.xy, p.w, p.w);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// The 2D layer in canvas units.
// FLAT_COLOR: the colour is taken from one vertex of each triangle, not interpolated: for
// triangles of one colour (quads, panels, fades) the same pixels, and a software rasteriser
// fills them about a fifth faster. The renderer sends those colours premultiplied.
constexpr const char* kCanvasVertex = R"(
#ifdef FLAT_COLOR
#define COLOR_QUALIFIER flat
#else
#define COLOR_QUALIFIER
#endif
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_proj;
out vec2 v_uv;
COLOR_QUALIFIER out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_proj * vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kCanvasFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_map;
out vec4 o_color;
void main() { o_color = texture(u_map, v_uv) * v_color; }
)";

// Untextured 2D (panels, bars, fades): the vertex colour alone, with no texture fetch per pixel.
constexpr const char* kCanvasColorFragment = R"(
#ifdef FLAT_COLOR
flat in vec4 v_color;
#else
in vec4 v_color;
#endif
out vec4 o_color;
void main() { o_color = v_color; }
)";

}  // namespace Engine::GlShaders
