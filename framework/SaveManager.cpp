#include "framework/SaveManager.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/SaveWriter.h"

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
    std::unique_ptr<SaveWriter> writer;  // background writes, when on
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
    if (st.writer) {
        // Only the document is made here; a failure comes back through ReportFailedWrites.
        try {
            st.writer->Submit(target, st.record.ToXml());
        } catch (const std::exception& e) {  // out of memory while building the document
            Engine::Debug::LogError("Could not write save file '" + target + "': " + e.what());
            st.pending = true;
        }
        return;
    }
    // A failed write logs its own error; the record stays in memory and is tried again when
    // the next window ends.
    if (!st.record.Save(target)) st.pending = true;
}

// Background writes that failed: logged as a failed write at once is, and tried again when
// the next window ends.
void ReportFailedWrites(State& st) {
    if (!st.writer) return;
    for (const SaveWriter::Failure& f : st.writer->TakeFailures()) {
        Engine::Debug::LogError("Could not write save file '" + f.path + "': " + f.why);
        st.pending = true;
    }
}

void FlushAndReport(State& st) {
    if (!st.writer) return;
    st.writer->Flush();
    ReportFailedWrites(st);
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

void SaveManager::SetWriteInBackground(bool on) {
    State& st = state();
    if (on == static_cast<bool>(st.writer)) return;
    if (on) {
        st.writer = std::make_unique<SaveWriter>();
        return;
    }
    FlushAndReport(st);
    st.writer.reset();
}

bool SaveManager::writesInBackground() { return static_cast<bool>(state().writer); }

void SaveManager::FlushWrites() { FlushAndReport(state()); }

void SaveManager::Awake() {
    State& st = state();
    if (st.active && st.active.get() != this) {
        Engine::Debug::LogWarning("A save manager is already running; the one on '" + name() +
                                  "' stays idle.");
        return;
    }
    st.active = this;
    // A write still in flight from an earlier manager lands before the file is read.
    FlushAndReport(st);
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
    if (state().active.get() == this) FlushAndReport(state());
}

void SaveManager::Update() {
    State& st = state();
    if (st.active.get() != this) return;
    st.record.progression.levelDuration += Engine::Time::deltaTime();
    ReportFailedWrites(st);
    if (st.pending) {
        const float now = Now();
        if (now > st.lastTimeSaved + delayBetweenSaves) Write(st, now);
    }
}

void SaveManager::WriteBeforeLeaving() {
    State& st = state();
    if (st.active.get() != this) return;
    // The process may be suspended and killed without another frame: whatever changed since
    // the last write (settings, coins, play time) goes to the disk now, and is there before
    // this returns.
    Write(st, Now());
    FlushAndReport(st);
}

}  // namespace Brisk

#include <algorithm>
#include <limits>

#include "framework/DebuggableReflectionCore.h"

// The saved progression and settings, for testers to jump to a level, give coins or switch
// sound and vibrations from the console. Each change asks for an unforced write.
namespace {
int SavedLevel() { return Brisk::SaveManager::saveContainer().progression.level; }
void SetSavedLevel(int level) {
    Brisk::SaveManager::saveContainer().progression.level = std::max(1, level);
    Brisk::SaveManager::Save(false);
}
// The panel edits ints; a total beyond their range shows as the largest int.
int SavedCoins() {
    const std::int64_t c = Brisk::SaveManager::saveContainer().progression.coins;
    return static_cast<int>(std::clamp<std::int64_t>(c, 0, std::numeric_limits<int>::max()));
}
void SetSavedCoins(int coins) {
    Brisk::SaveManager::saveContainer().progression.coins = std::max(0, coins);
    Brisk::SaveManager::Save(false);
}
bool SoundsOn() { return Brisk::SaveManager::saveContainer().settings.isSoundsOn; }
void SetSoundsOn(bool on) {
    Brisk::SaveManager::saveContainer().settings.isSoundsOn = on;
    Brisk::SaveManager::Save(false);
}
bool VibrationsOn() { return Brisk::SaveManager::saveContainer().settings.isVibrationsOn; }
void SetVibrationsOn(bool on) {
    Brisk::SaveManager::saveContainer().settings.isVibrationsOn = on;
    Brisk::SaveManager::Save(false);
}
void SaveNow() { Brisk::SaveManager::Save(true); }
}  // namespace

ORVA_DEBUGGABLES(Brisk::SaveManager) {
    ORVA_STATIC_PROPERTY(int, Level, &SavedLevel, &SetSavedLevel, DebuggableFieldAttribute("Game"));
    ORVA_STATIC_PROPERTY(int, Coins, &SavedCoins, &SetSavedCoins, DebuggableFieldAttribute("Game"));
    ORVA_STATIC_PROPERTY(bool, SoundsOn, &SoundsOn, &SetSoundsOn,
                         DebuggableFieldAttribute("Settings"));
    ORVA_STATIC_PROPERTY(bool, VibrationsOn, &VibrationsOn, &SetVibrationsOn,
                         DebuggableFieldAttribute("Settings"));
    table.StaticAction("SaveNow", &SaveNow, DebuggableActionAttribute("Settings"));
}
