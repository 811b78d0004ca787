// brisk-level-check: validates the authored levels and level catalogues and names the file and
// field of every problem (a missing prefab, an empty zone, a zone with no path into it, an
// unknown key ...). Exit status 0 when all is well, 1 otherwise.
//
//   brisk-level-check                 every file of content/levels
//   brisk-level-check DIR|FILE ...    those folders and files (a file whose name contains
//                                     "catalogue" is read as a catalogue, any other as a level)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/World.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"
#include "gameplay/prefabs/ThrowerPrefab.h"

int main(int argc, char** argv) {
    std::vector<std::string> targets(argv + 1, argv + argc);
    if (targets.empty()) targets.push_back(Engine::Application::ContentFile("levels"));

    // Every prefab the game registers, so levels and catalogues are checked against them.
    Engine::World world;
    RegisterGameplayPrefabs();

    std::vector<LevelLoader::Problem> problems;
    int files = 0;
    for (const std::string& target : targets) {
        std::vector<LevelLoader::Problem> found;
        std::error_code ec;
        if (std::filesystem::is_directory(target, ec)) {
            files += static_cast<int>(LevelLoader::LevelFiles(target).size() +
                                      LevelLoader::CatalogueFiles(target).size());
            found = LevelLoader::CheckFolder(target);
        } else {
            ++files;
            if (LevelLoader::IsCatalogueFile(target)) {
                // The levels beside it, so its entries can name them (their own problems are
                // not this file's).
                Engine::LogCapture quiet;
                LevelLoader::RegisterLevels(std::filesystem::path(target).parent_path().string());
                found = LevelLoader::CheckCatalogueFile(target);
            } else {
                found = LevelLoader::CheckLevelFile(target);
            }
        }
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const LevelLoader::Problem& p : problems) std::printf("%s\n", p.ToString().c_str());
    if (problems.empty()) {
        std::printf("%d files checked: all good\n", files);
        return 0;
    }
    std::printf("%d files checked: %zu problem%s\n", files, problems.size(),
                problems.size() == 1 ? "" : "s");
    return 1;
}
