// The end-state hash sees every difference in the save record, the level's objects and the
// random state, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/StateHash.h"
#include "engine/Engine.h"
#include "framework/SaveContainer.h"

namespace AppTest {
namespace {

using namespace Engine;

// The members are public because the changes in the case table reach them through a reference to
// this base class, which protected access would not allow from a derived test. The world is a
// member so that it exists before SetUp creates objects in it.
class StateHashTest : public ::testing::Test {
public:
    // Also called by hand before each case. It builds a new level and points the members at it,
    // and seeds the generator again, but it leaves the record as the earlier cases changed it.
    void SetUp() override {
        level = GameObject::Create("GameContainer")->transform();
        enemy = GameObject::Create("Enemy", level);
        enemy->transform()->SetPosition({1, 0, 20});
        head = GameObject::Create("Head", enemy->transform());
        head->transform()->SetLocalPosition({0, 1.7f, 0});
        prop = GameObject::Create("Crate", level);
        prop->transform()->SetPosition({-2, 0, 12});
        random.InitState(5);
    }
    std::uint64_t Hash() const { return StateHash::Of(record, level, random.GetState()); }

    World world;
    Transform* level = nullptr;
    GameObject *enemy = nullptr, *head = nullptr, *prop = nullptr;
    Brisk::SaveContainer record;
    Rng random;
};

TEST_F(StateHashTest, EveryPartOfTheEndStateCounts) {
    struct Case {
        const char* name;
        std::function<void(StateHashTest&)> change;
    };
    const Case cases[] = {
        {"a tenth of a millimetre",
         [](auto& t) {
             // Close to 12 a float still resolves steps of about a millionth, so this small shift
             // survives storage and has to reach the hash.
             t.prop->transform()->SetPosition({-2, 0, 12.0001f});
         }},
        {"a turn", [](auto& t) { t.enemy->transform()->SetRotation(Quaternion::Euler(0, 1, 0)); }},
        {"a parent moved",
         [](auto& t) {
             t.enemy->transform()->SetPosition({1, 0, 19});
         }},
        {"a child deactivated", [](auto& t) { t.head->SetActive(false); }},
        {"a renamed object", [](auto& t) { t.prop->name = "Barrel"; }},
        {"one more object", [](auto& t) { GameObject::Create("Coin", t.level); }},
        {"children swapped",
         [](auto& t) {
             // Leaving the level and coming back puts the enemy behind the crate, so the
             // children's order goes from Enemy, Crate to Crate, Enemy.
             t.enemy->transform()->SetParent(nullptr);
             t.enemy->transform()->SetParent(t.level);
         }},
        {"coins", [](auto& t) { t.record.progression.coins = 1; }},
        {"level", [](auto& t) { t.record.progression.level = 2; }},
        {"sound setting", [](auto& t) { t.record.settings.isSoundsOn = false; }},
        {"a random draw", [](auto& t) { t.random.NextUInt(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        // Taken after SetUp, so changes left in the record by earlier cases are in both hashes and
        // cannot make this case pass.
        const std::uint64_t before = Hash();
        EXPECT_EQ(Hash(), before) << c.name << ": the same state, the same hash";
        c.change(*this);
        EXPECT_NE(Hash(), before) << c.name;
    }
}

TEST_F(StateHashTest, ObjectsOutsideTheLevelAndSignedZerosDoNot) {
    const std::uint64_t before = Hash();
    GameObject::Create("Camera")->transform()->SetPosition({0, 5, -3});
    // The crate's y was 0 and is now -0. The two compare equal but differ in their sign bit, so
    // hashing the raw bits would tell them apart.
    prop->transform()->SetPosition({-2, -0.0f, 12});
    EXPECT_EQ(Hash(), before);
    // A null level is valid input and must not hash like a built one.
    EXPECT_NE(StateHash::Of(record, nullptr, random.GetState()), before) << "no level built";
}

TEST(StateHashText, SixteenHexDigits) {
    EXPECT_EQ(StateHash::Hex(0), "0000000000000000");
    // The leading zero must be kept: without padding this value would have only 15 digits.
    EXPECT_EQ(StateHash::Hex(0x0123456789abcdefull), "0123456789abcdef");
    EXPECT_EQ(StateHash::Hex(~0ull), "ffffffffffffffff");
}

}  // namespace
}  // namespace AppTest
