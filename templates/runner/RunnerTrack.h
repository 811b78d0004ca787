#pragma once
// A runner level as authored in content/templates/runner/<Name>.json: a straight track along
// +Z from the start line (z = 0) to the arrival line, low walls at its sides, checkpoint
// lines, obstacle blocks to steer round, and the runner's tuning. Every key is optional:
//
//   {
//     "length": 240,            // z of the arrival line, units (20..2000)
//     "width": 10,              // track width, units (4..40)
//     "runner": { "speedMultiplicator": 2.4, "inputSensibility": 40, "maxHorizontalValue": 6 },
//     "checkpoints": [80, 160], // z of each checkpoint line, within the track
//     "obstacles": [ { "z": 40, "x": -2.5, "width": 5, "depth": 1 } ]
//   }
//
// A problem logs one warning naming the file and the field and keeps the default (a bad
// checkpoint or obstacle is skipped).
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Brisk {

struct RunnerTrack {
    struct Obstacle {
        float z = 0, x = 0;  // centre of the block on the track
        float width = 4.0f, depth = 1.0f;
    };
    std::string name = "RunnerTrack";
    float length = 240.0f;
    float width = 10.0f;
    // The runner's tuning: 2.4 x the speed factor 5 = 12 units/s forward; a swipe of 1/40 of
    // the screen in one frame steers at 1 unit/s, up to 6.
    float speedMultiplicator = 2.4f;
    float inputSensibility = 40.0f;
    float maxHorizontalValue = 6.0f;
    std::vector<float> checkpoints;
    std::vector<Obstacle> obstacles;

    // `file` names the source in the warnings. Null only when the text is no JSON object.
    static std::optional<RunnerTrack> FromJson(const std::string& text, const std::string& file,
                                               std::vector<std::string>* problems = nullptr);
    static std::optional<RunnerTrack> FromFile(const std::string& path,
                                               std::vector<std::string>* problems = nullptr);
    // Registers a prefab for every track file of the folder (content/templates/runner by
    // default), named after the file; returns their names in file-name order. Problems are
    // logged as warnings.
    static std::vector<std::string> RegisterTracks(const std::string& folder = "");

    // The level under `root`: ground, walls, checkpoints, obstacles, arrival and the runner.
    void Build(Engine::GameObject& root) const;
};

}  // namespace Brisk
