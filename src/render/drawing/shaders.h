// The GLSL ES 3.00 sources of the renderer's programs (valid WebGL 2 shaders as they stand).
#pragma once

namespace hs::render::shaders {

// Lit, instanced meshes: sun and sky/ground ambient on flat faces, fog with distance.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// One triangle over the whole picture (the shadows' shading pass).
extern const char* const kFullScreenVertex;
// The sky gradient behind everything, by view direction, one full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Soft round shadows lying on the ground, instanced, gathered in the alpha channel; then one
// full-screen pass shades the picture by that alpha.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kShadeFragment;
// Trail ribbons with per-vertex colour.
extern const char* const kTrailVertex;
extern const char* const kTrailFragment;
// Camera-facing round particles, instanced.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Interface shapes and distance-field text.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace hs::render::shaders
