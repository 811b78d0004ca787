// Object pools: the copies made at start, the order objects are handed out in, growth on
// request, giving back (twice, or something never handed out), copies destroyed behind the
// pool's back, and the pool list read from its settings file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/PoolManager.h"
#include "framework/PoolManagerSettings.h"

namespace {

using Brisk::Pool;
using Brisk::PoolManager;
using Brisk::PoolManagerSettings;
using Brisk::PoolObject;
using Engine::GameObject;

// Counts its hooks so a test sees Init and Clear run exactly when they should.
class Coin : public PoolObject {
public:
    // Both counts belong to one copy and start at zero, so a test can tell that Init has run
    // exactly once on a copy that nobody has taken yet.
    int inits = 0, clears = 0;
    void Init() override {
        ++inits;
        // The base hook still has to run after the count. Otherwise the pool would be tested
        // against a class that behaves differently from a plain PoolObject.
        PoolObject::Init();
    }
    void Clear() override {
        ++clears;
        PoolObject::Clear();
    }
};
class Spark : public PoolObject {};
// A BigCoin is a Coin to a cast but has its own typeid. That makes it the class that shows whether
// pools are matched by exact class or by inheritance.
class BigCoin : public Coin {};

// Names are resolved by Prefab::Find and by the settings reader, so this has to run before either.
// The fixture calls it in SetUp; PoolSettingsTest has no such SetUp and calls it in the test body.
void RegisterTemplates() {
    Engine::Prefab::Register("T_Coin", [](GameObject& root) {
        root.AddComponent<Coin>();
        GameObject::Create("Face", root.transform());
    });
    Engine::Prefab::Register("T_Spark", [](GameObject& root) { root.AddComponent<Spark>(); });
    Engine::Prefab::Register("T_BigCoin", [](GameObject& root) { root.AddComponent<BigCoin>(); });
    // The template changes only the object's name and adds no component, so there is no PoolObject
    // to take a pool key from.
    Engine::Prefab::Register("T_Plain", [](GameObject& root) { root.name += "!"; });
}

// Sets only what an author would configure. prefabType is left alone here because ShallowCopy
// works it out from the template.
Pool Configured(const char* prefab, int quantity) {
    Pool p;
    p.poolPrefab = Engine::Prefab::Find(prefab);
    p.startPoolQuantity = quantity;
    return p;
}

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTemplates(); }

    // A manager with those pools, past its first frame.
    PoolManager* Manager(std::vector<Pool> pools) {
        // The order matters: the list is filled in after the component exists but before
        // world.Step(), because that first step is when the manager builds its working pools from
        // poolSettings.
        auto* m = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        m->poolSettings.pools = std::move(pools);
        world.Step();
        return m;
    }

    // As a member, the world is built before SetUp runs and outlives the test body, so every
    // object a test creates has a world to live in.
    Engine::World world;
};

TEST_F(PoolManagerTest, StartMakesInactiveCopiesUnderEachPoolsNode) {
    PoolManager* m = Manager({Configured("T_Coin", 3), Configured("T_Spark", 0)});
    EXPECT_EQ(PoolManager::Instance.get(), m);
    ASSERT_TRUE(m->poolsParent);
    EXPECT_EQ(m->poolsParent->gameObject()->name, "poolsParent");
    ASSERT_EQ(m->pools.size(), 2u);

    Pool& coins = m->pools[0];
    // The key is the address of the class's type_info, so two pools share a key only if their
    // templates carry exactly the same class.
    EXPECT_EQ(coins.prefabType, &typeid(Coin));
    EXPECT_EQ(m->pools[1].prefabType, &typeid(Spark));
    ASSERT_EQ(coins.poolAvailable.size(), 3u);
    EXPECT_TRUE(coins.poolUnAvailable.empty());
    for (const auto& ref : coins.poolAvailable) {
        auto* coin = static_cast<Coin*>(ref.get());
        ASSERT_NE(coin, nullptr);
        EXPECT_FALSE(coin->gameObject()->activeSelf());
        EXPECT_EQ(coin->transform()->parent(), coins.poolParent.get());
        // Init belongs to the making of a copy, not to handing it out: it has already run once
        // while the copy waits, and Clear has not run at all.
        EXPECT_EQ(coin->inits, 1);
        EXPECT_EQ(coin->clears, 0);
    }
    EXPECT_TRUE(m->pools[1].poolAvailable.empty());
    // The configured records are left as authored: the working pools are copies.
    EXPECT_TRUE(m->poolSettings.pools[0].poolAvailable.empty());
}

