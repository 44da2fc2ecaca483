/*
 * Holds the GLSL text of each pass as string constants, which the renderer links in vertex and
 * fragment pairs. Attribute locations have to agree with the vertex layouts, and uniform names
 * with the strings the renderer passes: GL silently ignores a write to a name it can't find. The
 * fog block is spliced into the mesh, trail and particle fragment shaders after their version
 * line, which must come first in the source, and after the precision line its floats need.
 */
#include "render/drawing/shaders.h"

namespace hs::render::shaders {

// Shared by every lit or fogged fragment shader.
#define HS_FOG_UNIFORMS                       \
  "uniform vec3 uCameraPosition;\n"           \
  "uniform vec3 uFogColor;\n"                 \
  "uniform vec2 uFog;  // start, end\n"       \
  "vec3 Fogged(vec3 color, vec3 world) {\n"   \
  "  float f = smoothstep(uFog.x, uFog.y, distance(world, uCameraPosition));\n" \
  "  return mix(color, uFogColor, f);\n"      \
  "}\n"

// Builds the model matrix from four instance attributes, one per column. Normals use the inverse
// transpose so they stay perpendicular under uneven scale: with x doubled, the normal (1, 1, 0)
// becomes (0.5, 1, 0), still at right angles to the stretched edge (2, -1, 0). Its length changes,
// so the fragment shader normalises it.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Adds sunlight to an ambient colour chosen by the normal's height: a face pointing up gets the
// sky's ambient, one pointing down the ground's, and a vertical wall half of each. The flip
// towards the camera comes first, so both terms use the same side. Fog is mixed in after the
// lighting and leaves alpha as it was.
const char* const kMeshFragment = "#version 300 es\nprecision highp float;\n" HS_FOG_UNIFORMS R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
void main() {
  // Lit from the side the camera sees: a generated mesh (the ground) may face either way, and
  // closed shapes never show their inside.
  vec3 n = normalize(vNormal);
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
  float sun = max(dot(n, uSunDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 color = vColor.rgb * (ambient + uSunColor * sun);
  fragColor = vec4(Fogged(color, vWorld), vColor.a);
}
)";

// One triangle over the whole picture.
const char* const kFullScreenVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky behind everything, by the direction each pixel looks in: the horizon colour at and
// below the horizon (where the fog takes the far ground too), the top colour higher up. So the
// sky stays put when the view is taller or tilts, and nothing shows beyond the ground's edge.
const char* const kSkyVertex = R"(#version 300 es
uniform vec3 uForward;  // the camera's forward axis
uniform vec3 uRight;    // its right axis, times the tangent of half the horizontal view
uniform vec3 uUp;       // its up axis, times the tangent of half the vertical view
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vDirection = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalised per pixel because interpolation does not keep its length. The blend
// is complete at a sine of 0.45, about 27 degrees up; at 0.225, about 13 degrees, the two colours
// mix equally. Below the horizon smoothstep stays at 0, which leaves the plain horizon colour.
const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  float up = normalize(vDirection).y;  // sine of the elevation
  fragColor = vec4(mix(uHorizon, uSkyTop, smoothstep(0.0, 0.45, up)), 1.0);
}
)";

// Lays the quad flat in the world: the corner's x and y become offsets along x and z. A blob at
// (3, 0, 5) with radius 0.6 puts its corner (1, -1) at (3.6, 0, 4.4). The corner also goes on to
// the fragment shader, where its length is the distance from the centre in radii; the darkness
// reaches 0 at 1, so the square's edges don't show.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;  // centre, radius
layout(location = 2) in float aStrength;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vStrength;
void main() {
  vCorner = aCorner;
  vStrength = aStrength;
  vec3 p = aBlob.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aBlob.w;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Writes only the darkness into the picture's alpha (blended by maximum, so overlapping blobs
// under one ragdoll merge instead of stacking); kShadeFragment then darkens by it.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in float vStrength;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

// Outputs one flat colour. The amount of shadow comes from the blend function, which weighs this
// colour by the alpha already in the picture, so the alpha written here plays no part in the mix.
const char* const kShadeFragment = R"(#version 300 es
precision mediump float;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(uShadowColor, 1.0);
}
)";

