#pragma once
// Creates the console once the first scene has loaded (and, in the same phase, the creative
// tools of CreativeDefaultDebugs::Init): the first loadable template that
// carries an OrvaConsole is instantiated, kept across scene loads. No template: no console,
// and the game runs as it would without one.
#include <string>

namespace OrvaGames::OrvaConsole {

class OrvaConsole;

struct ConsoleBootStrap {
    // Records that the prefab `name` carries an OrvaConsole.
    static void MarkConsoleTemplate(const std::string& name);
    // Call after the first scene has loaded. `open`: the console starts open. Returns the
    // console, or null when there is no template (or one already exists).
    static OrvaConsole* OnRuntimeMethodLoad(bool open = false);
};

}  // namespace OrvaGames::OrvaConsole
