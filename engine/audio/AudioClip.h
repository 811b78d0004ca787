#pragma once
// A sound loaded from the content folder (WAV or Ogg Vorbis), shared by whatever plays it.
// The current AudioBackend does the loading: the SDL mixer decodes it; the headless recorder
// only checks that the file is there and reads its length from the header.
#include <memory>
#include <string>

namespace Engine {

class AudioClip {
public:
    // Loads "sounds/button.wav" from Application::contentPath(). The path is authored
    // content, so it must stay inside the content folder (relative, no ".."). Null, with one
    // error naming the file and the cause, when it cannot be loaded.
    static std::shared_ptr<AudioClip> Load(const std::string& contentPath);

    const std::string& name() const { return name_; }  // file name without its extension
    const std::string& path() const { return path_; }  // full path of the file
    float length() const { return length_; }           // seconds; 0 when unknown
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    long long samples() const { return samples_; }

    // For backends: facts, and the data they play from (tagged with their serial).
    void SetInfo(float length, int frequency, int channels, long long samples);
    void SetBackendData(unsigned backendSerial, std::shared_ptr<void> data) const;
    // The data attached by the backend with this serial, or null.
    void* BackendData(unsigned backendSerial) const;

    // A clip for a file outside the content rules (tests, tools); not loaded by a backend.
    AudioClip(std::string name, std::string path)
        : name_(std::move(name)), path_(std::move(path)) {}

private:
    std::string name_, path_;
    float length_ = 0;
    int frequency_ = 0, channels_ = 0;
    long long samples_ = 0;
    mutable unsigned dataSerial_ = 0;
    mutable std::shared_ptr<void> data_;
};

}  // namespace Engine
