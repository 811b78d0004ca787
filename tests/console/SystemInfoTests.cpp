// The system information module: the device and graphics panel (thirteen lines in a fixed
// order, empty values kept, built once, a second refresh appending), the system list under it,
// and both in the console's column, read through a device query that returns fixed facts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/PlatformInfo.h"
#include "console/SystemInfo.h"
#include "engine/Debug.h"
#include "engine/render/Font.h"
#include "tests/console/ConsoleFixture.h"

namespace ConsoleTesting {
namespace {

using Engine::DeviceFacts;
using Engine::UI::RectTransform;
using Lines = std::vector<std::string>;

// Feeds device facts fixed in advance to the information panels and reads back what they build.
// The facts pass from the installed query to a panel when it wakes, and from there into text
// objects under the content root, where Texts() and Names() collect them in child order. The
// current query is static state outside the world, so both fixtures reset it in TearDown. A test
// that needs other facts installs a new query before it makes its panel, because a panel reads
// them only on waking or on an explicit refresh.
class FixedQuery : public Engine::DeviceQuery {
public:
    explicit FixedQuery(DeviceFacts f) : facts(std::move(f)) {}
    DeviceFacts Read() const override { return facts; }
    DeviceFacts facts;
};

// Fields that could be mixed up hold different values, such as 2048 for graphics memory and 7680
// for system memory, so a line that reads the wrong one fails.
DeviceFacts Phone() {
    DeviceFacts f;
    f.deviceModel = "Pixel 7 (Google)";
    f.deviceName = "Ana's phone";
    f.deviceType = Engine::DeviceType::Handheld;
    f.deviceUniqueIdentifier = "0123456789abcdef0123456789abcdef";
    f.graphics.deviceName = "Mali-G710";
    f.graphics.deviceType = Engine::GraphicsDeviceType::OpenGLES3;
    f.graphics.deviceVendor = "ARM";
    f.graphics.deviceVersion = "OpenGL ES 3.2 v1.r38p1";
    f.graphics.memorySize = 2048;
    f.graphics.memorySource = "GL_NVX_gpu_memory_info";
    f.graphics.multiThreaded = true;
    f.graphics.shaderLevel = 32;
    f.operatingSystem = "Android 14";
    f.processorType = "Tensor G2";
    f.processorCount = 8;
    f.systemMemorySize = 7680;
    f.screenWidth = 1080;
    f.screenHeight = 2400;
    f.screenDpi = 416.4f;
    // The order is x, y, width, height, which the system list shows as "1080 x 2241 px at (0,
    // 63)".
    f.safeArea = {0, 63, 1080, 2241};
    f.audioDevice = "Speaker (aaudio, 48000 Hz, 2 channels)";
    f.powerState = Engine::PowerState::OnBattery;
    f.batteryPercent = 55;
    f.batterySecondsLeft = 4800;
    f.applicationVersion = "1.4";
    f.persistentDataPath = "/data/user/0/brisk";
    return f;
}

const Lines kPhonePanel = {"Device",
                           "Model : Pixel 7 (Google)",
                           "Name : Ana's phone",
                           "Type : Handheld",
                           "ID : 0123456789abcdef0123456789abcdef",
                           "Graphics",
                           "Name : Mali-G710",
                           "Type : OpenGLES3",
                           "Vendor : ARM",
                           "Version : OpenGL ES 3.2 v1.r38p1",
                           "Memory : 2048",
                           "Multithreaded : True",
                           "Shader Level : 32"};

Engine::Prefab Label(const char* name, float height) {
    // The height is captured by value because the builder runs at instantiation, after Label has
    // returned.
    return Engine::Prefab(name, [height](Engine::GameObject& go) {
        RectTransform* rt = RectTransform::Of(&go);
        // Both anchors are the same point, so sizeDelta is the label's actual size and not a
        // difference from its parent's.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->pivot = {0, 1};
        rt->sizeDelta = {200, height};
        go.AddComponent<Engine::UI::Text>()->fontSize = 32;
    });
}

// The texts and template names of `root`'s children, in order.
Lines Texts(RectTransform* root) {
    // Looks at direct children only, and each of them must carry a Text, since the pointer is used
    // unchecked.
    Lines out;
    for (Engine::Transform* c : root->transform()->children())
        out.push_back(c->gameObject()->GetComponent<Engine::UI::Text>()->text);
    return out;
}
Lines Names(RectTransform* root) {
    Lines out;
    for (Engine::Transform* c : root->transform()->children())
        out.push_back(c->gameObject()->name);
    return out;
}

class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::DeviceQuery::SetCurrent(std::make_unique<FixedQuery>(facts));
        world.RegisterScene("Empty", [](Engine::Scene&) {});
        world.LoadScene(0);
        root = RectTransform::Create("Content");
        root->SetAnchors({0, 0}, {0, 0});
        root->sizeDelta = {900, 2000};
    }
    void TearDown() override { Engine::DeviceQuery::SetCurrent(nullptr); }