TEST_F(PoolManagerTest, TakesTheOldestFirstAndGrowsByOnePerRequestWhenEmpty) {
    PoolManager* m = Manager({Configured("T_Coin", 2), Configured("T_Spark", 0)});
    Pool& coins = m->pools[0];
    // Both pointers are read before the first request, because GetFromPool moves entries from
    // poolAvailable to poolUnAvailable and index 0 would then mean another copy.
    PoolObject* first = coins.poolAvailable[0].get();
    PoolObject* second = coins.poolAvailable[1].get();

    EXPECT_EQ(m->GetFromPool<Coin>(), first);
    EXPECT_EQ(m->GetFromPool<Coin>(), second);
    // Handed out as they are: the taker activates and places them.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // The pool started with 2 copies and both are out, so this third request has to make one. The
    // new copy goes straight to poolUnAvailable at index 2 and never shows up as available.
    Coin* third = m->GetFromPool<Coin>();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->inits, 1);
    EXPECT_TRUE(coins.poolAvailable.empty());
    ASSERT_EQ(coins.poolUnAvailable.size(), 3u);
    EXPECT_EQ(coins.poolUnAvailable[2].get(), third);

    // A pool of 0 makes its first copy on the first request.
    EXPECT_TRUE(m->pools[1].poolAvailable.empty());
    Spark* spark = m->GetFromPool<Spark>();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->transform()->parent(), m->pools[1].poolParent.get());
    EXPECT_EQ(m->pools[1].poolUnAvailable.size(), 1u);

    // Given back, a copy goes to the end of the line.
    m->SendBackToPool(first);
    // The line is now first, second, while third is still out, so the next request must yield
    // first again. A last-in, first-out pool would yield second.
    m->SendBackToPool(second);
    EXPECT_EQ(m->GetFromPool<Coin>(), first);
}

TEST_F(PoolManagerTest, UnknownClassesGetNothingAndCreateNothing) {
    PoolManager* m = Manager({Configured("T_Coin", 1), Configured("T_BigCoin", 1)});
    // Counted after the manager's first frame, so the copies made at start are included and only
    // objects created by the failed requests could change the number.
    const std::size_t objects = Engine::Object::LiveCount();
    // The key is the exact class: a base or a stranger matches no pool.
    EXPECT_EQ(m->GetFromPool<PoolObject>(), nullptr);
    // T_Spark is registered as a prefab, but no pool of this manager uses it. Registration alone
    // does not make a class available.
    EXPECT_EQ(m->GetFromPool<Spark>(), nullptr);
    EXPECT_EQ(Engine::Object::LiveCount(), objects);
    // Each class goes to its own pool, the first pool of the key in list order.
    BigCoin* big = m->GetFromPool<BigCoin>();
    ASSERT_NE(big, nullptr);
    // Pool 0 holds Coins and comes first in the list. If the match accepted derived classes or
    // stopped at a base, the request would have touched that pool instead.
    EXPECT_EQ(m->pools[1].poolUnAvailable.size(), 1u);
    EXPECT_EQ(m->pools[0].poolUnAvailable.size(), 0u);
}