// Trail points arrive in world space, so there is no model matrix, and the position goes on
// unchanged for the fog distance.
const char* const kTrailVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog changes only the colour. A distant ribbon keeps its own transparency and takes on the
// horizon's tint.
const char* const kTrailFragment = "#version 300 es\nprecision highp float;\n" HS_FOG_UNIFORMS R"(
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(Fogged(vColor.rgb, vWorld), vColor.a);
}
)";

// Corners run from -1 to 1, so the factor 0.5 makes the quad exactly as wide as the particle's
// size. At size 0.4, the corner (1, 1) lies 0.2 along the camera's right axis and 0.2 along its up
// axis.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aParticle;  // position, size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vWorld = aParticle.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * 0.5 * aParticle.w;
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Cuts a disc out of the quad, with a soft rim over the outer fifth of the radius; the quad's
// corners end up with zero alpha and are discarded. The light direction has unit length, so
// brightness within the disc stays between 0.82 and 1.18.
const char* const kParticleFragment = "#version 300 es\nprecision highp float;\n" HS_FOG_UNIFORMS R"(
in vec2 vCorner;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = vColor.a * (1.0 - smoothstep(0.8, 1.0, r));
  if (a < 0.01) discard;
  // A little light from the upper left gives the puffs and drops some body.
  float light = 1.0 + 0.18 * dot(vCorner, vec2(-0.6, 0.8));
  fragColor = vec4(Fogged(vColor.rgb * light, vWorld), a);
}
)";

// Converts picture pixels, with y downwards from the top left, to clip space. In a picture of 1280
// x 720, the point (320, 180) becomes (-0.5, 0.5). The mode travels as a float attribute, and
// adding 0.5 before truncation rounds it to the nearest integer. It is passed on flat because
// integers can't be interpolated.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aMode;
uniform vec2 uPictureSize;  // px
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPosition.x / uPictureSize.x * 2.0 - 1.0,
                     1.0 - aPosition.y / uPictureSize.y * 2.0, 0.0, 1.0);
}
)";

// Draws glyphs in mode 1 and shapes otherwise, both from a distance to the outline. Text distances
// are positive inside: with edge 0.5, padding 4 and scale 1.5, a sample of 0.75 lies 2 texels or 3
// px inside. Shape distances are negative inside, and fwidth spreads the edge over about a pixel.
// The meaning of vShape depends on the mode. In most modes w is the share of a clockwise turn to
// keep, so 0.25 leaves the sector from twelve to three o'clock; modes 6 and 7 use w otherwise and
// skip that cut.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
flat in int vMode;
uniform sampler2D uAtlas;
uniform float uEdge;     // distance-field value on the outline, 0..1
uniform float uPadding;  // texels of distance field around a glyph
out vec4 fragColor;
const vec3 kOutline = vec3(0.10, 0.09, 0.16);

vec4 Text() {
  float value = texture(uAtlas, vUv).r;
  // Signed distance to the outline in screen px, positive inside the glyph.
  float texels = (value - uEdge) / uEdge * uPadding;
  float px = texels * vShape.y;
  float outlinePx = vShape.x * uPadding * vShape.y;
  float fill = clamp(px + 0.5, 0.0, 1.0);
  float outer = clamp(px + outlinePx + 0.5, 0.0, 1.0);
  return vec4(mix(kOutline, vColor.rgb, fill), vColor.a * outer);
}

float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  vec2 ba = b - a;
  float h = clamp(dot(p - a, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0);
  return length(p - a - ba * h);
}

