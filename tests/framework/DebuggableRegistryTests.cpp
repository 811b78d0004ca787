// The debuggable registry: what a registration table turns into (groups, names, order, static
// flags, read/write/invoke availability, layout options) and the typed reads and writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/DebuggableReflectionCore.h"

using namespace OrvaGames::OrvaConsole;

namespace {

// The values are neither consecutive nor in ascending order, so mixing up position and value
// shows: Angry is at index 1 but has the value 7.
enum class Mood { Calm = 3, Angry = 7, Sleepy = 1 };

struct Tuned {
    float speed = 1.5f;
    int lives = 3;
    bool flag = false;
    std::string title = "hero";
    Mood mood = Mood::Calm;
    Engine::Vector3 where{1, 2, 3};
    int resets = 0;
    // Class-wide, so a value written by one test stays for the rest of the process, while the
    // instance members start afresh with every Tuned.
    static inline int staticCount = 4;
    static inline float staticValue = 0.25f;

    int Doubled() const { return lives * 2; }
    Engine::Color tint() const { return tint_; }
    void SetTint(Engine::Color c) { tint_ = c; }
    void Reset() { ++resets; }
    static int Count() { return staticCount; }
    static void SetCount(int v) { staticCount = v; }
    static void SetValueOnly(float v) { staticValue = v; }
    static inline int staticResets = 0;
    static void ResetAll() { ++staticResets; }

private:
    // Private, so the table can reach it only through tint and SetTint, which makes it a property
    // there and not a field.
    Engine::Color tint_{1, 0, 0, 1};
};

}  // namespace

// Gives the registry the names and numbers of Mood. It has to stand before the table that
// registers mood, because a specialization must be declared before the first use that would
// instantiate the general template.
template <>
struct OrvaGames::OrvaConsole::DebuggableEnum<Mood> {
    // The numbers are written by hand and must match the enumerators of Mood; a new enumerator
    // needs an entry here as well.
    static constexpr DebugEnumEntry entries[] = {{"Calm", 3}, {"Angry", 7}, {"Sleepy", 1}};
};

// Listed out of member-kind order on purpose: the scan still gives fields, properties, methods.
ORVA_DEBUGGABLES(Tuned) {
    ORVA_ACTION(Reset, DebuggableActionAttribute("TestTuned"));
    // The null setter makes this record read-only: it gets a getter but no setter.
    ORVA_PROPERTY(int, Doubled, &Self::Doubled, nullptr, DebuggableFieldAttribute("TestTuned"));
    // Only this entry sets a layout and a range; the other records checked below keep the default
    // layout and the limits 0 and 0.
    ORVA_FIELD(speed,
               DebuggableFieldAttribute("TestTuned").Layout(LayoutOption::Slider).Range(0, 10));
    // Two groups in one attribute register the member once under each. The entry for where reaches
    // the same result with two attributes.
    ORVA_FIELD(lives, DebuggableFieldAttribute("TestTuned", "TestOther"));
    ORVA_FIELD(flag, DebuggableFieldAttribute());
    // The given name replaces the member's own as the lookup key, so the record is found as "Title
    // Text" and not as "title".
    ORVA_FIELD(title, DebuggableFieldAttribute("TestTuned").Named("Title Text"));
    ORVA_FIELD(mood, DebuggableFieldAttribute("TestTuned"));
    ORVA_FIELD(where, DebuggableFieldAttribute("TestTuned"), DebuggableFieldAttribute("TestMore"));
    ORVA_PROPERTY(Engine::Color, Tint, &Self::tint, &Self::SetTint,
                  DebuggableFieldAttribute("TestTuned"));
    ORVA_STATIC_PROPERTY(int, Count, &Self::Count, &Self::SetCount,
                         DebuggableFieldAttribute("TestStatic"));
    ORVA_STATIC_PROPERTY(float, ValueOnly, nullptr, &Self::SetValueOnly,
                         DebuggableFieldAttribute("TestStatic"));
    // Listed behind Count and ValueOnly, yet it comes first in its group, because fields go before
    // properties.
    ORVA_STATIC_FIELD(staticValue, DebuggableFieldAttribute("TestStatic"));
    ORVA_STATIC_ACTION(ResetAll, DebuggableActionAttribute("TestStatic"));
}

