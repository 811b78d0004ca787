#pragma once
// Scenes: a scene is built by a registered builder and holds root objects. Objects marked to
// survive scene loads move to the keep-alive scene.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    // Registration index of the builder; -1 for the keep-alive scene.
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
};

// Fills a freshly made scene; objects created while it runs land in that scene, and are all
// awake (and enabled) only when it returns.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Loads the scene built by the builder registered at that index (or with that name).
    // Inside a frame the load happens at the end of the frame; outside it happens at once.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static int sceneCountInBuildSettings();
};

void DontDestroyOnLoad(GameObject* go);

}  // namespace Engine
