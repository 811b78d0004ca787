// Clips, sources and the global volume, through the recording backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OutputMeter.h"
#include "engine/audio/RecordingAudioBackend.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Low byte first, the order both RIFF and Ogg headers use, whatever the byte order of the host.
// 22050 is 0x5622, so it is written as 22 56 00 00.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

// 16-bit PCM: `seconds` of silence, with an extra chunk before the data as real files have.
std::string Wav(int rate, int channels, double seconds) {
    // For 22050 Hz, 2 channels and 0.5 s this gives 11025 frames, and so 11025 * 2 * 2 = 44100
    // data bytes.
    std::uint32_t frames = static_cast<std::uint32_t>(rate * seconds);
    std::uint32_t dataSize = frames * channels * 2;
    std::string s = "RIFF";
    // The RIFF size covers all that follows this field: "WAVE" (4), the fmt header and body (8 +
    // 16), the LIST header and padded body (8 + 4), then the data header and samples (8 +
    // dataSize). Adding or resizing a chunk below means changing this sum too.
    Put32(s, 4 + 8 + 16 + 8 + 4 + 8 + dataSize);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, static_cast<std::uint16_t>(channels));
    Put32(s, static_cast<std::uint32_t>(rate));
    Put32(s, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(s, static_cast<std::uint16_t>(channels * 2));
    Put16(s, 16);
    s += "LIST";
    // The declared size leaves out the pad byte, while the RIFF size above counts it. A reader
    // that skips only 3 bytes would look for "data" one byte too early.
    Put32(s, 3);
    s += "abc";
    s += '\0';  // odd chunks are padded
    s += "data";
    Put32(s, dataSize);
    s.append(dataSize, '\0');
    return s;
}

// Two Ogg pages: the Vorbis identification header, and a last page whose granule position
// is the stream's sample count.
std::string Ogg(int rate, std::int64_t samples) {
    // Each page holds one segment, whose length must fit a single byte below 255, because 255
    // means the packet goes on in another segment. The checksum stays zero, so these pages only
    // suit a reader that does not verify it.
    auto page = [](std::int64_t granule, const std::string& body) {
        std::string p = "OggS";
        p += '\0';
        p += '\0';
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
        p.append(12, '\0');  // serial, sequence, checksum
        p += '\1';
        p += static_cast<char>(body.size());
        return p + body;
    };
    std::string ident = "\x01vorbis";
    Put32(ident, 0);
    ident += '\2';
    Put32(ident, static_cast<std::uint32_t>(rate));
    ident.append(13, '\0');
    // The second body is only filler; the length comes from the granule position over the rate, as
    // in 66150 / 44100 = 1.5 s.
    return page(0, ident) + page(samples, std::string(20, 'x'));
}

// Gives each test its own content folder and a recording backend. The content path and global
// volume are static state that outlives a test, so SetUp sets them and TearDown puts the path back
// and the volume to full.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per process: other build folders may run the same tests at the same time.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised names such as "Loads/StereoWav" hold a slash, which would nest the folder
        // and leave its parent behind after remove_all.
        std::replace(test.begin(), test.end(), '/', '-');
        root =
            fs::temp_directory_path() / ("brisk-audio-" + test + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Write opens files without creating directories, so the subfolder has to exist first.
        fs::create_directories(root / "sounds");
        savedContent = Application::contentPath();
        Application::SetContentPath(root.string());
        // The cast is unchecked: it relies on null selecting a RecordingAudioBackend. The fixture
        // does not own the pointer.
        recorder = static_cast<RecordingAudioBackend*>(&AudioBackend::SetCurrent(nullptr));
        AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        AudioListener::SetVolume(1.0f);
        Application::SetContentPath(savedContent);
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test loads the file. A failed open goes unreported here.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    AudioSource* Source() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }

    World world;
    fs::path root;
    std::string savedContent;
    RecordingAudioBackend* recorder = nullptr;
};

struct LoadCase {
    const char* name;
    const char* file;  // written under the content folder when bytes is not null
    std::string bytes;
    const char* load;       // the path asked for
    // Zero counts as success: it is the length of a clip whose format is not measured.
    float length;           // expected; < 0: expected to fail
    const char* errorText;  // part of the error when it fails
};

class AudioClipLoadTest : public AudioTest, public ::testing::WithParamInterface<LoadCase> {};

// A failed load must return null and log an error holding both the reason and the path as it was
// asked for. A successful one must log nothing, even when the length is unknown.
TEST_P(AudioClipLoadTest, Loads) {
    const LoadCase& c = GetParam();
    if (c.file) Write(c.file, c.bytes);
    LogCapture log;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(c.load);
    if (c.length < 0) {
        EXPECT_EQ(clip, nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, c.errorText))
            << "logged: " << log.Entries().size();
        EXPECT_TRUE(log.Contains(LogType::Error, c.load));
        return;
    }
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_NEAR(clip->length(), c.length, 1e-4);
    EXPECT_EQ(clip->name(), fs::path(c.load).stem().string());
}

