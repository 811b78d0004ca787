/*
 * Builds the list of sound effects from JSON and loads their clips on the way. FromContent
 * resolves the path for FromFile, which parses the file and hands the object to FromJson; that has
 * ReadEffect turn each list element into an entry or nothing. A bad element does not stop the
 * walk, and without a usable list the result is empty.
 */
#include "framework/SoundSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "framework/SettingsReader.h"

namespace Brisk {
namespace {

std::optional<SoundEffect> ReadEffect(const nlohmann::json& v, const std::string& fileName,
                                      const std::string& field) {
    SettingsReader r(v, fileName, field);
    if (!v.is_object()) {
        Engine::Debug::LogWarning(fileName + ": " + field +
                                  ": expected an object with \"s_SoundEffectName\"; skipped");
        return std::nullopt;
    }
    r.ReportUnknownKeys({"s_SoundEffectName", "Audio_Clip", "volume", "hasVariablePitch",
                         "pitchMin", "pitchMax", "minInterval", "maxVoices"});
    SoundEffect effect;
    // String says nothing about an absent key, so absence is reported here. For a name of the
    // wrong type String warns itself, and the return after it needs no message.
    if (!r.Find("s_SoundEffectName")) {
        r.Warn("s_SoundEffectName", "missing; the entry is skipped");
        return std::nullopt;
    }
    if (!r.String("s_SoundEffectName", effect.s_SoundEffectName)) return std::nullopt;

    std::string clipPath;
    // An explicit null counts as no clip at all; without the null test String would complain about
    // its type instead.
    if (const nlohmann::json* clip = r.Find("Audio_Clip"); clip && !clip->is_null()) {
        if (r.String("Audio_Clip", clipPath)) {
            // AudioClip::Load has already said why (with the full path); this names the field.
            effect.Audio_Clip = Engine::AudioClip::Load(clipPath);
            if (!effect.Audio_Clip)
                r.Warn("Audio_Clip", "cannot load \"" + clipPath + "\"; \"" +
                                         effect.s_SoundEffectName + "\" plays nothing");
        }
    } else {
        r.Warn("Audio_Clip", "no clip; \"" + effect.s_SoundEffectName + "\" plays nothing");
    }
    // The results can be ignored from here on: a refused or absent value leaves the default that
    // SoundEffect gave the field.
    r.Float("volume", effect.volume, 0.0f, 1.0f);
    r.Bool("hasVariablePitch", effect.hasVariablePitch);
    r.Float("pitchMin", effect.pitchMin, 0.0f, 10.0f);
    r.Float("pitchMax", effect.pitchMax, 0.0f, 10.0f);
    r.Float("minInterval", effect.minInterval, 0.0f, 10.0f);
    // Too large a value is refused, not clamped: 20 keeps the default 0, which means no limit.
    r.Int("maxVoices", effect.maxVoices, 0, SoundEffect::kVoiceLimitMax);
    return effect;
}

}  // namespace

SoundSettings SoundSettings::FromJson(const nlohmann::json& document, const std::string& fileName) {
    SoundSettings s;
    SettingsReader r(document, fileName);
    r.ReportUnknownKeys({"Li_SoundEffects"});
    const nlohmann::json* list = r.Find("Li_SoundEffects");
    if (!list) {
        r.Warn("Li_SoundEffects", "missing; no sound effect plays");
        return s;
    }
    if (!list->is_array()) {
        r.Warn("Li_SoundEffects", "expected a list of sound effects; no sound effect plays");
        return s;
    }
    // The index in warnings is the position in the file. Once an element is skipped it no longer
    // matches the stored list: with element 1 dropped, element 2 is stored at 1 but still reported
    // as [2].
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto effect =
                ReadEffect((*list)[i], fileName, "Li_SoundEffects[" + std::to_string(i) + "]"))
            s.Li_SoundEffects.push_back(std::move(*effect));
    return s;
}

SoundSettings SoundSettings::FromFile(const std::string& path) {
    const auto document = SettingsReader::ReadFile(path);
    return document ? FromJson(*document, path) : SoundSettings{};
}

SoundSettings SoundSettings::FromContent() {
    return FromFile(Engine::Application::ContentFile(contentFile));
}

}  // namespace Brisk
