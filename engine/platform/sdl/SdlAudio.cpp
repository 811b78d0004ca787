#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"

namespace Engine {

namespace {
bool g_open = false;

#if defined(__linux__)
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints every step of a failed device search to stderr (eight lines on a machine without
// a sound card) before SDL reports the failure in one line of its own. Its error handler is
// turned silent in the library SDL is about to load, if it is there; the handle is kept, so
// the library and its handler stay for the run.
void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&SilentAlsaError);
}
#else
void QuietAlsa() {}
#endif

int MixerVolume(float v) {
    return static_cast<int>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error, int channels) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (g_open) return fail("an SDL mixer is already open");
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio: ") + SDL_GetError());
    // Ogg support is optional in the mixer build: without it only WAV clips load.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        // The audio subsystem stays up: quitting it joins SDL's device-watching thread, which
        // sleeps in tenths of a second, so start-up would wait up to 100 ms for nothing. It
        // holds no device; the process's end takes it down.
        return fail(why);
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    Uint16 format = 0;
    Mix_QuerySpec(&audio->frequency_, &format, &audio->deviceChannels_);
    audio->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(channels > 0 ? channels : kDefaultChannels);
    if (format == AUDIO_S16SYS) {
        audio->metered_ = true;
        audio->limiter_ = MixLimiter(audio->frequency_);
        Mix_SetPostMix(
            [](void* self, Uint8* stream, int len) {
                auto* a = static_cast<SdlAudio*>(self);
                auto* samples = reinterpret_cast<std::int16_t*>(stream);
                const auto count = static_cast<std::size_t>(len) / 2;
                a->limiter_.Process(samples, count, a->deviceChannels_);
                a->meter_.Feed(samples, count);
            },
            audio.get());
    }
    g_open = true;
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_SetPostMix(nullptr, nullptr);  // the limiter and meter go with this object
    // Chunks still held by clips stay valid memory; the mixer no longer plays them.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

std::shared_ptr<void> SdlAudio::Decode(const std::string& path, std::string* error) const {
    // A pipe under a clip's name would block the decoder's read for good.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "is not a regular file";
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (error) *error = std::string("cannot decode: ") + Mix_GetError();
        return nullptr;
    }
    return std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
}

bool SdlAudio::Load(AudioClip& clip, std::string* error) {
    std::shared_ptr<void> data = Decode(clip.path(), error);
    if (!data) return false;
    const auto* chunk = static_cast<const Mix_Chunk*>(data.get());
    const long long frameBytes = static_cast<long long>(deviceChannels_) * bytesPerSample_;
    long long frames = frameBytes > 0 ? chunk->alen / frameBytes : 0;
    // The file's own rate and channels when its header says; the decoded length is exact.
    AudioFileInfo info;
    bool known = AudioFileInfo::Read(clip.path(), info);
    float length =
        frequency_ > 0 ? static_cast<float>(static_cast<double>(frames) / frequency_) : 0;
    clip.SetInfo(length, known ? info.frequency : frequency_,
                 known ? info.channels : deviceChannels_, known ? info.samples : frames);
    clip.SetBackendData(serial(), std::move(data));
    return true;
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float /*volumeScale*/, float channelVolume,
                           float /*effectiveVolume*/) {
    if (channelVolume <= 0.0f) return;  // muted: nothing to hear, keep the channels free
    auto* chunk = static_cast<Mix_Chunk*>(clip.BackendData(serial()));
    if (!chunk) {
        std::string why;
        std::shared_ptr<void> data = Decode(clip.path(), &why);
        if (!data) {
            Debug::LogError("Audio clip '" + clip.path() + "': " + why);
            return;
        }
        chunk = static_cast<Mix_Chunk*>(data.get());
        clip.SetBackendData(serial(), std::move(data));
    }
    // The volume goes on a free channel before the sound starts, so no sample plays at the
    // previous one-shot's volume. Only the mixer thread frees channels; none is taken meanwhile.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        Debug::Log("Audio: every channel is busy; '" + clip.name() + "' dropped");
        return;
    }
    Mix_Volume(channel, MixerVolume(channelVolume * headroom()));
    Mix_PlayChannel(channel, chunk, 0);
}

float SdlAudio::TakeOutputPeak() { return metered_ ? meter_.TakePeak() : -1.0f; }

void SdlAudio::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixerVolume(volume));
    Mix_VolumeMusic(MixerVolume(volume * headroom()));  // the master volume leaves music alone
}

}  // namespace Engine
