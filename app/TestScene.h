#pragma once
// A stand-in scene shown until gameplay draws something (or with --test-scene): a textured
// ground, lit primitives of several colours and materials, a squashing sphere, a looping
// particle burst, a trail, some text, and three humanoids on solid ground (standing, walking,
// knocked over as a ragdoll).
namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace Brisk {
void BuildTestScene(Engine::Scene& scene);
// Registers it under the name "TestScene"; returns its index.
int RegisterTestScene(Engine::World& world);
}  // namespace Brisk
