/*
 * Passes documents from callers to one worker thread through a queue guarded by a single mutex.
 * Submit queues and wakes the worker, which takes one job at a time and releases the lock during
 * the disk write, so Submit never waits for the disk. Failures collect under the same lock until
 * TakeFailures empties them.
 */
#include "framework/SaveWriter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/SaveContainer.h"

namespace Brisk {

SaveWriter::SaveWriter() : thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::Submit(std::string path, std::string document) {
    {
        std::lock_guard lock(mutex_);
        // A job being written has already left the queue: for one path, with A in progress, B
        // waits and a later C replaces B, so only A and C are written.
        auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Job& j) { return j.path == path; });
        if (same != waiting_.end())
            same->document = std::move(document);
        else
            waiting_.push_back({std::move(path), std::move(document)});
    }
    wake_.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

std::vector<SaveWriter::Failure> SaveWriter::TakeFailures() {
    if (!failed_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    failed_.store(false, std::memory_order_relaxed);
    return std::exchange(failures_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        // Stopping still writes what is waiting: nothing submitted is lost.
        if (waiting_.empty()) return;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // Set before unlocking; otherwise Flush could see an empty queue and return in mid-write.
        writing_ = true;
        lock.unlock();
        std::optional<std::string> failure = SaveContainer::WriteDocument(job.path, job.document);
        lock.lock();
        writing_ = false;
        if (failure) {
            failures_.push_back({std::move(job.path), std::move(*failure)});
            failed_.store(true, std::memory_order_release);
        }
        // Any failure is stored by now, so TakeFailures called after Flush finds it.
        if (waiting_.empty()) done_.notify_all();
    }
}

}  // namespace Brisk
