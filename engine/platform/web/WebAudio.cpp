#include "engine/platform/web/WebAudio.h"

#include <emscripten.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"

namespace Engine {

namespace {

// The browser's handle of a decoded clip; freed with the clip's data.
struct ClipHandle {
    int id = 0;
    ~ClipHandle() {
        // clang-format off
        EM_ASM({ if (Module.briskAudio) delete Module.briskAudio.buffers[$0]; }, id);
        // clang-format on
    }
};

}  // namespace

std::unique_ptr<WebAudio> WebAudio::Open(std::string* error) {
    // clang-format off
    const int ok = EM_ASM_INT({
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return 0;
        var ctx = new Ctx();
        var master = ctx.createGain();
        // Sounds that overlap past full scale are turned down together instead of clipping at
        // the output (as the desktop mix's limiter does).
        var limiter = ctx.createDynamicsCompressor();
        limiter.threshold.value = -1.0;
        limiter.knee.value = 0.0;
        limiter.ratio.value = 20.0;
        limiter.attack.value = 0.001;
        limiter.release.value = 0.08;
        master.connect(limiter);
        limiter.connect(ctx.destination);
        // No commas outside parentheses: the macro would split its argument there.
        var audio = {};
        audio.ctx = ctx;
        audio.master = master;
        audio.buffers = {};
        audio.next = 1;
        audio.played = 0;  // one-shots started, for the browser test
        Module.briskAudio = audio;
        var resume = function() {
            if (ctx.state !== "running") ctx.resume();
        };
        "touchstart touchend mousedown keydown".split(" ").forEach(function(type) {
            window.addEventListener(type, resume, true);
        });
        return 1;
    });
    // clang-format on
    if (!ok) {
        if (error) *error = "this browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudio>(new WebAudio());
}

WebAudio::~WebAudio() {
    // clang-format off
    EM_ASM({
        if (Module.briskAudio) Module.briskAudio.ctx.close();
        Module.briskAudio = null;
    });
    // clang-format on
}

bool WebAudio::Load(AudioClip& clip, std::string* error) {
    AudioFileInfo info;
    std::string why;
    if (!AudioFileInfo::Read(clip.path(), info, &why)) {
        if (error) *error = why;
        return false;
    }
    clip.SetInfo(info.length, info.frequency, info.channels, info.samples);
    // clang-format off
    const int id = EM_ASM_INT({
        var audio = Module.briskAudio;
        var bytes;
        try {
            bytes = FS.readFile(UTF8ToString($0));
        } catch (e) {
            return 0;
        }
        var id = audio.next++;
        var path = UTF8ToString($0);
        audio.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
            .then(function(buffer) { if (Module.briskAudio === audio) audio.buffers[id] = buffer; })
            .catch(function(e) { console.warn("Audio clip '" + path + "' cannot be decoded: " + e); });
        return id;
    }, clip.path().c_str());
    // clang-format on
    if (id == 0) {
        if (error) *error = "cannot be read";
        return false;
    }
    auto handle = std::make_shared<ClipHandle>();
    handle->id = id;
    clip.SetBackendData(serial(), std::move(handle));
    return true;
}

void WebAudio::PlayOneShot(const AudioClip& clip, float /*volumeScale*/, float channelVolume,
                           float /*effectiveVolume*/) {
    if (channelVolume <= 0.0f) return;  // muted: nothing to hear
    auto* handle = static_cast<ClipHandle*>(clip.BackendData(serial()));
    if (!handle) return;  // loaded by another backend: the clip's next load attaches ours
    // clang-format off
    EM_ASM({
        var audio = Module.briskAudio;
        var buffer = audio && audio.buffers[$0];
        if (!buffer || audio.ctx.state !== "running") return;
        var source = audio.ctx.createBufferSource();
        source.buffer = buffer;
        var gain = audio.ctx.createGain();
        gain.gain.value = $1;
        source.connect(gain);
        gain.connect(audio.master);
        source.start();
        audio.played++;
    }, handle->id, channelVolume);
    // clang-format on
}

void WebAudio::SetMasterVolume(float volume) {
    // clang-format off
    EM_ASM({ if (Module.briskAudio) Module.briskAudio.master.gain.value = $0; }, volume);
    // clang-format on
}

}  // namespace Engine