namespace {

class DebuggableRegistryTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process. Emptying and reloading it keeps a record
    // replaced by one test, such as the Joystick layout given to lives, out of the next.
    void SetUp() override {
        DebugConsole::Clear();
        ReflectionCore::LoadDebuggableData();
    }
    void TearDown() override { DebugConsole::Clear(); }

    // Gives the names in the order in which the group holds them, which the order checks rely on.
    // An unknown group gives an empty list.
    static std::vector<std::string> Names(const std::string& group) {
        std::vector<std::string> out;
        if (const auto* g = DebugConsole::DebugGroups().Find(group))
            for (const auto& [name, meta] : *g) out.push_back(name);
        return out;
    }
    Tuned tuned;
};

// Within one kind the order of the table is kept, so speed, lives, title, mood and where follow
// each other as listed, while Reset, the first entry of the table, comes last.
TEST_F(DebuggableRegistryTest, RecordsComeInFieldPropertyMethodOrderUnderEachGroup) {
    EXPECT_EQ(Names("TestTuned"), (std::vector<std::string>{"speed", "lives", "Title Text", "mood",
                                                            "where", "Doubled", "Tint", "Reset"}));
    EXPECT_EQ(Names("TestOther"), std::vector<std::string>{"lives"});
    EXPECT_EQ(Names("TestMore"), std::vector<std::string>{"where"});
    // A marker without a group lands in the unnamed group.
    EXPECT_EQ(Names(""), std::vector<std::string>{"flag"});
    EXPECT_EQ(Names("TestStatic"),
              (std::vector<std::string>{"staticValue", "Count", "ValueOnly", "ResetAll"}));
}

TEST_F(DebuggableRegistryTest, RecordsCarryTypesFlagsAndLayout) {
    struct Case {
        const char* group;
        const char* name;
        // Types are compared by address, which works because Of returns the same object each time
        // it is asked for a type.
        const DebugType* type;
        // Read-only means a getter without a setter, not just a missing setter: Reset has neither
        // and still counts as not read-only.
        bool isStatic, hasGet, hasSet, hasInvoke, readOnly;
        LayoutOption layout;
        float min, max;
    };
    const Case cases[] = {
        {"TestTuned", "speed", &DebugType::Of<float>(), false, true, true, false, false,
         LayoutOption::Slider, 0, 10},
        {"TestTuned", "Doubled", &DebugType::Of<int>(), false, true, false, false, true,
         LayoutOption::Default, 0, 0},
        {"TestTuned", "Tint", &DebugType::Of<Engine::Color>(), false, true, true, false, false,
         LayoutOption::Default, 0, 0},
        {"TestTuned", "Reset", &DebugType::Of<DebugAction>(), false, false, false, true, false,
         LayoutOption::Default, 0, 0},
        {"TestStatic", "Count", &DebugType::Of<int>(), true, true, true, false, false,
         LayoutOption::Default, 0, 0},
        // No getter: not static, so it needs an owner although the setter is static.
        {"TestStatic", "ValueOnly", &DebugType::Of<float>(), false, false, true, false, false,
         LayoutOption::Default, 0, 0},
        {"TestStatic", "staticValue", &DebugType::Of<float>(), true, true, true, false, false,
         LayoutOption::Default, 0, 0},
        {"TestStatic", "ResetAll", &DebugType::Of<DebugAction>(), true, false, false, true, false,
         LayoutOption::Default, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.name);
        const PropertyMeta* m = DebugConsole::Find(c.group, c.name);
        // An assert, since the lines below read through the pointer.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->propertyType, c.type);
        EXPECT_EQ(m->targetType, &DebugType::Of<Tuned>());
        EXPECT_EQ(m->isStatic, c.isStatic);
        EXPECT_EQ(static_cast<bool>(m->Get), c.hasGet);
        EXPECT_EQ(static_cast<bool>(m->Set), c.hasSet);
        EXPECT_EQ(static_cast<bool>(m->Invoke), c.hasInvoke);
        EXPECT_EQ(m->IsReadOnly(), c.readOnly);
        EXPECT_EQ(m->layoutOption, c.layout);
        EXPECT_EQ(m->min, c.min);
        EXPECT_EQ(m->max, c.max);
    }
    // These spellings also appear in the error text for a mismatched type, which says "holds
    // float, not int".
    EXPECT_EQ(DebugType::Of<float>().fullName, "float");
    EXPECT_EQ(DebugType::Of<std::string>().fullName, "std::string");
    EXPECT_EQ(DebugType::Of<Engine::Vector3>().fullName, "Engine::Vector3");
}