    // A panel of type P made the way a prefab makes it: fields set, then woken.
    template <class P>
    P* Make(bool withTemplates = true) {
        // Stays null until Instantiate runs the builder, which fills it in. The builder's
        // reference captures hold because the prefab is used only within this call.
        P* panel = nullptr;
        const Engine::Prefab prefab("Panel", [&](Engine::GameObject& go) {
            panel = go.AddComponent<P>();
            panel->contentRoot = root;
            if (withTemplates) {
                panel->headerTemplate = Label("Header", 80);
                panel->contentTemplate = Label("Item", 40);
            }
        });
        Engine::Instantiate(prefab);
        return panel;
    }

    // The query holds its own copy of these facts, so a change here reaches a panel only after
    // SetCurrent is called again.
    DeviceFacts facts = Phone();
    Engine::World world;
    RectTransform* root = nullptr;
};

TEST_F(SystemInfoTest, ThirteenLinesInOrderWithTheHeadingsFirstAndSixthBuiltOnce) {
    SystemInfo* panel = Make<SystemInfo>();
    EXPECT_EQ(Texts(root), kPhonePanel);
    Lines names = Names(root);
    // The template names tell headings from items, which the texts alone can't prove. The text
    // comparison above has already fixed the number of lines at thirteen.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], i == 0 || i == 5 ? "Header" : "Item") << "line " << i + 1;
    EXPECT_EQ(panel->lines().size(), 13u);
    // Never refreshed by itself: new facts and frames change nothing.
    Engine::DeviceQuery::SetCurrent(std::make_unique<FixedQuery>(DeviceFacts{}));
    world.StepSeconds(1);
    EXPECT_EQ(Texts(root), kPhonePanel);
}

TEST_F(SystemInfoTest, ASecondRefreshAppendsASecondFullSet) {
    SystemInfo* panel = Make<SystemInfo>();
    panel->RefreshData();
    Lines twice = kPhonePanel;
    twice.insert(twice.end(), kPhonePanel.begin(), kPhonePanel.end());
    EXPECT_EQ(Texts(root), twice);
    // The second set starts at index 13, so its headings fall at 13 + 0 and 13 + 5.
    EXPECT_EQ(Names(root)[13], "Header");
    EXPECT_EQ(Names(root)[18], "Header");
}

TEST_F(SystemInfoTest, EmptyValuesStillGetTheirLine) {
    facts = DeviceFacts{};
    facts.graphics = Engine::GraphicsInfo{};
    // The name and version are cleared by hand so that the expected lines don't depend on what a
    // default GraphicsInfo holds.
    facts.graphics.deviceName.clear();
    facts.graphics.deviceVersion.clear();
    Engine::DeviceQuery::SetCurrent(std::make_unique<FixedQuery>(facts));
    Make<SystemInfo>();
    EXPECT_EQ(Texts(root),
              (Lines{"Device", "Model : ", "Name : ", "Type : Unknown", "ID : ", "Graphics",
                     "Name : ", "Type : Null", "Vendor : ", "Version : ", "Memory : 0",
                     "Multithreaded : False", "Shader Level : 0"}));
}

TEST_F(SystemInfoTest, MissingTemplatesOrRootWarnOncePerLineAndBuildNothing) {
    Engine::LogCapture log;
    Make<SystemInfo>(false);
    EXPECT_TRUE(root->transform()->children().empty());
    // One warning is expected for each line that can't be built, headings and items alike, not one
    // for each missing template.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), SystemInfo::kLineCount);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no headerTemplate; line 'Device'"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no contentTemplate; line 'Vendor : ARM'"));

    // A template without a label is skipped too, and leaves no object behind.
    log.Clear();
    SystemInfo* panel = Make<SystemInfo>();
    const std::size_t before = root->transform()->children().size();
    // The panel is already built, so swapping the template affects only the AddHeader call below,
    // and the child count shows whether a half-made object stayed behind.
    panel->headerTemplate = Engine::Prefab("Bare", [](Engine::GameObject&) {});
    panel->AddHeader("Extra");
    EXPECT_EQ(root->transform()->children().size(), before);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'Bare' has no text label"));
}

TEST_F(SystemInfoTest, TheSystemListShowsTheRestOfTheDevice) {
    Make<PlatformInfo>();
    // Several values are derived: 416.4 dpi loses its fraction, and 4800 seconds are 80 minutes,
    // shown as 1 h 20 min.
    EXPECT_EQ(Texts(root),
              (Lines{"System", "Operating System : Android 14", "Processor : Tensor G2",
                     "Processor Count : 8", "Memory : 7680 MB",
                     "Graphics Memory Source : GL_NVX_gpu_memory_info", "Screen : 1080 x 2400 px",
                     "Density : 416 dpi", "Safe Area : 1080 x 2241 px at (0, 63)",
                     "Audio Device : Speaker (aaudio, 48000 Hz, 2 channels)",
                     "Battery : On battery, 55 %, 1 h 20 min left", "Application", "Version : 1.4",
                     "Data Folder : /data/user/0/brisk"}));
}

