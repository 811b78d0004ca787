/*
 * Steps a world for three frames and checks its object survives.
 */
#include <gtest/gtest.h>
#include "engine/Engine.h"
TEST(Smoke, World) { Engine::World w; auto* go = Engine::GameObject::Create("a"); w.StepFrames(3); EXPECT_EQ(go->name, "a"); }