TEST_F(PoolManagerTest, GivingBackTwiceOrGivingBackAStrangerDoesNothing) {
    PoolManager* m = Manager({Configured("T_Coin", 1)});
    Pool& coins = m->pools[0];
    Coin* coin = m->GetFromPool<Coin>();
    // Copies are handed out inactive, so it is activated here to make the deactivation done by
    // SendBackToPool visible.
    coin->gameObject()->SetActive(true);

    m->SendBackToPool(coin);
    EXPECT_EQ(coin->clears, 1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    // The coin has already left poolUnAvailable, so the second call finds nothing to return.
    // Without that rule the coin would stand in line twice and could be handed to two takers at
    // once.
    m->SendBackToPool(coin);
    EXPECT_EQ(coin->clears, 1);
    ASSERT_EQ(coins.poolAvailable.size(), 1u);
    EXPECT_TRUE(coins.poolUnAvailable.empty());

    // An object of the pool's class that was never handed out, and none at all.
    auto* stranger = GameObject::Create("Stranger")->AddComponent<Coin>();
    // Its class matches the pool's key, but it is not among the handed-out copies, so membership
    // decides and not class. It stays active, is not cleared and does not enlarge the pool.
    m->SendBackToPool(stranger);
    m->SendBackToPool(nullptr);
    EXPECT_EQ(stranger->clears, 0);
    EXPECT_TRUE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(coins.poolAvailable.size(), 1u);
}

TEST_F(PoolManagerTest, CopiesDestroyedBehindThePoolsBackAreNeverHandedOut) {
    PoolManager* m = Manager({Configured("T_Coin", 2)});
    Pool& coins = m->pools[0];
    GameObject* doomed = coins.poolAvailable[0]->gameObject();
    PoolObject* survivor = coins.poolAvailable[1].get();
    // The destroyed copy was at the front of the line, so the next request has to pass over its
    // dead entry and reach the survivor behind it.
    Engine::DestroyImmediate(doomed);
    EXPECT_EQ(m->GetFromPool<Coin>(), survivor);
    Coin* fresh = m->GetFromPool<Coin>();  // none left alive: a new copy
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, survivor);

    // A taken copy parented under a level that is then destroyed: a copy given back before
    // that returns under its pool's node and outlives the level.
    GameObject* level = GameObject::Create("Level");
    survivor->transform()->SetParent(level->transform());
    fresh->transform()->SetParent(level->transform());
    // Giving back moves the survivor from the level to the pool's node. This must come before the
    // level is destroyed, since destruction takes the children along, as happens to fresh.
    m->SendBackToPool(survivor);
    Engine::DestroyImmediate(level);
    // The raw pointer is wrapped in a Ref to ask whether the object still lives. The assertion
    // stops the test before the next line would read a destroyed object.
    ASSERT_TRUE(Engine::Ref<PoolObject>(survivor));
    EXPECT_EQ(survivor->transform()->parent(), coins.poolParent.get());
    EXPECT_EQ(m->GetFromPool<Coin>(), survivor);
}

TEST_F(PoolManagerTest, ATemplateWithoutAPoolObjectHasNoKeyAndNoCopies) {
    Pool plain = Configured("T_Plain", 2);
    EXPECT_EQ(plain.ShallowCopy().prefabType, nullptr);
    // Finding the key takes a temporary instance of the template. Equal counts before and after
    // show that the instance does not stay in the world.
    const std::size_t before = Engine::Object::LiveCount();
    EXPECT_EQ(Configured("T_Coin", 0).ShallowCopy().prefabType, &typeid(Coin));
    EXPECT_EQ(Engine::Object::LiveCount(), before) << "the probe is gone";

    // The pool asks for 2 copies yet gets none: without a key nothing could ever request them. The
    // pool itself remains in the list, and a request for the base class does not match it either.
    PoolManager* m = Manager({plain});
    EXPECT_TRUE(m->pools[0].poolAvailable.empty());
    EXPECT_EQ(m->GetFromPool<PoolObject>(), nullptr);
}

// prefabs and quantities run in parallel and need the same length, because the test reads both
// with one index. A null warning means that nothing at all may be logged.
struct SettingsCase {
    const char* name;
    const char* json;
    std::vector<std::string> prefabs;  // pools read, in order
    std::vector<int> quantities;
    const char* warning;  // a warning containing this, or none
};

