#pragma once
// A headless frame for the coin HUD and the 3D coins: the hub, the save record in a folder of
// its own, the coin HUD as the game lays it out, the screen manager that lists it (landing coins
// reach the counter through it), a camera, and a coin manager with the coin prefab. Frames are
// 1/60 s and the seed is fixed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/GameManager.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/CoinManager.h"
#include "ui/CoinPrefab.h"
#include "ui/ScreenHUDLow.h"
#include "ui/ScreenLayouts.h"
#include "ui/UIManager.h"

namespace HUDLowTest {

using namespace Engine;

class HUDLowFixture : public ::testing::Test {
public:
    HUDLowFixture() {
        Application::SetPersistentDataPath(dir.path().string());
        Random::InitState(4321);
        Haptics::SetClient(nullptr);
        Brisk::CoinPrefab::Register();
    }
    ~HUDLowFixture() override { Application::SetPersistentDataPath(""); }

    // The whole frame with `savedCoins` in the record; `configure` runs before anything starts.
    void Build(std::int64_t savedCoins = 0,
               const std::function<void(HUDLowFixture&)>& configure = {}) {
        {
            World::BuildScope scope(world);
            hub = GameObject::Create("Hub")->AddComponent<Brisk::GameManager>();
            save = GameObject::Create("Save")->AddComponent<Brisk::SaveManager>();
            UI::Canvas* canvas = UI::Canvas::Create("Interface", 10);
            hud = Brisk::Layouts::BuildHUDLow(canvas->rectTransform(), {});
            manager = GameObject::Create("UI")->AddComponent<Brisk::UIManager>();
            manager->screens = {hud.get()};
            GameObject* eye = GameObject::Create("Camera");
            eye->SetTag("MainCamera");
            eye->transform()->SetPosition({0, 1.6f, 0});
            camera = eye->AddComponent<Camera>();
            GameObject* spot = GameObject::Create("Coins");
            spot->transform()->SetPosition({0, 0.5f, 4});
            coins = spot->AddComponent<Brisk::CoinManager>();
            coins->prefabCoin = Prefab::Find(std::string(Brisk::CoinPrefab::kName));
            if (configure) configure(*this);
        }
        Brisk::SaveManager::saveContainer().progression.coins = savedCoins;
    }

    static std::int64_t Coins() { return Brisk::SaveManager::saveContainer().progression.coins; }
    std::string Counter() const { return hud->totalCoinsText->text; }
    // Moves real time past the save throttle in one frame of no game time.
    void PassSaveThrottle() {
        world.manualClock()->Advance(Brisk::SaveManager::delayBetweenSaves + 1.0);
        world.Frame(0.0);
    }
    bool OnDisk() const { return std::filesystem::exists(dir / "Save.s"); }
    std::int64_t CoinsOnDisk() const {
        auto record = Brisk::SaveContainer::Load(dir / "Save.s");
        return record ? record->progression.coins : -1;
    }
    static int LightImpacts() {
        int n = 0;
        for (const auto& p : HapticsRecorder::current()->played())
            if (p.kind == HapticKind::LightImpact) ++n;
        return n;
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;
    Ref<Brisk::GameManager> hub;
    Ref<Brisk::SaveManager> save;
    Ref<Brisk::ScreenHUDLow> hud;
    Ref<Brisk::UIManager> manager;
    Ref<Camera> camera;
    Ref<Brisk::CoinManager> coins;
};

}  // namespace HUDLowTest
