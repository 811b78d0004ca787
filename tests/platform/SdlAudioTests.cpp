// The SDL mixer backend on SDL's dummy audio driver: real decoding and mixing, no speaker.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixLimiter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/sdl/SdlAudio.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Mono 16-bit PCM of a quiet square wave; long enough to be still playing when checked.
std::string Wav(int rate, double seconds) {
    // Appends the low `bytes` bytes of v, lowest first, as WAV wants whatever the host's byte
    // order: 22050 (0x5622) in 4 bytes becomes 22 56 00 00 in hex.
    auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::uint32_t frames = static_cast<std::uint32_t>(rate * seconds);
    std::string s = "RIFF";
    // Counts the bytes after this field: 36 of header plus 2 per frame. 5 s at 22050 Hz is 110250
    // frames, so 220536.
    put(s, 36 + frames * 2, 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);
    put(s, 1, 2);
    put(s, static_cast<std::uint32_t>(rate), 4);
    put(s, static_cast<std::uint32_t>(rate * 2), 4);
    put(s, 2, 2);
    put(s, 16, 2);
    s += "data";
    put(s, frames * 2, 4);
    // The level flips every 50 frames, so at 22050 Hz the tone is 220.5 Hz. 0xffff - 1000 reads
    // back as -1001 in signed 16 bits.
    for (std::uint32_t i = 0; i < frames; ++i) put(s, (i / 50) % 2 ? 1000 : 0xffff - 1000, 2);
    return s;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before SdlAudio::Open, as SDL picks its driver when audio starts.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running in parallel out of each other's folder.
        root = fs::temp_directory_path() / ("brisk-sdlaudio-" + std::to_string(::getpid()));
        fs::create_directories(root / "sounds");
        std::ofstream(root / "sounds" / "Button.wav", std::ios::binary) << Wav(22050, 5.0);
        savedContent = Application::contentPath();
        Application::SetContentPath(root.string());
        AudioListener::SetVolume(1.0f);
        std::string error;
        auto opened = SdlAudio::Open(&error);
        ASSERT_NE(opened, nullptr) << error;
        // AudioBackend takes ownership; `audio` only borrows, until TearDown replaces the backend.
        audio = static_cast<SdlAudio*>(&AudioBackend::SetCurrent(std::move(opened)));
    }
    void TearDown() override {
        AudioBackend::SetCurrent(nullptr);  // closes the mixer
        AudioListener::SetVolume(1.0f);
        Application::SetContentPath(savedContent);
        fs::remove_all(root);
    }

    // Destroyed with the fixture, so after TearDown has already swapped the backend out.
    World world;
    fs::path root;
    std::string savedContent;
    SdlAudio* audio = nullptr;
};

TEST_F(SdlAudioTest, DecodesAndPlaysOneShotsAtTheirVolume) {
    auto clip = AudioClip::Load("sounds/Button.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 5.0f, 0.01f);
    EXPECT_EQ(clip->frequency(), 22050) << "the file's rate, not the device's";

    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->volume = 0.5f;
    source->PlayOneShot(clip.get(), 1.0f);
    source->PlayOneShot(clip.get(), 0.5f);  // overlaps the first
    // -1 counts over all channels; the 5 s clip cannot have run out by now.
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Mixed with the limiter's headroom, which gives the level back after the mix.
    EXPECT_EQ(Mix_Volume(0, -1), std::lround(64 * MixLimiter::kHeadroom));
    // A volume of -1 only queries. SDL's full scale is 128, so 128 * 0.5 (source) * 0.5 (shot) =
    // 32 before the headroom.
    EXPECT_EQ(Mix_Volume(1, -1), std::lround(32 * MixLimiter::kHeadroom));

    source->mute = true;
    source->PlayOneShot(clip.get());
    EXPECT_EQ(Mix_Playing(-1), 2) << "a muted one-shot takes no channel";

    AudioListener::SetVolume(0.25f);
    // The listener's volume lands on the master, 128 * 0.25 = 32, not on the channels.
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
}

TEST_F(SdlAudioTest, ClipLoadedByAnotherBackendDecodesOnFirstPlay) {
    // Built directly instead of through Load, so the current backend has not decoded it before
    // PlayOneShot.
    AudioClip clip("Button", (root / "sounds" / "Button.wav").string());
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(&clip);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlAudioTest, UndecodableFileFailsToLoadWithItsName) {
    // A RIFF/WAVE start with no format or data chunk after it.
    std::ofstream(root / "sounds" / "broken.wav", std::ios::binary) << "RIFF....WAVEjunk";
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sounds/broken.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "broken.wav"));
}

TEST_F(SdlAudioTest, OnlyOneMixerAtATime) {
    std::string error;
    // The mixer SetUp opened is still current here.
    EXPECT_EQ(SdlAudio::Open(&error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos);
}

}  // namespace
