#include "framework/SaveManager.h"

#include <cerrno>
#include <cmath>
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
    // An unforced write was dropped by the throttle; the active manager writes it when the
    // window ends, so a change is late by at most delayBetweenSaves, never lost.
    bool pending = false;
    // The damaged file found at start could not be moved aside; writing would destroy it.
    bool damagedInPlace = false;
    bool reportedDamagedInPlace = false;
    std::string damagedWhy;
};

State& state() {
    static State s;
    return s;
}

std::string DefaultPath() {
    return (fs::path(Engine::Application::persistentDataPath()) / SaveManager::filename).string();
}

// Something is at `p`, whatever its kind (a link to nothing counts: it is not a save either).
bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Moves an unreadable save out of the way so the next write starts clean and the old bytes
// stay available for a look. The usual name replaces the copy a previous failure left; when
// it cannot (a folder is there, say), the first free "<name>.1", "<name>.2" ... takes it.
// Returns the name it was moved to, or empty when it is still in place.
std::string KeepDamaged(const std::string& path, std::string* cause) {
    const std::string kept = path + std::string(SaveManager::damagedSuffix);
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (!ec) return kept;
    if (fs::symlink_status(kept, ec).type() == fs::file_type::regular) {
        // e.g. the damaged save is a folder, which rename cannot put over a file
        fs::remove(kept, ec);
        fs::rename(path, kept, ec);
        if (!ec) return kept;
    }
    std::error_code last;
    for (int n = 1; n <= SaveManager::maxDamagedCopies; ++n) {
        const std::string other = kept + "." + std::to_string(n);
        if (Exists(other)) continue;
        fs::rename(path, other, last);
        if (!last) return other;
        break;  // a free name that still fails: the folder itself refuses
    }
    if (cause) {
        *cause = last ? last.message()
                      : "no free name up to '" + kept + "." +
                            std::to_string(SaveManager::maxDamagedCopies) + "'";
    }
    return {};
}

// Values the game cannot play with, from a file edited by hand or written by a faulty build,
// are brought back into range so nothing downstream overflows or reports a level below 1.
void MakePlayable(SaveContainer& c, const std::string& path) {
    auto warn = [&](const char* field, const std::string& value, const char* used) {
        Engine::Debug::LogWarning("Save file '" + path + "': progression/" + field + " " + value +
                                  " is out of range; using " + used);
    };
    SaveContainer::Progression& p = c.progression;
    if (p.level < 1) {
        warn("level", std::to_string(p.level), "1");
        p.level = 1;
    }
    if (p.coins < 0) {
        warn("coins", std::to_string(p.coins), "0");
        p.coins = 0;
    }
    if (!std::isfinite(p.levelDuration) || p.levelDuration < 0.0f) {
        warn("levelDuration", std::to_string(p.levelDuration), "0");
        p.levelDuration = 0.0f;
    }
}

float Now() {
    // Tools may write a record with no world running; their clock is then at 0.
    return Engine::World::currentOrNull() ? Engine::Time::realtimeSinceStartup() : 0.0f;
}

// Every write goes through here: throttled ones once they pass, forced ones at once.
void Write(State& st, float now) {
    st.lastTimeSaved = now;
    st.pending = false;
    const std::string target = SaveManager::path();
    if (st.damagedInPlace) {
        // Try again: the obstacle may be gone. Until then the damaged file is not written over.
        std::string cause;
        if (KeepDamaged(target, &cause).empty() && Exists(target)) {
            if (!st.reportedDamagedInPlace)
                Engine::Debug::LogError("Save file '" + target + "' is damaged (" + st.damagedWhy +
                                        ") and still cannot be moved aside (" + cause +
                                        "); the record is not written over it.");
            st.reportedDamagedInPlace = true;
            st.pending = true;
            return;
        }
        st.damagedInPlace = false;
    }
    // A failed write logs its own error; the record stays in memory and is tried again when
    // the next window ends.
    if (!st.record.Save(target)) st.pending = true;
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
    const float now = Now();
    if (!forceSave && !(now > st.lastTimeSaved + delayBetweenSaves)) {
        st.pending = true;
        return;
    }
    Write(st, now);
}

bool SaveManager::hasPendingWrite() { return state().pending; }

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
    st.pending = false;
    st.damagedInPlace = false;
    st.reportedDamagedInPlace = false;
    st.path = DefaultPath();
    Engine::Application::OnWillEnterBackground.Add(this, &SaveManager::WriteBeforeLeaving);
    Engine::Application::OnQuitting.Add(this, &SaveManager::WriteBeforeLeaving);

    if (!Exists(st.path)) {
        NewContainer();  // the file is first created by the first write
        return;
    }
    std::string why;
    if (std::optional<SaveContainer> loaded = SaveContainer::Load(st.path, &why)) {
        st.record = std::move(*loaded);
        st.record.appVersion = Engine::Application::version();
        st.record.isFirstLaunch = false;
        MakePlayable(st.record, st.path);
        return;
    }
    // The player's progress is gone, so this start counts as a first launch.
    std::string cause;
    const std::string kept = KeepDamaged(st.path, &cause);
    if (kept.empty()) {
        st.damagedInPlace = true;
        st.damagedWhy = why;
        Engine::Debug::LogWarning("Save file '" + st.path + "' is damaged (" + why +
                                  ") and could not be moved aside (" + cause +
                                  "); starting from a fresh record, which is not written over "
                                  "it.");
    } else {
        Engine::Debug::LogWarning("Save file '" + st.path + "' is damaged (" + why +
                                  "); moved it to '" + kept + "' and started from a fresh record.");
    }
    NewContainer();
}

void SaveManager::OnDestroy() {
    Engine::Application::OnWillEnterBackground.Remove(this, &SaveManager::WriteBeforeLeaving);
    Engine::Application::OnQuitting.Remove(this, &SaveManager::WriteBeforeLeaving);
}

void SaveManager::Update() {
    State& st = state();
    if (st.active.get() != this) return;
    st.record.progression.levelDuration += Engine::Time::deltaTime();
    if (st.pending) {
        const float now = Now();
        if (now > st.lastTimeSaved + delayBetweenSaves) Write(st, now);
    }
}

void SaveManager::WriteBeforeLeaving() {
    State& st = state();
    if (st.active.get() != this) return;
    // The process may be suspended and killed without another frame: whatever changed since
    // the last write (settings, coins, play time) goes to the disk now.
    Write(st, Now());
}

}  // namespace Brisk
