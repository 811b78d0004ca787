#pragma once
// Facts read from a sound file's header without decoding it: enough for a clip's length in
// headless runs, where no audio device or decoder is needed.
//
// Understood: RIFF/WAVE (any sample format whose header gives a byte rate) and Ogg Vorbis
// (length from the last page's granule position).
#include <string>

namespace Engine {

class AudioFileInfo {
public:
    enum class Format { Unknown, Wav, OggVorbis };

    Format format = Format::Unknown;
    int frequency = 0;  // samples per second per channel
    int channels = 0;
    long long samples = 0;  // per channel
    float length = 0.0f;    // seconds

    // Reads the header of the file at `path`. False when the file cannot be opened or its
    // header is not one of the formats above; `error` then says why.
    static bool Read(const std::string& path, AudioFileInfo& out, std::string* error = nullptr);
};

}  // namespace Engine
