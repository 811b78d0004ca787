#pragma once
// An analytics client that passes every event on to the game's own client and keeps a list
// of what was sent this run, flagging what looks wrong in a level funnel:
//   - a Start that never got an outcome (another Start came first),
//   - a second outcome (Complete or Fail) for one Start, or an outcome with no Start,
//   - a level id that skips one ("Level3" started after "Level1").
// Install() puts it in front of the current client; until there is one it waits, so the
// game's boot still installs its own client.
#include <memory>
#include <string>
#include <vector>

#include "framework/AnalyticsClient.h"

namespace OrvaGames::OrvaConsole {

class AnalyticsTap : public Brisk::Analytics::AnalyticsClient,
                     public std::enable_shared_from_this<AnalyticsTap> {
public:
    struct Event {
        bool design = false;
        Brisk::Analytics::ProgressionStatus status = Brisk::Analytics::ProgressionStatus::Undefined;
        std::string id;
        int score = 0;
        int frame = 0;
        std::string flag;  // why it looks wrong; empty when it does not
    };

    // The tap of this run (made on first use).
    static const std::shared_ptr<AnalyticsTap>& Instance();
    // Wraps the current client when it is not already the tap; false while there is none.
    static bool Install();

    void Initialize() override;
    void NewProgressionEvent(Brisk::Analytics::ProgressionStatus status, const std::string& id,
                             int score) override;
    void NewDesignEvent(const std::string& id) override;

    const std::vector<Event>& events() const { return events_; }
    int suspiciousCount() const;
    // Bumped on every event, so a view knows when to redraw.
    int version() const { return version_; }
    void Clear();
    // The level number in "Level12", or -1.
    static int LevelNumber(const std::string& id);

    std::size_t maxEvents = 2000;

private:
    void Keep(Event e);
    std::shared_ptr<Brisk::Analytics::AnalyticsClient> inner_;
    std::vector<Event> events_;
    int openStart_ = -1;      // index of the Start awaiting its outcome, or -1
    std::string lastClosed_;  // id of the last Start that got its outcome
    int lastStartedLevel_ = -1;
    int version_ = 0;
};

}  // namespace OrvaGames::OrvaConsole