// A triangle filling the quad, its point towards `pointing` (0 up, 1 down, 2 left, 3 right),
// or (4) the half of the quad below the line from its -1,-1 corner to its 1,1 corner.
float Triangle(vec2 p, vec2 h, int pointing) {
  vec2 a = vec2(0.0, -h.y), b = vec2(h.x, h.y), c = vec2(-h.x, h.y);
  if (pointing == 1) { a = vec2(0.0, h.y); b = vec2(-h.x, -h.y); c = vec2(h.x, -h.y); }
  if (pointing == 2) { a = vec2(-h.x, 0.0); b = vec2(h.x, -h.y); c = vec2(h.x, h.y); }
  if (pointing == 3) { a = vec2(h.x, 0.0); b = vec2(-h.x, h.y); c = vec2(-h.x, -h.y); }
  if (pointing == 4) { a = vec2(-h.x, -h.y); b = vec2(-h.x, h.y); c = vec2(h.x, h.y); }
  float d = min(min(SegmentDistance(p, a, b), SegmentDistance(p, b, c)), SegmentDistance(p, c, a));
  float s1 = Cross(b - a, p - a), s2 = Cross(c - b, p - b), s3 = Cross(a - c, p - c);
  bool inside = (s1 >= 0.0 && s2 >= 0.0 && s3 >= 0.0) || (s1 <= 0.0 && s2 <= 0.0 && s3 <= 0.0);
  return inside ? -d : d;
}

// A five-pointed star, a point upwards, its points `outer` px from the middle.
float Star(vec2 p, float outer) {
  const float kSector = 1.25663706144;  // a fifth of a turn
  p.y = -p.y;                           // the picture's y grows downwards
  float angle = mod(atan(p.x, p.y) + 0.5 * kSector, kSector) - 0.5 * kSector;
  vec2 q = length(p) * vec2(abs(sin(angle)), cos(angle));  // folded onto one point's right edge
  vec2 tip = vec2(0.0, outer);
  vec2 inner = 0.46 * outer * vec2(sin(0.5 * kSector), cos(0.5 * kSector));
  float d = SegmentDistance(q, tip, inner);
  return Cross(inner - tip, q - tip) < 0.0 ? -d : d;
}

vec4 Shape() {
  vec2 halfSize = vShape.xy;
  vec2 p = vUv * halfSize;
  float d;
  float around = min(halfSize.x, halfSize.y);
  if (vMode == 2) {
    d = (length(vUv) - 1.0) * around;
  } else if (vMode == 3 || vMode == 7) {
    d = abs((length(vUv) - 1.0) * around + 0.5 * vShape.z) - 0.5 * vShape.z;
    // An arc keeps only the part within the half angle w (in half turns) of the +x side.
    if (vMode == 7) d = max(d, (abs(atan(p.y, p.x)) - vShape.w * 3.14159265359) * length(p));
  } else if (vMode == 4) {
    // Eight teeth round a disc with a hole in the middle.
    float teeth = smoothstep(-0.25, 0.25, cos(8.0 * atan(vUv.y, vUv.x)));
    float outer = (length(vUv) - (0.74 + 0.22 * teeth)) * around;
    float hole = (0.32 - length(vUv)) * around;
    d = max(outer, hole);
  } else if (vMode == 5) {
    // A stroke z px thick each side, with round ends, from one corner of the quad to the other.
    vec2 a = -(halfSize - vShape.z);
    d = SegmentDistance(p, a, -a) - vShape.z;
  } else if (vMode == 6) {
    // Grown by w px all round (an outline drawn under it), inside the same quad.
    d = Triangle(p, halfSize - vShape.w, int(vShape.z + 0.5)) - vShape.w;
  } else if (vMode == 8) {
    d = Star(p, around);
  } else {
    vec2 q = abs(p) - halfSize + vShape.z;
    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  }
  float aa = max(fwidth(d), 1e-4);
  float a = clamp(0.5 - d / aa, 0.0, 1.0);
  if (vMode != 6 && vMode != 7 && vShape.w < 1.0) {
    // Clockwise from twelve o'clock; y grows downwards on the picture.
    float angle = atan(vUv.x, -vUv.y);
    if (angle < 0.0) angle += 6.28318530718;
    if (angle > vShape.w * 6.28318530718) a = 0.0;
  }
  return vec4(vColor.rgb, vColor.a * a);
}

void main() {
  fragColor = vMode == 1 ? Text() : Shape();
  if (fragColor.a < 0.002) discard;
}
)";

#undef HS_FOG_UNIFORMS

}  // namespace hs::render::shaders
