// The one place the GL ES 3 / WebGL 2 API is included. Only calls that WebGL 2 offers are used
// anywhere in the renderer, so the same code compiles natively and with emscripten.
#pragma once

#include <GLES3/gl3.h>
