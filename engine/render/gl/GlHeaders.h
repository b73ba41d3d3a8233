#pragma once
// The GL entry points: epoxy's loader on the desktop, emscripten's OpenGL ES 3.0 headers (WebGL2)
// in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Desktop core profiles need point sizes switched on; ES contexts always take gl_PointSize and
// never enable it.
#define GL_PROGRAM_POINT_SIZE 0x8642
// Named by the still layer, which the browser's ES context never turns on.
#define GL_BGRA 0x80E1
#define GL_DEPTH_COMPONENT32 0x81A7
#else
#include <epoxy/gl.h>
#endif
