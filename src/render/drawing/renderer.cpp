/*
 * Turns a finished draw list and an interface batch into GL calls. Draw clears the framebuffer,
 * uploads the frame's buffers, runs the scene passes for the main camera and, if there is an
 * inset, once more for its camera, then lays the interface over the result. Blending, depth
 * writes, scissor and colour mask carry over from one pass to the next, so the order of the calls
 * matters. Most vertex arrays are tied to their buffers once, in the constructor; mesh instances
 * get their pointers batch by batch.
 */
#include "render/drawing/renderer.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "render/text/glyph_atlas.h"
#include "render/drawing/shaders.h"
#include "render/drawing/vertex_layouts.h"

namespace hs::render {
namespace {

// Two triangles over the corners (-1, -1) .. (1, 1).
constexpr float kQuadCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

// Replaces the buffer's whole contents and leaves it bound to GL_ARRAY_BUFFER. Vertex arrays refer
// to the buffer object and not to its storage, so the pointers set in the constructor stay valid
// when the size changes.
template <class T>
void Stream(GLuint buffer, std::span<const T> data) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Orphan last frame's storage so the driver need not wait for it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size_bytes()), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size_bytes()), data.data());
}

void SetVec3(ShaderProgram& p, const char* name, Vec3 v) {
  glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

}  // namespace

Renderer::Renderer()
    : meshProgram_(ShaderProgram::Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment)),
      skyProgram_(ShaderProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment)),
      shadowProgram_(ShaderProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment)),
      shadeProgram_(ShaderProgram::Build("shade", shaders::kFullScreenVertex, shaders::kShadeFragment)),
      trailProgram_(ShaderProgram::Build("trail", shaders::kTrailVertex, shaders::kTrailFragment)),
      particleProgram_(ShaderProgram::Build("particle", shaders::kParticleVertex,
                                            shaders::kParticleFragment)),
      uiProgram_(ShaderProgram::Build("ui", shaders::kUiVertex, shaders::kUiFragment)) {
  // For the full-screen passes: their vertex shaders compute positions from gl_VertexID and read
  // no attributes.
  glGenVertexArrays(1, &emptyVao_);
  for (GLuint* buffer : {&quadVbo_, &instanceVbo_, &shadowVbo_, &particleVbo_, &trailVbo_, &uiVbo_}) {
    glGenBuffers(1, buffer);
  }
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kQuadCorners, kQuadCorners, GL_STATIC_DRAW);
  // Shadows and particles: the corners per vertex, their own buffer per instance.
  quadVao_ = MakeVertexArray(VertexLayout::Shadow, {quadVbo_, shadowVbo_});
  particleVao_ = MakeVertexArray(VertexLayout::Particle, {quadVbo_, particleVbo_});
  trailVao_ = MakeVertexArray(VertexLayout::Trail, {trailVbo_});
  uiVao_ = MakeVertexArray(VertexLayout::Ui, {uiVbo_});
  glBindVertexArray(0);

  // Until an atlas arrives, text samples a single empty texel and shows nothing.
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  const uint8_t empty = 0;
  // Rows are one byte per texel with no padding. Under GL's default alignment of 4, a row 5 texels
  // wide would be read as if it took 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
  // The default minifying filter expects mipmaps; this texture has only level 0 and would be
  // incomplete with it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Renderer::~Renderer() {
  const GLuint buffers[] = {quadVbo_, instanceVbo_, shadowVbo_, trailVbo_, particleVbo_, uiVbo_};
  glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
  const GLuint arrays[] = {emptyVao_, quadVao_, particleVao_, trailVao_, uiVao_};
  glDeleteVertexArrays(static_cast<GLsizei>(std::size(arrays)), arrays);
  glDeleteTextures(1, &atlasTexture_);
}

void Renderer::SetGlyphAtlas(const GlyphAtlas& atlas) {
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Gives the existing texture new storage under the same name, so the filters and wrap modes set
  // in the constructor still apply.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED,
               GL_UNSIGNED_BYTE, atlas.Pixels().data());
  // An R8 texel samples as 0..1, so the edge value is scaled from bytes to the same range for the
  // shader to compare.
  atlasEdge_ = static_cast<float>(kEdgeValue) / 255.0f;
  atlasPadding_ = static_cast<float>(atlas.Padding());
}

