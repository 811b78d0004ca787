#pragma once
// Owns the one in-memory save record and writes it to "Save.s" in the persistent data folder.
//
// Put one on an object at start-up; it keeps its object across scene loads. Every other part
// reads and changes SaveManager::saveContainer() in place and asks for a write with Save():
// forced for milestones (a won level), throttled to one write per 10 s of real time for
// frequent small changes (coins, settings).
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "framework/SaveContainer.h"

namespace Brisk {

class SaveManager : public Engine::Behaviour {
public:
    static constexpr std::string_view filename = "Save.s";
    // Kept beside the save when the file found at start cannot be read, for inspection.
    static constexpr std::string_view damagedSuffix = ".damaged";
    static constexpr float delayBetweenSaves = 10.0f;  // seconds of real time

    // The shared record. Always usable, even before a save manager is created (then it is a
    // fresh record). Do not keep this reference, or ones to its parts, across calls:
    // NewContainer() and Clear() replace the record.
    static SaveContainer& saveContainer();

    // Writes the record to path(). Unless forced, the write happens only when more than
    // delayBetweenSaves seconds of real time have passed since the last write, and is dropped
    // (not postponed) otherwise. A failed write logs an error and keeps the previous file.
    static void Save(bool forceSave);

    // Replace the record in memory by a fresh one carrying the running version; no write.
    static void NewContainer();
    static void Clear();

    // Real time since start-up at the last write that passed the throttle (even one that then
    // failed on disk); 0 before any.
    static float lastTimeSaved();
    // Full path of the save file: the persistent data folder joined with filename.
    static std::string path();

    // Start: loads the file into the shared record (or makes a fresh one when there is none
    // or it is damaged) and resets the class-wide state (lastTimeSaved, path), so each new
    // world in a test run starts like a new process. A second save manager created while
    // one is alive stays idle and leaves the record alone, so unwritten changes survive.
    void Awake() override;
    // Counts the frame's scaled time towards progression.levelDuration.
    void Update() override;
};

}  // namespace Brisk
