#pragma once
// Vertex of camera-facing geometry built on the CPU each frame (particles, trails): position in
// world space, texture coordinate and colour. Drawn unlit: texture x colour x material colour.
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {

struct ColorVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

}  // namespace Engine
