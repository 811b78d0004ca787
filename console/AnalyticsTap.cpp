/*
 * Passes progression and design events on to the wrapped client, then stores its own copy with a
 * frame number and, where the order of level events looks wrong, a reason. The checks rest on
 * three pieces of state: the open Start, the last closed id and the last started level. Keep()
 * ends both paths, trimming the list and raising the version that views compare.
 */
#include "console/AnalyticsTap.h"

#include <charconv>

#include "engine/Time.h"
#include "engine/World.h"
#include "framework/AnalyticsManager.h"

namespace OrvaGames::OrvaConsole {

using Brisk::Analytics::AnalyticsManager;
using Brisk::Analytics::ProgressionStatus;

const std::shared_ptr<AnalyticsTap>& AnalyticsTap::Instance() {
    static const std::shared_ptr<AnalyticsTap> tap = std::make_shared<AnalyticsTap>();
    return tap;
}

bool AnalyticsTap::Install() {
    const auto& current = AnalyticsManager::client();
    AnalyticsTap* tap = Instance().get();
    // This test comes before the wrapping: a tap that held itself as inner_ would forward to
    // itself without end.
    if (current.get() == tap) return true;
    if (!current) return false;
    tap->inner_ = current;
    AnalyticsManager::SetClient(Instance());
    return true;
}

int AnalyticsTap::LevelNumber(const std::string& id) {
    constexpr std::string_view prefix = "Level";
    if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    const char* begin = id.data() + prefix.size();
    // The number must run to the end of the id: "Level12" gives 12, while "Level3b" or a number
    // too large for int gives -1.
    const auto [end, ec] = std::from_chars(begin, id.data() + id.size(), n);
    return ec == std::errc() && end == id.data() + id.size() ? n : -1;
}

void AnalyticsTap::Initialize() {
    if (inner_) inner_->Initialize();
}

void AnalyticsTap::NewProgressionEvent(ProgressionStatus status, const std::string& id, int score) {
    if (inner_) inner_->NewProgressionEvent(status, id, score);
    Event e;
    e.status = status;
    e.id = id;
    e.score = score;
    if (status == ProgressionStatus::Start) {
        // The flag goes on the stored earlier Start, not the new one, and a reason already there
        // is kept.
        if (openStart_ >= 0 && events_[static_cast<std::size_t>(openStart_)].flag.empty())
            events_[static_cast<std::size_t>(openStart_)].flag = "Start without an outcome";
        const int n = LevelNumber(id);
        // Level3 after Level1: 3 > 2, so "skips Level2". A replay, a step back or the first
        // numbered Start raises nothing.
        if (n >= 0 && lastStartedLevel_ >= 0 && n > lastStartedLevel_ + 1)
            e.flag = "skips Level" + std::to_string(lastStartedLevel_ + 1);
        if (n >= 0) lastStartedLevel_ = n;
        Keep(std::move(e));
        openStart_ = static_cast<int>(events_.size()) - 1;
        return;
    }
    if (status == ProgressionStatus::Complete || status == ProgressionStatus::Fail) {
        // An outcome for another id leaves the open Start waiting.
        if (openStart_ >= 0 && events_[static_cast<std::size_t>(openStart_)].id == id) {
            openStart_ = -1;
            lastClosed_ = id;
        } else if (openStart_ < 0 && lastClosed_ == id) {
            e.flag = "second outcome for one Start";
        } else {
            e.flag = "outcome without a Start";
        }
    }
    Keep(std::move(e));
}

void AnalyticsTap::NewDesignEvent(const std::string& id) {
    if (inner_) inner_->NewDesignEvent(id);
    Event e;
    e.design = true;
    e.id = id;
    Keep(std::move(e));
}

void AnalyticsTap::Keep(Event e) {
    e.frame = Engine::World::currentOrNull() ? Engine::Time::frameCount() : 0;
    events_.push_back(std::move(e));
    if (events_.size() > maxEvents) {
        const std::size_t drop = events_.size() - maxEvents;
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
        // The index moves with the erased front: after one drop 5 becomes 4, and 0 becomes -1
        // because that Start is gone.
        openStart_ =
            openStart_ >= static_cast<int>(drop) ? openStart_ - static_cast<int>(drop) : -1;
    }
    ++version_;
}

int AnalyticsTap::suspiciousCount() const {
    int n = 0;
    for (const Event& e : events_) n += !e.flag.empty();
    return n;
}

void AnalyticsTap::Clear() {
    events_.clear();
    openStart_ = -1;
    lastClosed_.clear();
    lastStartedLevel_ = -1;
    ++version_;
}

}  // namespace OrvaGames::OrvaConsole
