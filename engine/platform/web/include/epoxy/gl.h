#pragma once
// The browser build's stand-in for the desktop GL loader: WebGL 2 is OpenGL ES 3.0, whose
// functions Emscripten links directly, so the renderer's code compiles unchanged against it.
#include <GLES3/gl3.h>

// ES 3.0 only knows the plural form; one buffer is the same request.
inline void glDrawBuffer(GLenum buffer) {
    glDrawBuffers(1, &buffer);
}

// WebGL 2 offers every part of OpenGL 3.3 the renderer draws with (vertex arrays, framebuffers,
// depth textures with comparison, explicit attribute locations), so it passes the renderer's
// version check.
inline int epoxy_gl_version() {
    return 33;
}