// The truncated case keeps 30 bytes: 12 of RIFF header, 8 of chunk header and only 10 of the 16
// format bytes. The last two cases write no file, as the path itself must be refused.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipLoadTest,
    ::testing::Values(
        LoadCase{"StereoWav", "sounds/Button.wav", Wav(22050, 2, 0.5), "sounds/Button.wav", 0.5f,
                 ""},
        LoadCase{"OggVorbis", "sounds/hit.ogg", Ogg(44100, 66150), "sounds/hit.ogg", 1.5f, ""},
        LoadCase{"OtherFormatLoadsWithUnknownLength", "sounds/x.mp3", "ID3", "sounds/x.mp3", 0.0f,
                 ""},
        LoadCase{"TruncatedWav", "sounds/bad.wav", Wav(8000, 1, 1).substr(0, 30), "sounds/bad.wav",
                 -1, "truncated WAVE format chunk"},
        LoadCase{"WavThatIsNot", "sounds/text.wav", "hello", "sounds/text.wav", -1, "not a WAVE"},
        LoadCase{"Missing", nullptr, "", "sounds/none.wav", -1, "no such file"},
        LoadCase{"EscapesTheContentFolder", nullptr, "", "../secret.wav", -1, "inside the content"},
        LoadCase{"Absolute", nullptr, "", "/etc/passwd", -1, "inside the content"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first play gives 0.5 * 0.5 * 0.8 = 0.2. The second shows that the cap comes before the
// global volume: 0.5 * 4 stops at 1, then 1 * 0.8 = 0.8. A muted play is still recorded, at zero.
TEST_F(AudioTest, OneShotVolumeIsSourceTimesScaleTimesGlobal) {
    Write("sounds/Button.wav", Wav(8000, 1, 0.1));
    auto clip = AudioClip::Load("sounds/Button.wav");
    ASSERT_NE(clip, nullptr);
    AudioSource* source = Source();
    source->volume = 0.5f;
    AudioListener::SetVolume(0.8f);
    source->PlayOneShot(clip.get(), 0.5f);
    source->PlayOneShot(clip.get(), 4.0f);  // loudness stops at full
    source->mute = true;
    source->PlayOneShot(clip.get(), 1.0f);

    ASSERT_EQ(recorder->plays().size(), 3u);
    EXPECT_EQ(recorder->plays()[0].clip, "Button");
    EXPECT_FLOAT_EQ(recorder->plays()[0].volumeScale, 0.5f);
    EXPECT_FLOAT_EQ(recorder->plays()[0].effectiveVolume, 0.2f);
    EXPECT_FLOAT_EQ(recorder->plays()[1].effectiveVolume, 0.8f);
    EXPECT_FLOAT_EQ(recorder->plays()[2].effectiveVolume, 0.0f) << "muted";
}

TEST_F(AudioTest, NothingPlaysWithoutClipOrFromADisabledSource) {
    Write("sounds/a.wav", Wav(8000, 1, 0.1));
    auto clip = AudioClip::Load("sounds/a.wav");
    AudioSource* source = Source();
    LogCapture log;
    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(clip.get());
    // Enabled again so that the inactive game object alone blocks the next play.
    source->SetEnabled(true);
    source->gameObject()->SetActive(false);
    source->PlayOneShot(clip.get());
    EXPECT_TRUE(recorder->plays().empty());
    // One warning for each refused play: null clip, disabled source, inactive object.
    EXPECT_EQ(log.Count(LogType::Warning), 3);
}

TEST_F(AudioTest, GlobalVolumeIsClampedAndFollowsANewBackend) {
    AudioListener::SetVolume(-3.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(recorder->masterVolume(), 0.0f);
    // NaN fails every ordered comparison, so a plain range check could let it through to the
    // backend.
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // A backend installed while the game is silent starts silent.
    auto* next = static_cast<RecordingAudioBackend*>(
        &AudioBackend::SetCurrent(std::make_unique<RecordingAudioBackend>()));
    EXPECT_EQ(next->masterVolume(), 0.0f);
    AudioListener::SetVolume(7.0f);
    EXPECT_EQ(next->masterVolume(), 1.0f);
}

}  // namespace

namespace {

// The meter keeps the loudest sample of any block since the last read, at full scale for
// either extreme of a 16-bit sample, and starts again from silence after each read.
TEST(OutputMeterTest, LoudestSampleSinceTheLastRead) {
    OutputMeter meter;
    EXPECT_EQ(meter.TakePeak(), 0.0f);
    const std::int16_t quiet[] = {100, -200, 50, 0};
    // The magnitude of -32768 does not fit in 16 bits, so it needs a wider type to come out as
    // 32768 / 32768 = 1.
    const std::int16_t loud[] = {0, -32768, 12};
    meter.Feed(quiet, 4);
    meter.Feed(loud, 3);
    meter.Feed(quiet, 4);  // a quieter block later does not lower the peak
    EXPECT_FLOAT_EQ(meter.TakePeak(), 1.0f);
    EXPECT_EQ(meter.TakePeak(), 0.0f);
    meter.Feed(quiet, 4);
    // The sign is dropped, so -200 outweighs 100, and the earlier full-scale peak must not carry
    // over.
    EXPECT_FLOAT_EQ(meter.TakePeak(), 200.0f / 32768.0f);
}

// A negative peak means "no measurement", which keeps it apart from the 0 that a meter returns for
// silence.
TEST(OutputMeterTest, TheRecorderCannotMeasure) {
    EXPECT_LT(RecordingAudioBackend().TakeOutputPeak(), 0.0f);
}

}  // namespace
