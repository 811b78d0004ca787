// The GL renderer's loader header, for the web build: WebGL 2 is OpenGL ES 3.0 with its entry
// points linked in directly, so there is nothing to load. Only the web build puts this folder
// on the include path.
#pragma once
#include <GLES3/gl3.h>
