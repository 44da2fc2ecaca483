// The GL ES 3 renderer: draws one frame's DrawList and interface layer into the picture's
// viewport. Needs a current GL ES 3.0 (or WebGL 2) context for its whole life.
//
// Order of a frame: sky gradient; opaque batches; blob shadows (gathered in the alpha channel
// by maximum, then shaded in one pass, and alpha set back to opaque); transparent batches,
// trails and particles (blended, no depth writes); the inset view if the list has one (the same
// sequence from its camera, in its rectangle); the interface on top.
#pragma once

#include "render/drawing/draw_list.h"
#include "render/drawing/gl.h"
#include "render/window/letterbox.h"
#include "render/drawing/lighting.h"
#include "render/drawing/mesh_library.h"
#include "render/drawing/shader_program.h"
#include "render/drawing/ui_batch.h"

namespace hs::render {

class GlyphAtlas;

class Renderer {
 public:
  // Compiles the programs and uploads the primitives; throws std::runtime_error when a
  // program does not build (a bug, reported with the GL log).
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Uploads the atlas that the interface's text samples.
  void SetGlyphAtlas(const GlyphAtlas& atlas);
  [[nodiscard]] MeshLibrary& Meshes() { return meshes_; }
  [[nodiscard]] Lighting& Light() { return lighting_; }

  // Clears the whole framebuffer (`framebufferWidth` x `framebufferHeight` px) to black and
  // draws the frame into `picture`.
  void Draw(const DrawList& scene, const UiBatch& ui, const Viewport& picture,
            int framebufferWidth, int framebufferHeight);
  // Draw calls of the last Draw, the interface included.
  [[nodiscard]] int LastDrawCalls() const { return drawCalls_; }

 private:
  void StreamScene(const DrawList& scene);
  // Sky, opaque meshes, shadows, transparent meshes, trails and particles as `camera` sees them.
  void DrawScene(const DrawList& scene, const CameraView& camera, float aspect);
  void DrawInset(const DrawList& scene, const InsetView& inset, const Viewport& picture);
  void DrawSky(const CameraView& camera, float aspect);
  void DrawMeshes(const DrawList& scene, bool transparent, const CameraView& camera, const Mat4& viewProjection);
  void DrawShadows(const DrawList& scene, const Mat4& viewProjection);
  void DrawTrails(const DrawList& scene, const CameraView& camera, const Mat4& viewProjection);
  void DrawParticles(const DrawList& scene, const CameraView& camera, const Mat4& viewProjection);
  void DrawUi(const UiBatch& ui, const Viewport& picture);
  void SetFog(ShaderProgram& program, const CameraView& camera);

  MeshLibrary meshes_;
  Lighting lighting_;
  ShaderProgram meshProgram_, skyProgram_, shadowProgram_, shadeProgram_, trailProgram_,
      particleProgram_, uiProgram_;
  GLuint emptyVao_ = 0;
  GLuint quadVao_ = 0, quadVbo_ = 0;          // shadows and particles share the corners
  GLuint particleVao_ = 0;
  GLuint instanceVbo_ = 0, shadowVbo_ = 0, trailVao_ = 0, trailVbo_ = 0, particleVbo_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  GLuint atlasTexture_ = 0;
  float atlasEdge_ = 0.0f;
  float atlasPadding_ = 1.0f;
  int drawCalls_ = 0;
};

}  // namespace hs::render