void Renderer::Draw(const DrawList& scene, const UiBatch& ui, const Viewport& picture,
                    int framebufferWidth, int framebufferHeight) {
  drawCalls_ = 0;
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  // The scissor would limit the clear. With it off, the bars around the picture turn black too.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepthf(1.0f);
  // A depth clear obeys the depth mask, so writes must be on before glClear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glViewport(picture.x, picture.y, picture.width, picture.height);
  // The viewport does not confine glClear, but the scissor does. The clears in DrawShadows and
  // DrawInset rely on this to stay inside their rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(picture.x, picture.y, picture.width, picture.height);
  glDisable(GL_CULL_FACE);

  StreamScene(scene);
  DrawScene(scene, scene.Camera(), static_cast<float>(picture.width) / static_cast<float>(picture.height));
  if (const std::optional<InsetView>& inset = scene.Inset()) DrawInset(scene, *inset, picture);

  glDisable(GL_DEPTH_TEST);
  // Relies on the blending that DrawScene left on, with its function that keeps alpha at 1. Depth
  // testing is off, so the interface covers the scene by draw order alone.
  DrawUi(ui, picture);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// The frame's instances, blobs, ribbons and particles, uploaded once for the picture and the
// inset both.
void Renderer::StreamScene(const DrawList& scene) {
  if (!scene.Batches().empty()) Stream(instanceVbo_, scene.Instances());
  if (!scene.Shadows().empty()) Stream(shadowVbo_, scene.Shadows());
  if (!scene.TrailVertices().empty()) Stream(trailVbo_, scene.TrailVertices());
  if (!scene.Particles().empty()) Stream(particleVbo_, scene.Particles());
}

void Renderer::DrawScene(const DrawList& scene, const CameraView& camera, float aspect) {
  const Mat4 viewProjection = camera.Projection(aspect) * camera.View();
  // Drawn first and without depth testing, which also means no depth is written: everything after
  // it can cover the sky.
  DrawSky(camera, aspect);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // The sky left the picture opaque; surfaces keep it so whatever their colour's alpha (a
  // browser would show the page through a see-through canvas).
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  DrawMeshes(scene, false, camera, viewProjection);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  glEnable(GL_BLEND);
  // Blended surfaces are still tested against the opaque depth but leave none of their own, so one
  // does not cut out another drawn later.
  glDepthMask(GL_FALSE);
  DrawShadows(scene, viewProjection);
  // Has to follow DrawShadows, which sets a blend function of its own. The source alpha factor of
  // zero is what leaves the destination alpha alone.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // alpha stays 1
  DrawMeshes(scene, true, camera, viewProjection);
  DrawTrails(scene, camera, viewProjection);
  DrawParticles(scene, camera, viewProjection);
}

// The same things again from the inset's camera, in its rectangle, over a cleared depth.
void Renderer::DrawInset(const DrawList& scene, const InsetView& inset, const Viewport& picture) {
  const int x = picture.x + static_cast<int>(std::lround(inset.rect.min.x));
  const int top = static_cast<int>(std::lround(inset.rect.min.y));
  const int width = static_cast<int>(std::lround(inset.rect.Size().x));
  const int height = static_cast<int>(std::lround(inset.rect.Size().y));
  // The inset's rectangle is measured down from the picture's top, while GL counts up from the
  // bottom. In a picture at y 0 and 720 px high, a rectangle 180 px high whose top is at 20 starts
  // at 720 - 20 - 180 = 520.
  const int y = picture.y + picture.height - top - height;
  if (width <= 0 || height <= 0) return;
  glViewport(x, y, width, height);
  glScissor(x, y, width, height);
  // The main view's blended passes ended with depth writes off, and the depth clear below would do
  // nothing that way.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  DrawScene(scene, inset.camera, static_cast<float>(width) / static_cast<float>(height));
  // DrawUi comes next and covers the whole picture, so the rectangle goes back to it.
  glViewport(picture.x, picture.y, picture.width, picture.height);
  glScissor(picture.x, picture.y, picture.width, picture.height);
}

void Renderer::DrawSky(const CameraView& camera, float aspect) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  skyProgram_.Use();
  // Scales the camera axes so that a screen position of -1..1 gives a view direction. With a
  // vertical field of view of 60 degrees, the up axis is scaled by tan 30 = 0.577; at an aspect of
  // 2 the right axis gets 1.155.
  const float halfHeight = std::tan(glm::radians(camera.verticalFov) * 0.5f);
  SetVec3(skyProgram_, "uForward", camera.Forward());
  SetVec3(skyProgram_, "uRight", camera.rotation * kRight * (halfHeight * aspect));
  SetVec3(skyProgram_, "uUp", camera.rotation * kUp * halfHeight);
  SetVec3(skyProgram_, "uSkyTop", Vec3(lighting_.skyTop));
  SetVec3(skyProgram_, "uHorizon", Vec3(lighting_.horizon));
  glBindVertexArray(emptyVao_);
  // Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3): one triangle that covers the
  // screen once it is clipped.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
}

// Fades towards the sky's horizon colour, so distant surfaces merge with the background. The
// program must already be in use, because glUniform writes to the current one.
void Renderer::SetFog(ShaderProgram& p, const CameraView& camera) {
  SetVec3(p, "uCameraPosition", camera.position);
  SetVec3(p, "uFogColor", Vec3(lighting_.horizon));
  glUniform2f(p.Uniform("uFog"), lighting_.fogStart, lighting_.fogEnd);
}

