#include "console/OrvaConsoleTemplate.h"

#include <utility>

#include "console/Activator.h"
#include "console/AnalyticsTapInstaller.h"
#include "console/AnalyticsTapModule.h"
#include "console/ConsoleBootStrap.h"
#include "console/ConsoleWidgets.h"
#include "console/DebugPanelWindow.h"
#include "console/DebugWidgetTemplates.h"
#include "console/InputViewModule.h"
#include "console/LiveDebugModule.h"
#include "console/LogViewer.h"
#include "console/LogsModule.h"
#include "console/ModuleLink.h"
#include "console/OrvaConsole.h"
#include "console/PerformanceModule.h"
#include "console/PerformanceOverlay.h"
#include "console/SafeAreaFitter.h"
#include "console/SystemInfoModule.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FlowLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace OrvaGames::OrvaConsole {

namespace {

using Engine::TextAlignment;
using Engine::Vector2;
using Engine::UI::RectTransform;
using S = ConsoleWidgets::Style;
using W = ConsoleWidgets;

constexpr float kHeader = 130;
constexpr float kFooter = 64;

void BuildLink(Engine::GameObject& go) {
    RectTransform* rt = RectTransform::Of(&go);
    rt->sizeDelta = {372, 110};
    auto* toggle = go.AddComponent<Engine::UI::Toggle>();
    toggle->targetGraphic = W::Fill(rt, S::button, true);
    RectTransform* mark = W::Rect(rt, "Selected", {0, 0}, {0, 1}, {0, 0}, {12, 0});
    toggle->graphic = W::Fill(mark, S::accent);
    auto* link = go.AddComponent<ModuleLink>();
    link->toggle = toggle;
    link->title = W::Label(W::Rect(rt, "Title", {0, 0}, {1, 1}, {36, 0}, {-12, 0}), "", S::textSize,
                           TextAlignment::MiddleLeft);
}

// A module of type M on its own full-size object `objectName` under `content`, named `name` in
// the menu, shown in the console on its own object and in game under `inGame`.
template <class M>
std::pair<RectTransform*, M*> NewModule(RectTransform* content, RectTransform* inGame,
                                        const char* objectName, const char* name) {
    RectTransform* rt = W::Rect(content, objectName, {0, 0}, {1, 1});
    auto* module = rt->gameObject()->AddComponent<M>();
    module->moduleName = name;
    module->inGameRoot = inGame;
    module->inConsoleRoot = rt;
    return {rt, module};
}

// A column that scrolls over all of `rt`, `inset` units in from its sides: its "Content"
// grows with what is added to it, `spacing` units apart.
struct Column {
    RectTransform* list;
    Engine::UI::FlowLayoutGroup* flow;
};
Column ScrollColumn(RectTransform* rt, float inset, float spacing) {
    RectTransform* view = W::Rect(rt, "Scroll View", {0, 0}, {1, 1}, {inset, 0}, {-inset, -8});
    auto* scroll = view->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    RectTransform* list = RectTransform::Create("Content", view);
    list->SetAnchors({0, 1}, {1, 1});
    list->pivot = {0.5f, 1};
    list->sizeDelta = {0, 0};
    auto* flow = list->gameObject()->AddComponent<Engine::UI::FlowLayoutGroup>();
    flow->spacing = {0, spacing};
    flow->fitHeight = true;
    scroll->content = list;
    // Catches drags between the lines, so the column scrolls from anywhere.
    W::Fill(view, {0, 0, 0, 0.01f}, true)->raycastTarget = true;
    return {list, flow};
}

LiveDebugModule* BuildLiveDebug(RectTransform* content, RectTransform* inGame) {
    // Pinned, the panel docks over the lower part of the screen: the game stays in view above
    // it and takes taps there (the creative tools' object picker picks with them).
    RectTransform* dock = W::Rect(inGame, "Debug Dock", {0, 0}, {1, 0.45f});
    auto [rt, module] = NewModule<LiveDebugModule>(content, dock, "LiveDebug", "Debug");
    module->inConsoleRoot = content;
    RectTransform* list = ScrollColumn(rt, 16, 16).list;
    auto* panel = rt->gameObject()->AddComponent<DebugPanelWindow>();
    panel->debuggableItemBaseGUI = DebugWidgetTemplates::All();
    panel->debuggableGroupGUI = DebugWidgetTemplates::GroupBox();
    panel->contentRoot = list;
    return module;
}

LogsModule* BuildLogs(RectTransform* content, RectTransform* inGame) {
    auto [rt, module] = NewModule<LogsModule>(content, inGame, "Logs Module", "Logs");
    RectTransform* viewerRt = W::Rect(rt, "Log Viewer", {0, 0}, {1, 1});
    auto* viewer = viewerRt->gameObject()->AddComponent<LogViewer>();
    // First child: the window. Its full layout has the toolbar (filters, text filter, Clear)
    // above the rows; its compact layout over the game a title bar with its own buttons.
    RectTransform* window = W::Rect(viewerRt, "Log Window", {0, 0}, {1, 1}, {16, 0}, {-16, -8});
    viewer->logWindow = window;
    RectTransform* toolbar =
        W::Rect(window, "Toolbar", {0, 1}, {1, 1}, {0, -viewer->toolbarHeight}, {0, 0});
    viewer->toolbar = toolbar;
    RectTransform* bar = W::Rect(toolbar, "Filters", {0, 1}, {1, 1}, {0, -100}, {0, 0});
    struct Filter {
        const char* name;
        float x0, x1;
        Engine::Ref<Engine::UI::Toggle>* field;
        bool on;
    };
    Filter filters[] = {{"Log", 0.0f, 0.19f, &viewer->showLogs, true},
                        {"Warn", 0.19f, 0.43f, &viewer->showWarnings, true},
                        {"Error", 0.43f, 0.67f, &viewer->showErrors, true},
                        {"Collapse", 0.67f, 1.0f, &viewer->collapse, false}};
    for (Filter& f : filters) {
        auto* t =
            W::CheckBox(W::Rect(bar, f.name, {f.x0, 0}, {f.x1, 1}, {4, 10}, {-4, -10}), f.name);
        t->SetIsOnWithoutNotify(f.on);
        *f.field = t;
    }
    RectTransform* search = W::Rect(toolbar, "Search", {0, 1}, {1, 1}, {0, -200}, {-190, -110});
    viewer->filterField = W::Field(search, Engine::UI::ContentType::Standard);
    W::Label(W::Rect(search, "Placeholder", {0, 0}, {1, 1}, {16, 0}, {0, 0}), "Filter text",
             S::smallSize, TextAlignment::MiddleLeft, S::quiet);
    viewer->filterField->placeholder =
        search->transform()->Find("Placeholder")->gameObject()->GetComponent<Engine::UI::Text>();
    viewer->clearButton =
        W::Button(W::Rect(toolbar, "Clear", {1, 1}, {1, 1}, {-180, -200}, {0, -110}), "Clear");

    // The compact title bar; its label clears the summoning button in the top-left corner.
    RectTransform* title =
        W::Rect(window, "Title Bar", {0, 1}, {1, 1}, {0, -viewer->compactBarHeight}, {0, 0});
    W::Fill(title, S::bar);
    W::Label(W::Rect(title, "Title", {0, 0}, {1, 1}, {116, 0}, {-300, 0}), "Log", S::textSize,
             TextAlignment::MiddleLeft, S::quiet);
    module->resizeButton =
        W::Button(W::Rect(title, "Resize", {1, 0}, {1, 1}, {-284, 10}, {-152, -10}), "Size");
    module->closeButton =
        W::Button(W::Rect(title, "Close", {1, 0}, {1, 1}, {-136, 10}, {-16, -10}), "X");
    module->closeButton->onClick.Add(module, &LogsModule::CloseInGameWindow);
    module->resizeButton->onClick.Add(module, &LogsModule::ResizeInGameWindow);
    viewer->compactBar = title;
    title->gameObject()->SetActive(false);

    // Rows of a fixed height from the top: as many show as the window has room for.
    RectTransform* list =
        W::Rect(window, "Rows", {0, 0}, {1, 1}, {0, 0}, {0, -viewer->toolbarHeight});
    W::Fill(list, {0, 0, 0, 0.6f});
    viewer->rowsRoot = list;
    constexpr int kRows = 30;
    for (int i = 0; i < kRows; ++i) {
        const float top = -viewer->rowHeight * static_cast<float>(i);
        auto* row = W::Label(
            W::Rect(list, "Row", {0, 1}, {1, 1}, {12, top - viewer->rowHeight}, {-12, top}), "",
            S::smallSize * 0.9f, TextAlignment::MiddleLeft);
        row->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
        viewer->rows.emplace_back(row);
    }
    // The badge, over the game's top-right corner while the console is closed.
    RectTransform* popup = RectTransform::Create("Popup", viewerRt);
    popup->PlaceAt({1, 1}, {-24, -24}, {170, 90});
    popup->pivot = {1, 1};
    viewer->popupText = W::Button(popup, "! 0", S::error, S::textSize)
                            ->transform()
                            ->Find("Caption")
                            ->gameObject()
                            ->GetComponent<Engine::UI::Text>();
    viewer->popup = popup;
    popup->gameObject()->SetActive(false);
    module->logViewer = viewer;
    return module;
}

PerformanceModule* BuildPerformance(RectTransform* content, RectTransform* inGame) {
    auto [rt, module] =
        NewModule<PerformanceModule>(content, inGame, "Performance Module", "Performance");
    RectTransform* overlayRt = W::Rect(rt, "Performance Overlay", {0, 0}, {1, 1});
    auto* overlay = overlayRt->gameObject()->AddComponent<PerformanceOverlay>();
    // A compact card at the top, letting pointers through to the game.
    RectTransform* card = W::Rect(overlayRt, "Card", {0, 1}, {1, 1}, {150, -330}, {-16, -16});
    // Dark enough that its figures read over a bright sky and the top HUD.
    W::Fill(card, {0, 0, 0, 0.78f});
    overlay->fpsText = W::Label(W::Rect(card, "FPS", {0, 1}, {0.35f, 1}, {16, -70}, {0, -8}), "",
                                S::textSize, TextAlignment::MiddleLeft, S::text);
    overlay->frameText = W::Label(W::Rect(card, "Frame", {0.35f, 1}, {1, 1}, {0, -70}, {-16, -8}),
                                  "", S::smallSize, TextAlignment::MiddleRight, S::quiet);
    overlay->memoryText = W::Label(W::Rect(card, "Memory", {0, 0}, {0.5f, 0}, {16, 8}, {0, 60}), "",
                                   S::smallSize, TextAlignment::MiddleLeft, S::quiet);
    RectTransform* audioCell = W::Rect(card, "Audio", {0.5f, 0}, {1, 0}, {0, 8}, {-16, 60});
    overlay->audioText =
        W::Label(audioCell, "", S::smallSize, TextAlignment::MiddleRight, S::quiet);
    // The output level under the text, growing from the left of the cell.
    RectTransform* meter = W::Rect(audioCell, "Level", {0, 0}, {0, 0}, {0, 0}, {0, 4});
    W::Fill(meter, S::accent);
    overlay->audioBar = meter;
    RectTransform* graph = W::Rect(card, "Graph", {0, 0}, {1, 1}, {16, 70}, {-16, -78});
    W::Fill(graph, {1, 1, 1, 0.06f});
    constexpr int kBars = 60;
    for (int i = 0; i < kBars; ++i) {
        const float x0 = static_cast<float>(i) / kBars, x1 = static_cast<float>(i + 1) / kBars;
        RectTransform* bar = W::Rect(graph, "Bar", {x0, 0}, {x1, 0}, {1, 0}, {-1, 0});
        overlay->bars.emplace_back(W::Fill(bar, S::accent));
    }
    RectTransform* line = W::Rect(graph, "P99", {0, 0.5f}, {1, 0.5f}, {0, -2}, {0, 2});
    W::Fill(line, S::error);
    overlay->p99Line = line;
    module->overlay = overlay;
    return module;
}

// A label template for the information panels: a line of `size` text, at least `height` high.
Engine::Prefab InfoLine(const char* name, float size, float height, TextAlignment alignment,
                        Engine::Color color) {
    return Engine::Prefab(name, [=](Engine::GameObject& go) {
        RectTransform* rt = RectTransform::Of(&go);
        rt->SetAnchors({0, 1}, {0, 1});
        rt->pivot = {0, 1};
        rt->sizeDelta = {600, height};
        W::Label(rt, "", size, alignment, color);
    });
}

SystemInfoModule* BuildSystemInfo(RectTransform* content, RectTransform* inGame) {
    auto [rt, module] =
        NewModule<SystemInfoModule>(content, inGame, "System Info Module", "System Info");
    // One scrolling column: the device and graphics panel, then the system and application.
    auto [list, flow] = ScrollColumn(rt, 32, 4);
    flow->padding.bottom = 24;
    const Engine::Prefab header =
        InfoLine("Info Header", S::textSize, 84, TextAlignment::LowerLeft, S::accent);
    const Engine::Prefab item =
        InfoLine("Info Line", S::smallSize, 44, TextAlignment::UpperLeft, S::text);
    // The device panel first: its lines come first in the column.
    auto* info = rt->gameObject()->AddComponent<SystemInfo>();
    auto* platform = rt->gameObject()->AddComponent<PlatformInfo>();
    for (SystemInfoList* l :
         {static_cast<SystemInfoList*>(info), static_cast<SystemInfoList*>(platform)}) {
        l->contentRoot = list;
        l->headerTemplate = header;
        l->contentTemplate = item;
    }
    module->systemInfo = info;
    module->platformInfo = platform;
    return module;
}

AnalyticsTapModule* BuildAnalytics(RectTransform* content, RectTransform* inGame) {
    auto [rt, module] =
        NewModule<AnalyticsTapModule>(content, inGame, "Analytics Module", "Analytics");
    module->summary = W::Label(W::Rect(rt, "Summary", {0, 1}, {1, 1}, {24, -90}, {-24, -8}), "",
                               S::textSize, TextAlignment::MiddleLeft, S::quiet);
    RectTransform* list = W::Rect(rt, "Rows", {0, 0}, {1, 1}, {16, 0}, {-16, -100});
    W::Fill(list, {0, 0, 0, 0.25f});
    constexpr int kRows = 30;
    for (int i = 0; i < kRows; ++i) {
        const float y1 = 1.0f - static_cast<float>(i) / kRows;
        const float y0 = 1.0f - static_cast<float>(i + 1) / kRows;
        auto* row = W::Label(W::Rect(list, "Row", {0, y0}, {1, y1}, {12, 0}, {-12, 0}), "",
                             S::smallSize * 0.9f, TextAlignment::MiddleLeft);
        row->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
        module->rows.emplace_back(row);
    }
    return module;
}

InputViewModule* BuildInputView(RectTransform* content, RectTransform* inGame) {
    auto [rt, module] = NewModule<InputViewModule>(content, inGame, "Input View Module", "Input");
    module->inConsoleRoot = content;
    // A strip at the bottom that lets every touch through to what lies under it.
    RectTransform* list = W::Rect(rt, "Rows", {0, 0}, {1, 0.3f}, {16, 16}, {-16, 0});
    W::Fill(list, {0, 0, 0, 0.5f});
    constexpr int kRows = 10;
    for (int i = 0; i < kRows; ++i) {
        const float y1 = 1.0f - static_cast<float>(i) / kRows;
        const float y0 = 1.0f - static_cast<float>(i + 1) / kRows;
        auto* row = W::Label(W::Rect(list, "Row", {0, y0}, {1, y1}, {12, 0}, {-12, 0}), "",
                             S::smallSize, TextAlignment::MiddleLeft);
        row->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
        module->rows.emplace_back(row);
    }
    module->hint = W::Label(W::Rect(rt, "Hint", {0, 0.3f}, {1, 0.3f}, {24, 0}, {-24, 70}),
                            "New touches, and what took each (pin to watch the game)", S::smallSize,
                            TextAlignment::MiddleLeft, S::quiet);
    return module;
}

void BuildConsole(Engine::GameObject& go) {
    auto* canvas = go.AddComponent<Engine::UI::Canvas>();
    canvas->sortingOrder = OrvaConsoleTemplate::kSortingOrder;
    RectTransform* root = RectTransform::Of(&go);
    auto* console = go.AddComponent<OrvaConsole>();

    RectTransform* layout = W::Rect(root, "Layout", {0, 0}, {1, 1});
    layout->gameObject()->AddComponent<SafeAreaFitter>();
    RectTransform* inGame = W::Rect(layout, "In Game", {0, 0}, {1, 1});

    RectTransform* body = W::Rect(layout, "Console", {0, 0}, {1, 1});
    W::Fill(body, S::background, true);
    console->consoleRoot = body;

    RectTransform* menu = W::Rect(body, "Menu", {0, 0}, {0, 1}, {-400, 0}, {0, 0});
    W::Fill(menu, S::bar, true);
    W::Label(W::Rect(menu, "Title", {0, 1}, {1, 1}, {124, -kHeader}, {0, 0}), "Modules",
             S::textSize, TextAlignment::MiddleLeft, S::quiet);
    RectTransform* links = W::Rect(menu, "Links", {0, 0}, {1, 1}, {14, 0}, {-14, -kHeader});
    auto* flow = links->gameObject()->AddComponent<Engine::UI::FlowLayoutGroup>();
    flow->spacing = {0, 12};
    console->moduleLinksRoot = links;
    console->moduleLinksToggleGroup = menu->gameObject()->AddComponent<Engine::UI::ToggleGroup>();
    console->moduleLinksTemplate = Engine::Prefab::Find(OrvaConsoleTemplate::kLinkPrefabName);

    RectTransform* header = W::Rect(body, "Header", {0, 1}, {1, 1}, {0, -kHeader}, {0, 0});
    W::Fill(header, S::bar, true);
    auto* menuButton =
        W::Button(W::Rect(header, "Menu Button", {0, 0}, {0, 1}, {116, 16}, {236, -16}), "=");
    menuButton->onClick.Add(console, &OrvaConsole::ToggleMenu);
    console->moduleHeader =
        W::Label(W::Rect(header, "Module Name", {0, 0}, {1, 1}, {260, 0}, {-400, 0}), "",
                 S::textSize * 1.2f, TextAlignment::MiddleLeft);
    console->modulePinToggle =
        W::CheckBox(W::Rect(header, "Pin", {1, 0}, {1, 1}, {-380, 0}, {-160, 0}), "Pin");
    auto* close = W::Button(W::Rect(header, "Close", {1, 0}, {1, 1}, {-136, 16}, {-16, -16}), "X");
    close->onClick.Add(console, &OrvaConsole::ToggleConsole);

    RectTransform* content =
        W::Rect(body, "Content", {0, 0}, {1, 1}, {0, kFooter}, {0, -kHeader - 8});
    console->modules.emplace_back(BuildLiveDebug(content, inGame));
    LogsModule* logs = BuildLogs(content, inGame);
    console->modules.emplace_back(logs);
    console->modules.emplace_back(BuildPerformance(content, inGame));
    console->modules.emplace_back(BuildSystemInfo(content, inGame));
    console->modules.emplace_back(BuildAnalytics(content, inGame));
    console->modules.emplace_back(BuildInputView(content, inGame));
    go.AddComponent<AnalyticsTapInstaller>();

    RectTransform* footer = W::Rect(body, "Footer", {0, 0}, {1, 0}, {0, 0}, {0, kFooter});
    W::Fill(footer, S::bar);
    console->versionFooter = W::Label(W::Rect(footer, "Version", {0, 0}, {1, 1}, {0, 0}, {-24, 0}),
                                      "", S::smallSize, TextAlignment::MiddleRight, S::quiet);

    // The summoning button: last, so it is drawn over the body and takes its taps first.
    RectTransform* activatorRt = RectTransform::Create("Activator", layout);
    activatorRt->PlaceAt({0, 1}, {0, 0}, {100, 100});
    activatorRt->pivot = {0, 1};
    auto* image = W::Fill(activatorRt, {1, 1, 1, 0.18f}, true);
    (void)image;
    auto* button = activatorRt->gameObject()->AddComponent<Engine::UI::Button>();
    auto* activator = activatorRt->gameObject()->AddComponent<Activator>();
    activator->button = button;
    activator->OnActivated.Add(console, &OrvaConsole::ToggleConsole);
}

}  // namespace

void OrvaConsoleTemplate::Register() {
    if (!Engine::Prefab::Exists(kLinkPrefabName))
        Engine::Prefab::Register(kLinkPrefabName, BuildLink);
    if (!Engine::Prefab::Exists(kPrefabName)) Engine::Prefab::Register(kPrefabName, BuildConsole);
    ConsoleBootStrap::MarkConsoleTemplate(kPrefabName);
}

}  // namespace OrvaGames::OrvaConsole