TEST_F(DebuggableRegistryTest, ReadsAndWritesGoThroughTheOwner) {
    EXPECT_FLOAT_EQ(DebugConsole::Get<float>("TestTuned", "speed", &tuned), 1.5f);
    DebugConsole::Set<float>("TestTuned", "speed", 4.0f, &tuned);
    EXPECT_FLOAT_EQ(tuned.speed, 4.0f);

    // One member under two groups: a write through either shows through both.
    DebugConsole::Set<int>("TestOther", "lives", 9, &tuned);
    EXPECT_EQ(tuned.lives, 9);
    EXPECT_EQ(DebugConsole::Get<int>("TestTuned", "lives", &tuned), 9);

    // The write has to pass through SetTint and the check through tint, as the colour itself is
    // private.
    DebugConsole::Set<Engine::Color>("TestTuned", "Tint", Engine::Color(0, 1, 0, 1), &tuned);
    EXPECT_EQ(tuned.tint(), Engine::Color(0, 1, 0, 1));
    // Written under one group and read back under the other, so both records must lead to the same
    // member.
    DebugConsole::Set<Engine::Vector3>("TestMore", "where", {4, 5, 6}, &tuned);
    EXPECT_EQ(DebugConsole::Get<Engine::Vector3>("TestTuned", "where", &tuned),
              Engine::Vector3(4, 5, 6));
    DebugConsole::Set<std::string>("TestTuned", "Title Text", "villain", &tuned);
    EXPECT_EQ(tuned.title, "villain");

    // Read-only: the write does nothing.
    DebugConsole::Set<int>("TestTuned", "Doubled", 100, &tuned);
    // Lives was set to 9 above, so the getter computes 18; the 100 has left no trace.
    EXPECT_EQ(DebugConsole::Get<int>("TestTuned", "Doubled", &tuned), 18);

    DebugConsole::Invoke("TestTuned", "Reset", &tuned);
    EXPECT_EQ(tuned.resets, 1);

    // Static records need no owner.
    DebugConsole::Set<int>("TestStatic", "Count", 12, nullptr);
    EXPECT_EQ(Tuned::staticCount, 12);
    EXPECT_EQ(DebugConsole::Get<int>("TestStatic", "Count", nullptr), 12);
    DebugConsole::Invoke("TestStatic", "ResetAll", nullptr);
    EXPECT_EQ(Tuned::staticResets, 1);
    // The write-only static property is not static: without an owner nothing happens.
    DebugConsole::Set<float>("TestStatic", "ValueOnly", 9.0f, nullptr);
    // Read straight from the variable, because the record has no getter; 0.25 is its initial
    // value.
    EXPECT_FLOAT_EQ(Tuned::staticValue, 0.25f);
}

TEST_F(DebuggableRegistryTest, EnumerationsAreReadAndWrittenByValueAndName) {
    // An enumeration is read as a DebugEnumValue, which carries its type along with the number, so
    // the caller can get at the names without knowing Mood.
    const auto v = DebugConsole::Get<DebugEnumValue>("TestTuned", "mood", &tuned);
    EXPECT_EQ(v.value, 3);
    EXPECT_EQ(v.name(), "Calm");
    std::int64_t angry = 0;
    // The lookup reports through its result whether the name exists and puts the number, here 7,
    // into the second argument.
    ASSERT_TRUE(v.type->ValueOf("Angry", angry));
    DebugConsole::Set<DebugEnumValue>("TestTuned", "mood", {v.type, angry}, &tuned);
    EXPECT_EQ(tuned.mood, Mood::Angry);
    // The base type accepts an enumeration such as Mood but not a plain int, so it can be used to
    // tell the two apart.
    EXPECT_TRUE(DebugType::EnumBase().IsAssignableFrom(*v.type));
    EXPECT_FALSE(DebugType::EnumBase().IsAssignableFrom(DebugType::Of<int>()));
}

