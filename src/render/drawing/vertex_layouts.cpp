/*
 * Turns constant attribute tables into OpenGL vertex array state. A row's index in its table is
 * its shader location, so the order of rows is a contract with the shaders. MakeVertexArray walks
 * the table of a layout to enable each location, set its rate and point it at a buffer that is
 * already known. PointInstances later walks the same table and re-points the per-instance rows
 * alone, keeping the enables and rates set earlier.
 */
#include "render/drawing/vertex_layouts.h"

#include "render/drawing/draw_list.h"
#include "render/drawing/mesh_geometry.h"
#include "render/drawing/ui_batch.h"

namespace hs::render {

namespace {

constexpr VertexSource V = VertexSource::Vertices;
constexpr VertexSource I = VertexSource::Instances;
constexpr GLsizei kCorner = 2 * sizeof(float);  // the unit quad: x, y per corner

// The table: location 0 first.
constexpr VertexAttribute kShadow[] = {
    {2, kCorner, 0, V},
    {4, sizeof(ShadowBlob), offsetof(ShadowBlob, centre), I},  // centre and radius
    {1, sizeof(ShadowBlob), offsetof(ShadowBlob, strength), I},
};
// The second row reads four floats starting at position, so the field that follows position in
// ParticleInstance is part of the attribute, and moving it changes what the shader receives.
constexpr VertexAttribute kParticle[] = {
    {2, kCorner, 0, V},
    {4, sizeof(ParticleInstance), offsetof(ParticleInstance, position), I},  // position and size
    {4, sizeof(ParticleInstance), offsetof(ParticleInstance, color), I},
};
constexpr VertexAttribute kTrail[] = {
    {3, sizeof(ColorVertex), offsetof(ColorVertex, position), V},
    {4, sizeof(ColorVertex), offsetof(ColorVertex, color), V},
};
constexpr VertexAttribute kUi[] = {
    {2, sizeof(UiVertex), offsetof(UiVertex, position), V},
    {2, sizeof(UiVertex), offsetof(UiVertex, uv), V},
    {4, sizeof(UiVertex), offsetof(UiVertex, color), V},
    {4, sizeof(UiVertex), offsetof(UiVertex, shape), V},
    {1, sizeof(UiVertex), offsetof(UiVertex, mode), V},
};
// A matrix attribute takes one location per column, so the model fills locations 2 to 5 and the
// colour lands at 6. A row inserted above shifts them all.
constexpr VertexAttribute kMesh[] = {
    {3, sizeof(MeshVertex), offsetof(MeshVertex, position), V},
    {3, sizeof(MeshVertex), offsetof(MeshVertex, normal), V},
    {4, sizeof(MeshInstance), offsetof(MeshInstance, model) + 0 * sizeof(Vec4), I},  // the model's columns
    {4, sizeof(MeshInstance), offsetof(MeshInstance, model) + 1 * sizeof(Vec4), I},
    {4, sizeof(MeshInstance), offsetof(MeshInstance, model) + 2 * sizeof(Vec4), I},
    {4, sizeof(MeshInstance), offsetof(MeshInstance, model) + 3 * sizeof(Vec4), I},
    {4, sizeof(MeshInstance), offsetof(MeshInstance, color), I},
};

// GL stores the buffer bound to GL_ARRAY_BUFFER at this call in the bound vertex array, so both
// must be bound first. The pointer argument is then a byte offset into that buffer: firstByte 640
// with offset 16 reads from byte 656.
void Point(GLuint location, const VertexAttribute& a, size_t firstByte) {
  glVertexAttribPointer(location, a.floats, GL_FLOAT, GL_FALSE, a.stride,
                        reinterpret_cast<const void*>(firstByte + a.offset));
}

// The attributes of `layout`, the first at location 0.
std::span<const VertexAttribute> AttributesOf(VertexLayout layout) {
  switch (layout) {
    case VertexLayout::Shadow: return kShadow;
    case VertexLayout::Particle: return kParticle;
    case VertexLayout::Trail: return kTrail;
    case VertexLayout::Ui: return kUi;
    case VertexLayout::Mesh: return kMesh;
  }
  // A value outside the enum gives an empty span, so the callers' loops do nothing.
  return {};
}

}  // namespace

GLuint MakeVertexArray(VertexLayout layout, VertexBuffers buffers) {
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  const std::span<const VertexAttribute> attributes = AttributesOf(layout);
  for (GLuint location = 0; location < attributes.size(); ++location) {
    const VertexAttribute& a = attributes[location];
    const GLuint buffer = a.source == V ? buffers.vertices : buffers.instances;
    glEnableVertexAttribArray(location);
    // Divisor 1 moves to the next element once per instance, 0 once per vertex.
    glVertexAttribDivisor(location, a.source == I ? 1 : 0);
    if (buffer == 0) continue;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    Point(location, a, 0);
  }
  return vao;
}

void PointInstances(VertexLayout layout, GLuint buffer, size_t firstByte) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::span<const VertexAttribute> attributes = AttributesOf(layout);
  for (GLuint location = 0; location < attributes.size(); ++location) {
    if (attributes[location].source == I) Point(location, attributes[location], firstByte);
  }
}

}  // namespace hs::render
