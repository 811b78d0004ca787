#include "framework/SaveManager.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Brisk {
namespace {

namespace fs = std::filesystem;

struct State {
    SaveContainer record = [] {
        SaveContainer c;
        c.appVersion = Engine::Application::version();
        return c;
    }();
    float lastTimeSaved = 0.0f;
    std::string path;  // fixed when the manager starts
    Engine::Ref<SaveManager> active;
};

State& state() {
    static State s;
    return s;
}

std::string DefaultPath() {
    return (fs::path(Engine::Application::persistentDataPath()) / SaveManager::filename).string();
}

// Moves an unreadable save out of the way so the next write starts clean and the old bytes
// stay available for a look, replacing the copy a previous failure left.
void KeepDamaged(const std::string& path, const std::string& why) {
    const std::string kept = path + std::string(SaveManager::damagedSuffix);
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec) {  // e.g. the old copy is a folder that rename cannot replace
        std::error_code ignored;
        fs::remove(kept, ignored);
        ec.clear();
        fs::rename(path, kept, ec);
    }
    if (ec) {
        Engine::Debug::LogWarning("Save file '" + path + "' is damaged (" + why +
                                  ") and could not be moved to '" + kept + "' (" + ec.message() +
                                  "); starting from a fresh record.");
    } else {
        Engine::Debug::LogWarning("Save file '" + path + "' is damaged (" + why +
                                  "); moved it to '" + kept + "' and started from a fresh record.");
    }
}

}  // namespace

SaveContainer& SaveManager::saveContainer() { return state().record; }

float SaveManager::lastTimeSaved() { return state().lastTimeSaved; }

std::string SaveManager::path() {
    const State& st = state();
    return st.path.empty() ? DefaultPath() : st.path;
}

void SaveManager::NewContainer() {
    // Assigned in place: a reference someone kept by mistake then sees the new record instead
    // of dangling.
    SaveContainer fresh;
    fresh.appVersion = Engine::Application::version();
    state().record = std::move(fresh);
}

void SaveManager::Clear() { NewContainer(); }

void SaveManager::Save(bool forceSave) {
    State& st = state();
    // Tools may write a record with no world running; their clock is then at 0.
    const float now = Engine::World::currentOrNull() ? Engine::Time::realtimeSinceStartup() : 0.0f;
    if (!forceSave && !(now > st.lastTimeSaved + delayBetweenSaves)) return;
    st.lastTimeSaved = now;
    st.record.Save(path());  // logs its own failure; the game goes on with the record in memory
}

void SaveManager::Awake() {
    State& st = state();
    if (st.active && st.active.get() != this) {
        Engine::Debug::LogWarning("A save manager is already running; the one on '" + name() +
                                  "' stays idle.");
        return;
    }
    st.active = this;
    Engine::DontDestroyOnLoad(gameObject());
    st.lastTimeSaved = 0.0f;
    st.path = DefaultPath();

    std::error_code ec;
    if (!fs::exists(st.path, ec)) {
        NewContainer();  // the file is first created by the first write
        return;
    }
    std::string why;
    if (std::optional<SaveContainer> loaded = SaveContainer::Load(st.path, &why)) {
        st.record = std::move(*loaded);
        st.record.appVersion = Engine::Application::version();
        st.record.isFirstLaunch = false;
        return;
    }
    // The player's progress is gone, so this start counts as a first launch.
    KeepDamaged(st.path, why);
    NewContainer();
}

void SaveManager::Update() {
    State& st = state();
    if (st.active.get() != this) return;
    st.record.progression.levelDuration += Engine::Time::deltaTime();
}

}  // namespace Brisk