TEST_F(DebuggableRegistryTest, GuardsGiveZeroValuesAndDoNothing) {
    // Opened before the first call, so the capture covers the whole test. A missing group, name,
    // owner or action must stay silent; only a wrong type is logged.
    Engine::LogCapture log;
    EXPECT_EQ(DebugConsole::Get<int>("NoSuchGroup", "lives", &tuned), 0);
    EXPECT_EQ(DebugConsole::Get<int>("TestTuned", "nope", &tuned), 0);
    EXPECT_EQ(DebugConsole::Get<int>("TestTuned", "lives", nullptr), 0);  // needs an owner
    EXPECT_EQ(DebugConsole::GetTargetType("TestTuned", "nope"), nullptr);
    EXPECT_EQ(DebugConsole::GetTargetType("TestTuned", "lives"), &DebugType::Of<Tuned>());
    DebugConsole::Set<int>("TestTuned", "lives", 50, nullptr);
    DebugConsole::Invoke("TestTuned", "Reset", nullptr);
    DebugConsole::Invoke("TestTuned", "lives", &tuned);  // not an action
    EXPECT_EQ(tuned.lives, 3);
    EXPECT_EQ(tuned.resets, 0);
    // Has to be checked before the mismatched calls below, which do write to the log.
    EXPECT_TRUE(log.Entries().empty());

    // Reading as the wrong type is a mistake of the caller: zero, and one line saying so.
    EXPECT_EQ(DebugConsole::Get<int>("TestTuned", "speed", &tuned), 0);
    DebugConsole::Set<int>("TestTuned", "speed", 7, &tuned);
    EXPECT_FLOAT_EQ(tuned.speed, 1.5f);
    // One error comes from the read and one from the write.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "TestTuned/speed\" holds float, not int"));
}

TEST_F(DebuggableRegistryTest, RegisteringAnExistingNameReplacesInPlaceAndRaisesTheEvent) {
    int raised = 0;
    // The event calls a method on a target, so the count is kept through a pointer to the local
    // variable.
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&raised};
    DebugConsole::OnDebugItemChanged.Add(&counter, &Counter::Count);
    // A copy, so the stored record keeps its layout until the copy is registered under the same
    // name.
    PropertyMeta replacement = *DebugConsole::Find("TestTuned", "lives");
    replacement.layoutOption = LayoutOption::Joystick;
    DebugConsole::RegisterDebugProperty("TestTuned", replacement);
    EXPECT_EQ(raised, 1);
    // Index 1 is the place lives had before, right behind speed: the record was replaced where it
    // stood and not added at the end.
    EXPECT_EQ(Names("TestTuned")[1], "lives");
    EXPECT_EQ(DebugConsole::Find("TestTuned", "lives")->layoutOption, LayoutOption::Joystick);

    // A second scan registers every item again, with equal records in the same places.
    const auto before = Names("TestTuned");
    // Set back to zero so that only the second scan is counted.
    raised = 0;
    ReflectionCore::LoadDebuggableData();
    EXPECT_EQ(Names("TestTuned"), before);
    // The table above has 13 entries, two of them under two groups. The check is a lower bound
    // because the count includes every registration of the scan, whichever table it comes from.
    EXPECT_GE(raised, 13);
    // The counter lives on this test's stack while the event outlives it, so the handler must go
    // before the test returns.
    DebugConsole::OnDebugItemChanged.Remove(&counter, &Counter::Count);
}

// The layer is taken from a folder in the path: deeper folders don't matter, as with prefabs, and
// a file under tests counts for the folder below it. An unlisted folder such as app, or no folder
// at all, gives "other".
TEST(DebuggableModules, SourceFilesBelongToTheirLayer) {
    const std::pair<const char*, const char*> cases[] = {
        {"/w/framework/AdsManager.cpp", "framework"},
        {"/w/gameplay/prefabs/ThrowerPrefab.cpp", "gameplay"},
        {"/w/tests/console/PanelTests.cpp", "console"},
        {"/w/engine/Time.cpp", "engine"},
        {"/w/app/main.cpp", "other"},
        {"main.cpp", "other"},
    };
    for (auto [file, module] : cases) EXPECT_EQ(ReflectionCore::ModuleOf(file), module) << file;
}

}  // namespace
