/*
 * Turns a content path into a clip in steps that each log their own failure and return null: check
 * the path, find the file, let the current backend load it. The backend fills the facts and may
 * attach its playing data, tagged with its serial.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/audio/AudioBackend.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
// Content paths come from authored files: keep them inside the content folder.
bool StaysInside(const fs::path& relative) {
    // A root name is tested separately because a Windows path such as "C:a.wav" has a drive yet is
    // not absolute.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Compares whole components: "a/../b.wav" is refused, while "a..b.wav" passes.
    for (const fs::path& part : relative)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& contentPath) {
    const fs::path relative(contentPath);
    if (!StaysInside(relative)) {
        Debug::LogError("Audio clip '" + contentPath +
                        "': not a path inside the content folder; not loaded");
        return nullptr;
    }
    const std::string full = Application::ContentFile(contentPath);
    // With an error code, a failed file query gives false instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        Debug::LogError("Audio clip '" + full + "': no such file");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(relative.stem().string(), full);
    std::string why;
    if (!AudioBackend::current().Load(*clip, &why)) {
        Debug::LogError("Audio clip '" + full + "': " + why);
        return nullptr;
    }
    return clip;
}

void AudioClip::SetInfo(float length, int frequency, int channels, long long samples) {
    length_ = length;
    frequency_ = frequency;
    channels_ = channels;
    samples_ = samples;
}

// Const because playing code holds clips as const. There is one slot, so attaching replaces the
// previous data.
void AudioClip::SetBackendData(unsigned backendSerial, std::shared_ptr<void> data) const {
    dataSerial_ = backendSerial;
    data_ = std::move(data);
}

// After a change of backend the serials differ, and the caller gets null rather than data of a
// foreign type.
void* AudioClip::BackendData(unsigned backendSerial) const {
    return dataSerial_ == backendSerial ? data_.get() : nullptr;
}

}  // namespace Engine
