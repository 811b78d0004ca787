/*
 * Collects the registration tables that static registrars add before main, and later turns them
 * into console records. AddTable only stores a table. LoadDebuggableData groups the tables by the
 * module found in their file path, sorts each group, runs each table's describe function and
 * passes the collected items to DebugConsole. Sorting replaces the unspecified order in which
 * registrars of different source files run.
 */
#include "framework/DebuggableReflectionCore.h"

#include <algorithm>
#include <array>

namespace OrvaGames::OrvaConsole {

namespace {

// The layers bottom up; the engine's own module is never scanned (it marks nothing of the
// game's and knows nothing of it).
constexpr std::array<std::string_view, 5> kLayers = {"framework", "gameplay", "ui", "templates",
                                                     "console"};
constexpr std::string_view kExcluded = "engine";

// Built on first call, because a registrar in another source file may run before this file's own
// globals are initialised.
std::vector<ReflectionCore::TypeTable>& Tables() {
    static std::vector<ReflectionCore::TypeTable> tables;
    return tables;
}

// Position in kLayers ("ui" gives 2); an unknown name gives 5, which sorts it last and tells
// ModuleOf that the folder is no layer.
int Rank(std::string_view module) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == module) return static_cast<int>(i);
    return static_cast<int>(kLayers.size());
}

}  // namespace

void ReflectionCore::AddTable(const TypeTable& table) { Tables().push_back(table); }

std::string ReflectionCore::ModuleOf(std::string_view file) {
    // The innermost folder of the path that names a layer ("tests/console/X.cpp": console).
    std::string_view folders = file.substr(
        0, file.find_last_of('/') == std::string_view::npos ? 0 : file.find_last_of('/'));
    // Walks outwards: "gameplay/enemies/A.cpp" tries "enemies", then "gameplay". A path without a
    // slash skips the loop.
    while (!folders.empty()) {
        const auto slash = folders.find_last_of('/');
        const std::string_view name =
            slash == std::string_view::npos ? folders : folders.substr(slash + 1);
        // The excluded name ends the walk too, so "framework/engine/X.cpp" is not counted as
        // framework.
        if (name == kExcluded || Rank(name) < static_cast<int>(kLayers.size()))
            return std::string(name);
        if (slash == std::string_view::npos) break;
        folders = folders.substr(0, slash);
    }
    return "other";
}

const std::vector<std::string>& ReflectionCore::EligibleAssemblies() {
    // Computed once, so a module whose first table arrives after this call is never scanned.
    static const std::vector<std::string> modules = [] {
        std::vector<std::string> out;
        for (const TypeTable& t : Tables()) {
            std::string m = ModuleOf(t.file);
            if (m == kExcluded) continue;
            if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(std::move(m));
        }
        std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            const int ra = Rank(a), rb = Rank(b);
            return ra != rb ? ra < rb : a < b;
        });
        return out;
    }();
    return modules;
}

void ReflectionCore::AddDebuggableItem(const DebuggableAttribute& attribute,
                                       const PropertyMeta& meta) {
    if (attribute.Groups.empty()) {
        DebugConsole::RegisterDebugProperty("", meta);
        return;
    }
    for (const std::string& group : attribute.Groups)
        DebugConsole::RegisterDebugProperty(group, meta);
}

// Nothing here remembers an earlier call: a second one registers every record again.
void ReflectionCore::LoadDebuggableData() {
    for (const std::string& module : EligibleAssemblies()) {
        // These pointers go into the vector behind Tables(), so a describe function must not add a
        // table.
        std::vector<const TypeTable*> tables;
        for (const TypeTable& t : Tables())
            if (ModuleOf(t.file) == module) tables.push_back(&t);
        std::stable_sort(tables.begin(), tables.end(), [](const TypeTable* a, const TypeTable* b) {
            const int byFile = std::string_view(a->file).compare(b->file);
            return byFile != 0 ? byFile < 0 : a->line < b->line;
        });
        for (const TypeTable* t : tables) {
            DebuggableScan scan;
            t->describe(scan);
            // The kind is the only key, so stability is what keeps table order within a kind:
            // kinds 2, 0, 1, 0 become 0, 0, 1, 2.
            std::stable_sort(scan.items.begin(), scan.items.end(),
                             [](const DebuggableScan::Item& a, const DebuggableScan::Item& b) {
                                 return a.memberKind < b.memberKind;
                             });
            for (const DebuggableScan::Item& item : scan.items)
                AddDebuggableItem(item.attribute, item.meta);
        }
    }
}

}  // namespace OrvaGames::OrvaConsole
