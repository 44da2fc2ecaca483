// The vertex layouts the renderer draws with, in one table (vertex_layouts.cpp): for each kind
// of vertex array, its attributes by shader location, each a number of floats read from a
// buffer, once a vertex or once an instance.
//
//   GLuint vao = MakeVertexArray(VertexLayout::Ui, {uiVbo});        // bound, ready to draw
//   PointInstances(VertexLayout::Mesh, instanceVbo, firstByte);     // a mesh batch's instances
//
// Shadows and particles read the unit quad's corners as their vertices and their own buffer
// per instance; a mesh reads its geometry per vertex and the frame's instance buffer per
// instance, at the batch's first instance.
#pragma once

#include <cstddef>
#include <span>

#include "render/drawing/gl.h"

namespace hs::render {

enum class VertexLayout { Shadow, Particle, Trail, Ui, Mesh };

// Where an attribute's floats come from.
enum class VertexSource {
  Vertices,   // the layout's vertex buffer, once a vertex
  Instances,  // the layout's instance buffer, once an instance
};

struct VertexAttribute {
  GLint floats;         // 1..4
  GLsizei stride;       // bytes from one element to the next
  size_t offset;        // bytes to the first element's floats
  VertexSource source;
};

// The buffers a vertex array reads; a layout without instances leaves `instances` 0.
struct VertexBuffers {
  GLuint vertices = 0;
  GLuint instances = 0;
};

// Makes a vertex array of `layout` over `buffers` and leaves it bound. A buffer of 0 is left
// to be pointed at draw time (PointInstances): the attributes are enabled, with their rate.
[[nodiscard]] GLuint MakeVertexArray(VertexLayout layout, VertexBuffers buffers);

// Points the instance attributes of the bound vertex array of `layout` at `buffer`, from
// `firstByte` on (a batch's first instance).
void PointInstances(VertexLayout layout, GLuint buffer, size_t firstByte);

}  // namespace hs::render