// Runs twice per view over the same batches, first for the opaque and then for the transparent
// ones, and keeps the list's order within each run.
void Renderer::DrawMeshes(const DrawList& scene, bool transparent, const CameraView& camera,
                          const Mat4& viewProjection) {
  if (scene.Batches().empty()) return;
  meshProgram_.Use();
  glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  SetFog(meshProgram_, camera);
  SetVec3(meshProgram_, "uSunDirection", glm::normalize(lighting_.sunDirection));
  SetVec3(meshProgram_, "uSunColor", lighting_.sunColor);
  SetVec3(meshProgram_, "uSkyAmbient", lighting_.skyAmbient);
  SetVec3(meshProgram_, "uGroundAmbient", lighting_.groundAmbient);
  for (const MeshBatch& batch : scene.Batches()) {
    if (batch.transparent != transparent) continue;
    const GLsizei count = meshes_.Bind(batch.mesh);
    if (count == 0) continue;
    // GL ES 3.0 has no draw call that takes a first instance. The instance attributes are pointed
    // at the batch's byte offset instead, and they belong to the vertex array that Bind has just
    // made current.
    PointInstances(VertexLayout::Mesh, instanceVbo_, batch.firstInstance * sizeof(MeshInstance));
    glDrawArraysInstanced(GL_TRIANGLES, 0, count, static_cast<GLsizei>(batch.instanceCount));
    ++drawCalls_;
  }
}

// Works in two steps through the picture's alpha channel. Where blobs of 0.3 and 0.2 overlap, the
// maximum keeps 0.3, and the second step gives 0.3 of the shadow colour plus 0.7 of the picture.
// The opaque meshes must already be drawn, since their depth hides blobs behind them and their
// colour is what gets darkened.
void Renderer::DrawShadows(const DrawList& scene, const Mat4& viewProjection) {
  if (scene.Shadows().empty()) return;
  shadowProgram_.Use();
  glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  // Gather: alpha holds the darkness, the largest of the blobs over each pixel.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  // Alpha was 1 after the sky and has to start at 0 for the maximum to work. The colour mask keeps
  // this clear away from the picture's colours.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBlendEquation(GL_MAX);
  glBindVertexArray(quadVao_);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the blobs slightly towards the viewer in depth, so they don't flicker against the ground
  // they lie on.
  glPolygonOffset(-1.0f, -4.0f);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(scene.Shadows().size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBlendEquation(GL_FUNC_ADD);
  // Shade: mix the shadow colour in by that alpha, then make the picture opaque again (a
  // browser would otherwise show the page through it).
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  // The full-screen triangle lies at the far plane and would fail the depth test wherever
  // something was drawn.
  glDisable(GL_DEPTH_TEST);
  glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
  shadeProgram_.Use();
  SetVec3(shadeProgram_, "uShadowColor", lighting_.shadowColor);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  drawCalls_ += 2;
}

void Renderer::DrawTrails(const DrawList& scene, const CameraView& camera, const Mat4& viewProjection) {
  if (scene.TrailVertices().empty()) return;
  trailProgram_.Use();
  glUniformMatrix4fv(trailProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  SetFog(trailProgram_, camera);
  glBindVertexArray(trailVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scene.TrailVertices().size()));
  ++drawCalls_;
}

void Renderer::DrawParticles(const DrawList& scene, const CameraView& camera,
                             const Mat4& viewProjection) {
  if (scene.Particles().empty()) return;
  particleProgram_.Use();
  glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  SetFog(particleProgram_, camera);
  // The camera's own axes make each particle's quad face the view; the inset camera therefore
  // turns the same particles its own way.
  SetVec3(particleProgram_, "uCameraRight", camera.rotation * kRight);
  SetVec3(particleProgram_, "uCameraUp", camera.rotation * kUp);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(scene.Particles().size()));
  ++drawCalls_;
}

void Renderer::DrawUi(const UiBatch& ui, const Viewport& picture) {
  if (ui.Empty()) return;
  uiProgram_.Use();
  glUniform2f(uiProgram_.Uniform("uPictureSize"), static_cast<float>(picture.width),
              static_cast<float>(picture.height));
  glUniform1f(uiProgram_.Uniform("uEdge"), atlasEdge_);
  glUniform1f(uiProgram_.Uniform("uPadding"), atlasPadding_);
  glUniform1i(uiProgram_.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Uploaded here and not in StreamScene, as the interface is drawn just once per frame.
  Stream(uiVbo_, ui.Vertices());
  glBindVertexArray(uiVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui.Vertices().size()));
  ++drawCalls_;
}

}  // namespace hs::render
