// Which camera game code gets: main() is the enabled tagged camera, or the tagged camera a
// stand-in renders in place of while it is off, else the first enabled one; current() is the
// one made current while it is on, else main().
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace {

using namespace Engine;

class CameraCurrentTest : public ::testing::Test {
protected:
    ~CameraCurrentTest() override { Camera::SetupCurrent(nullptr); }
    static Camera* Make(const char* name, bool tagged) {
        GameObject* go = GameObject::Create(name);
        if (tagged) go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }
    World world;
};

TEST_F(CameraCurrentTest, AStandInKeepsTheTaggedCameraMainAndTheCurrentOneIsWhatRenders) {
    Camera* game = Make("Game", true);
    Camera* overlay = Make("Overlay", false);
    Camera* free = Make("Free", false);
    free->SetEnabled(false);
    EXPECT_EQ(Camera::main(), game);
    EXPECT_EQ(Camera::current(), game);

    // The free camera takes over.
    free->standsInFor = game;
    free->SetEnabled(true);
    game->SetEnabled(false);
    Camera::SetupCurrent(free);
    EXPECT_EQ(Camera::main(), game);
    EXPECT_EQ(Camera::current(), free);

    // Standing in for an untagged camera does not make that one main.
    free->standsInFor = overlay;
    EXPECT_EQ(Camera::main(), overlay);  // the first enabled camera, as without a stand-in
    overlay->SetEnabled(false);
    EXPECT_EQ(Camera::main(), free);

    // A current camera that is switched off gives way to main(); gone, too.
    free->standsInFor = game;
    free->SetEnabled(false);
    game->SetEnabled(true);
    EXPECT_EQ(Camera::current(), game);
    free->SetEnabled(true);
    EXPECT_EQ(Camera::current(), free);
    DestroyImmediate(free->gameObject());
    EXPECT_EQ(Camera::current(), game);
    EXPECT_EQ(Camera::main(), game);
}

}  // namespace
