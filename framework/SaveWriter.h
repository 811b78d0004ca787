#pragma once
// Writes save documents on a thread of its own. Flushing a file to the disk can take most of a
// second while other programs write (0.7 s was seen for the ~600-byte save), and a frame that
// waited for it would freeze the game at the very moment a level is won.
//
// Documents are written in the order given; a document still waiting when a newer one for the
// same file comes is dropped for it (it would be written over at once). Each write is the
// save's own crash-safe replace (SaveContainer::WriteDocument), so a crash or power cut during
// a write leaves the previous file whole.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Brisk {

class SaveWriter {
public:
    struct Failure {
        std::string path;
        std::string why;
    };

    SaveWriter();
    // Writes what is still waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(std::string path, std::string document);
    // Returns once every document submitted so far is on the disk or has failed.
    void Flush();
    // The writes that failed since the last call, in order. Takes no lock while there are
    // none (the save manager asks every frame).
    std::vector<Failure> TakeFailures();

private:
    struct Job {
        std::string path, document;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> waiting_;
    bool writing_ = false, stop_ = false;
    std::vector<Failure> failures_;
    std::atomic<bool> failed_{false};  // failures_ is not empty
    std::thread thread_;               // last: starts once the rest is ready
};

}  // namespace Brisk
