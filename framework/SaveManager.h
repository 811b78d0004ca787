#pragma once
// Owns the one in-memory save record and writes it to "Save.s" in the persistent data folder.
//
// Put one on an object at start-up; it keeps its object across scene loads. Every other part
// reads and changes SaveManager::saveContainer() in place and asks for a write with Save():
// forced for milestones (a won level), throttled to one write per 10 s of real time for
// frequent small changes (coins, settings). A throttled write that is dropped is written when
// its window ends, and the record is written when the application goes to the background or
// quits, so no change is lost to an early exit.
//
// Windowed games write in the background (SetWriteInBackground): the frame that asks for a
// write only makes the document, and a slow disk never holds it up. Without it (tools, tests,
// headless runs) a write is on the disk when Save returns.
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
    // When "<file>.damaged" cannot take a damaged save (a folder is there), the first free
    // "<file>.damaged.1" ... up to this number does; with none free the damaged file stays
    // where it is and is not written over.
    static constexpr int maxDamagedCopies = 100;
    static constexpr float delayBetweenSaves = 10.0f;  // seconds of real time

    // The shared record. Always usable, even before a save manager is created (then it is a
    // fresh record). Do not keep this reference, or ones to its parts, across calls:
    // NewContainer() and Clear() replace the record.
    static SaveContainer& saveContainer();

    // Writes the record to path(). Unless forced, the write happens only when more than
    // delayBetweenSaves seconds of real time have passed since the last write; otherwise it
    // is left for the running manager to write on the first frame after the window ends. A
    // failed write logs an error, keeps the previous file and is tried again the same way.
    static void Save(bool forceSave);
    // A write was asked for (or failed) and is waiting for the throttle's window to end.
    static bool hasPendingWrite();

    // Writes from now on go to a thread of their own (on), or are made at once again (off,
    // after the ones in flight). A background write that fails is reported, and tried again
    // like any failed write, on the running manager's next frame. Going to the background,
    // quitting and a new manager's start wait for the writes in flight.
    static void SetWriteInBackground(bool on);
    static bool writesInBackground();
    // Returns once every write asked for so far is on the disk (or has failed).
    static void FlushWrites();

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
    // Values out of the game's range (level below 1, negative coins, a negative or non-finite
    // play time) are brought into range on load, with a warning naming the file and field.
    // A damaged file (unreadable, or not a regular file) is moved aside, see maxDamagedCopies.
    void Awake() override;
    void OnDestroy() override;
    // Counts the frame's scaled time towards progression.levelDuration, and writes a waiting
    // throttled write once its window has ended.
    void Update() override;

private:
    // Application::OnWillEnterBackground and OnQuitting: writes the record at once.
    void WriteBeforeLeaving();
};

}  // namespace Brisk
