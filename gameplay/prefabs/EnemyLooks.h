#pragma once
// The looks of the enemy prefabs: builds a VictimCustomization on a humanoid with every part
// its skins can show, so each enemy draws its own look when it is created.
//
//   body     the chest's mesh becomes a torso with four materials (0 shirt, 1 collar and
//            shoulders, 2 belt, 3 skin: the neck) and blend shapes 2 female, 3 big,
//            4 muscled; forearms wear the skin too, and the head wears it with a face drawn on
//            it (FaceSkinTextureSetter, FacePainter)
//   parts    hairs, hats, face accessories, noses and eyebrows of each sex on the head; ties,
//            belts, backpacks and such on the chest; all hidden until a look shows them
//   skins    every look in every skin tone of its set
//   colours  shirt and trousers drawn from the set's palette when the enemy is built
//
// Sets: Plain (everyday people), Bonus (gold outfits and party hats: a bonus level's crowd),
// Boss (big and muscled, crowned, in dark armour-like colours with an unnatural skin tone,
// built 1.5 times the size). Parts carry no colliders: the ragdoll's shapes stay as they are.
#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
class Mesh;
}  // namespace Engine

class EnemyLooks {
public:
    enum class Set { Plain, Bonus, Boss };
    // Size of a boss against a plain enemy.
    static constexpr float kBossScale = 1.5f;

    // Adds the customization, the parts and the skins of `set` to a humanoid built on `root`.
    // Call before colour controllers are added, so they see the look's materials.
    static void Build(Engine::GameObject& root, Set set);

    // Lists every colour controller of the character in its customization (for scene content
    // that greys it out through VictimCustomization::Desaturation). Call after adding them.
    static void ListControllers(Engine::GameObject& root);

    // Shared meshes: the torso (sub-meshes 0..3, blend shapes Squash, Stretch, Female, Big,
    // Muscled) and a cone of height 1 and base diameter 1, base at y = 0.
    static const std::shared_ptr<Engine::Mesh>& TorsoMesh();
    static const std::shared_ptr<Engine::Mesh>& ConeMesh();
};