// GoogleTest finds this by the argument's namespace and prints the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class PoolSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PoolSettingsTest, ReadsThePoolsAndNamesFileAndFieldOfEachProblem) {
    Engine::World world;
    RegisterTemplates();
    const SettingsCase& c = GetParam();
    // The capture starts before the JSON is read, since the problems are reported while reading
    // and not when the pools are used.
    Engine::LogCapture log;
    PoolManagerSettings s =
        PoolManagerSettings::FromJson(nlohmann::json::parse(c.json), "settings/pools.json");
    ASSERT_EQ(s.pools.size(), c.prefabs.size());
    for (std::size_t i = 0; i < c.prefabs.size(); ++i) {
        EXPECT_EQ(s.pools[i].poolPrefab.name(), c.prefabs[i]);
        EXPECT_EQ(s.pools[i].startPoolQuantity, c.quantities[i]);
        // Settings read from JSON already carry the key, and an entry whose template has no
        // PoolObject is dropped rather than kept with a null key.
        EXPECT_NE(s.pools[i].prefabType, nullptr);
    }
    if (c.warning) {
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.warning)) << c.warning;
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "settings/pools.json"));
    } else {
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

// Entries with an unusable prefab are dropped, while faults in other fields keep the pool: a
// quantity of -4 becomes 0, and an unknown key is only reported. Indexes in messages are positions
// in the file, so in UnknownPrefab the warning names pools[0] although the surviving T_Spark ends
// up first in the result. The last argument names each test after its case, which requires unique
// names of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolSettingsTest,
    ::testing::Values(SettingsCase{"Good",
                                   R"({"pools":[{"poolPrefab":"T_Coin","startPoolQuantity":3},
                                  {"poolPrefab":"T_Spark"}]})",
                                   {"T_Coin", "T_Spark"},
                                   {3, 0},
                                   nullptr},
                      SettingsCase{"NoPools", R"({})", {}, {}, nullptr},
                      SettingsCase{"NotAList", R"({"pools":{}})", {}, {}, "pools: expected a list"},
                      SettingsCase{"UnknownPrefab",
                                   R"({"pools":[{"poolPrefab":"Nope"},{"poolPrefab":"T_Spark"}]})",
                                   {"T_Spark"},
                                   {0},
                                   "pools[0].poolPrefab: no prefab named \"Nope\""},
                      SettingsCase{"NoPoolObject",
                                   R"({"pools":[{"poolPrefab":"T_Plain"}]})",
                                   {},
                                   {},
                                   "pools[0].poolPrefab: \"T_Plain\" has no PoolObject"},
                      SettingsCase{"MissingPrefab",
                                   R"({"pools":[{"startPoolQuantity":2}]})",
                                   {},
                                   {},
                                   "pools[0].poolPrefab: missing"},
                      SettingsCase{"NegativeQuantity",
                                   R"({"pools":[{"poolPrefab":"T_Coin","startPoolQuantity":-4}]})",
                                   {"T_Coin"},
                                   {0},
                                   "pools[0].startPoolQuantity"},
                      SettingsCase{"EntryNotAnObject",
                                   R"({"pools":[7,{"poolPrefab":"T_Coin"}]})",
                                   {"T_Coin"},
                                   {0},
                                   "pools[0]: expected an object"},
                      SettingsCase{"UnknownKey",
                                   R"({"pools":[{"poolPrefab":"T_Coin","size":3}]})",
                                   {"T_Coin"},
                                   {0},
                                   "pools[0].size"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PoolSettingsFileTest, AMissingFileGivesNoPoolWithOneWarning) {
    Engine::World world;
    Engine::LogCapture log;
    EXPECT_TRUE(PoolManagerSettings::FromFile("/nonexistent/pools.json").pools.empty());
    // Exactly one warning: the missing file is reported once, and the empty list that results
    // brings no further message about missing pools.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "/nonexistent/pools.json"));
}

}  // namespace