TEST(PlatformInfoText, BatteryAsThePlatformReportsIt) {
    using Engine::PowerState;
    // A negative percentage or time means it isn't known, and its part is left out. Unknown hides
    // both even when they are given. Minutes are cut, not rounded, so 299 seconds give 4; from an
    // hour on they take two digits, so 3600 seconds give "1 h 00 min".
    struct Case {
        PowerState state;
        int percent, seconds;
        const char* text;
    } cases[] = {
        {PowerState::Unknown, 40, 600, "Not reported"},
        {PowerState::NoBattery, -1, -1, "No battery"},
        {PowerState::Charging, 80, -1, "Charging, 80 %"},
        {PowerState::Charged, 100, -1, "Charged, 100 %"},
        {PowerState::OnBattery, -1, 299, "On battery, 4 min left"},
        {PowerState::OnBattery, 9, 3600, "On battery, 9 %, 1 h 00 min left"},
        {PowerState::OnBattery, -1, -1, "On battery"},
    };
    for (const Case& c : cases) {
        DeviceFacts f;
        f.powerState = c.state;
        f.batteryPercent = c.percent;
        f.batterySecondsLeft = c.seconds;
        EXPECT_EQ(PlatformInfo::BatteryText(f), c.text);
    }
}

TEST_F(SystemInfoTest, LinesSpanTheRootAndGrowWithTheirWrappedText) {
    // Row counts depend on real glyph widths, so without the font there is nothing to measure.
    if (!Engine::Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
    // Two long words with one space between them give the text a place to wrap in a narrow root.
    facts.graphics.deviceVersion = std::string(60, 'x') + " " + std::string(60, 'y');
    Engine::DeviceQuery::SetCurrent(std::make_unique<FixedQuery>(facts));
    SystemInfo* panel = Make<SystemInfo>();
    // The lines were built at a root width of 900; narrowing it afterwards makes the next step
    // refit them.
    root->sizeDelta.x = 700;
    world.Step();
    for (const auto& line : panel->lines())
        EXPECT_FLOAT_EQ(RectTransform::Of(line->gameObject())->sizeDelta.x, 700);
    const float model = RectTransform::Of(panel->lines()[1]->gameObject())->sizeDelta.y;
    const float version = RectTransform::Of(panel->lines()[9]->gameObject())->sizeDelta.y;
    EXPECT_FLOAT_EQ(model, 40);  // one row fits the template's height
    // At least two rows are expected. The factor 0.9 lowers the bound from 80 to 72, as a wrapped
    // row need not be exactly as high as the template.
    EXPECT_GT(version, 2 * 40 * 0.9f);
    // A wider root refits: the version needs fewer rows.
    root->sizeDelta.x = 3000;
    world.Step();
    EXPECT_LT(RectTransform::Of(panel->lines()[9]->gameObject())->sizeDelta.y, version);
}

// In the console: the device panel's thirteen lines come first in the module's column, the
// system list after them, whatever order the two panels wake in.
class SystemInfoModuleTest : public ConsoleFixture {
protected:
    // The query is installed in this hook and not in the test body because the panels read the
    // facts once, when they wake.
    void BeforeConsole() override {
        Engine::DeviceQuery::SetCurrent(std::make_unique<FixedQuery>(Phone()));
    }
    // This override replaces the base TearDown, so it has to call it for the console fixture's own
    // cleanup to run.
    void TearDown() override {
        Engine::DeviceQuery::SetCurrent(nullptr);
        ConsoleFixture::TearDown();
    }
};

TEST_F(SystemInfoModuleTest, TheModuleShowsThePanelThenTheSystemListInOneColumn) {
    auto* module = Module<SystemInfoModule>();
    ASSERT_TRUE(module->systemInfo && module->platformInfo);
    Lines column = Texts(module->systemInfo->contentRoot);
    // Stops the test on a wrong size, because the next lines take the first thirteen entries and
    // then index 13.
    ASSERT_EQ(column.size(), 13u + module->platformInfo->lines().size());
    EXPECT_EQ(Lines(column.begin(), column.begin() + 13), kPhonePanel);
    EXPECT_EQ(column[13], "System");
    // Compares the objects themselves: equal texts would not prove that both panels write into the
    // same column.
    EXPECT_EQ(module->platformInfo->contentRoot.get(), module->systemInfo->contentRoot.get());
}

}  // namespace
}  // namespace ConsoleTesting
