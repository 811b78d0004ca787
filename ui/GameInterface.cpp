/*
 * Assembles the interface under one canvas and gives the new UIManager its list of screens. The
 * calls in BuildGameInterface fix both the drawing order and the order of that list; the
 * live-stream overlay and the debug console are built under the same root but stay out of the
 * list. The fade and pop curves go through InterfaceCurve, which reads the text, and
 * InterfaceCurveFromText, which picks one curve out of it. A curve that cannot be had costs a
 * warning and leaves the component's own value, so the build carries on.
 */
#include "ui/GameInterface.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Application.h"
#include "engine/ContentReader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/ui/Canvas.h"
#include "ui/CoinManager.h"
#include "ui/CoinPrefab.h"
#include "ui/ScreenEnd.h"
#include "ui/ScreenFade.h"
#include "ui/ScreenHUDHigh.h"
#include "ui/ScreenHUDLow.h"
#include "ui/ScreenSettings.h"
#include "ui/StartScreen.h"
#include "ui/TikTokUIGestion.h"
#include "ui/UIManager.h"

namespace Brisk {

namespace {
constexpr const char* kCurvesFile = "interface/curves.json";
// Above the world-space debug text and the game's own 2D drawing.
constexpr int kInterfaceSortingOrder = 10;
}  // namespace

InterfaceSettings InterfaceSettingsFromContent() {
    return {BuildSettings::FromContent(), GameSettings::FromContent()};
}

Engine::AnimationCurve InterfaceCurveFromText(std::string_view text, const std::string& name,
                                              const Engine::AnimationCurve& fallback) {
    std::string why;
    const std::optional<nlohmann::json> doc = Engine::ContentReader::ParseJson(text, why);
    // Text such as "[1, 2]" is valid JSON, so parsing leaves no reason for the warning and it is
    // set here. The lookup by name below needs an object.
    if (doc && !doc->is_object()) why = "expected an object of curves";
    if (!doc || !doc->is_object()) {
        Engine::Debug::LogWarning(std::string(kCurvesFile) + ": " + why + "; curve '" + name +
                                  "' uses its default");
        return fallback;
    }
    auto it = doc->find(name);
    std::string error;
    std::optional<Engine::AnimationCurve> curve;
    // Parsed only when the name exists, so a missing curve and a malformed one get different
    // warnings, and `error` is used only for the second.
    if (it != doc->end()) curve = Engine::AnimationCurve::FromJson(*it, &error);
    if (!curve) {
        Engine::Debug::LogWarning(std::string(kCurvesFile) + ": curve '" + name + "' " +
                                  (it == doc->end() ? "is missing" : "is malformed: " + error) +
                                  "; using its default");
        return fallback;
    }
    return *curve;
}

// The file is read again on each call, so a missing file is warned about once per curve asked for,
// with that curve's name.
Engine::AnimationCurve InterfaceCurve(const std::string& name,
                                      const Engine::AnimationCurve& fallback) {
    std::string text, why;
    if (!Engine::ContentReader::ReadText(Engine::Application::ContentFile(kCurvesFile), text,
                                         why)) {
        Engine::Debug::LogWarning(std::string(kCurvesFile) + ": " + why + "; curve '" + name +
                                  "' uses its default");
        return fallback;
    }
    return InterfaceCurveFromText(text, name, fallback);
}

UIManager* BuildGameInterface(const InterfaceSettings& settings) {
    Engine::UI::Canvas* canvas = Engine::UI::Canvas::Create("Interface", kInterfaceSortingOrder);
    Engine::UI::RectTransform* root = canvas->rectTransform();

    std::vector<Engine::Ref<ScreenUI>> screens;
    // Null screens are left out, so code walking the manager's list meets no null that came from a
    // builder here.
    auto add = [&](ScreenUI* screen) {
        if (screen) screens.push_back(screen);
    };
    add(Layouts::BuildHUDHigh(root, settings));
    // The overlay is no screen: it shows itself when the game settings ask for it.
    Layouts::BuildLiveStreamOverlay(root, settings);
    StartScreen* start = Layouts::BuildStartScreen(root, settings);
    add(start);
    add(Layouts::BuildEndScreen(root, settings));
    // Over the end screen: the reward's coins fly into the counter in front of its card.
    add(Layouts::BuildHUDLow(root, settings));
    add(Layouts::BuildSettingsScreen(root, settings));
    add(Layouts::BuildNotationScreen(root, settings));
    ScreenFade* fade = Layouts::BuildFadeScreen(root, settings);
    // The curve already on the screen is its own fallback, so a failed read changes nothing.
    fade->fadeCurve = InterfaceCurve("fade", fade->fadeCurve);
    add(fade);
    // The testers' panel opens over everything, the fade included.
    Layouts::BuildDebugConsole(root, start);

    // The scene's 3D coins and the prefab they are made from.
    CoinPrefab::Register();
    // The prefab must be registered before this point, because the next line looks it up by name.
    auto* coins = Engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    coins->prefabCoin = Engine::Prefab::Find(std::string(CoinPrefab::kName));

    auto* manager = Engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    manager->screens = std::move(screens);
    manager->animationPop = InterfaceCurve("pop", manager->animationPop);
    return manager;
}

}  // namespace Brisk
