#pragma once
// Built-in meshes, sized like the usual engine primitives so colliders line up:
//   Cube      1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Capsule   height 2, diameter 1, along Y, centred
//   Cylinder  height 2, diameter 1, along Y, centred (flat caps)
//   Plane     10 x 10 in XZ, facing +Y
//   Quad      1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
// All have normals and UVs (0..1 over each face, or around the body for the round ones).
//
// Blend shapes on every primitive, scaling about the mesh origin (weights 0..100):
//   0 "Squash"   at 100: height x0.5, width and depth x1.4 (a landing, a hit)
//   1 "Stretch"  at 100: height x1.5, width and depth x0.8 (a jump, a wind-up)
// Normals follow the scaling, so lighting stays right on a squashed sphere.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace Engine {

class GameObject;
class Transform;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

namespace PrimitiveShape {
inline constexpr int Squash = 0;
inline constexpr int Stretch = 1;
}  // namespace PrimitiveShape

class Primitives {
public:
    // One shared mesh per type, made on first use. Do not modify it: make your own with Build.
    static const std::shared_ptr<Mesh>& Get(PrimitiveType type);
    // A fresh mesh of that type (with the blend shapes above).
    static std::shared_ptr<Mesh> Build(PrimitiveType type);

    // Tessellation of the round primitives: segments around, rings from pole to pole.
    static constexpr int kSegments = 20;
    static constexpr int kRings = 14;
    // Of the coarse copies (Mesh::lowDetail) of the round ones, and of their own coarse copies.
    // An outline of n segments strays from the circle by 1 - cos(180/n degrees) of its radius:
    // within about a pixel for 12 up to 60 pixels across, for 8 up to 30.
    static constexpr int kLowDetailSegments = 12;
    static constexpr int kLowDetailRings = 8;
    static constexpr int kLowestDetailSegments = 8;
    static constexpr int kLowestDetailRings = 6;
};

// A new object with a MeshRenderer of that primitive and the default material (a copy you may
// change freely). No collider: physics adds its own.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr);

}  // namespace Engine
