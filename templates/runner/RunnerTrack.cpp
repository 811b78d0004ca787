/*
 * Turns a track file into a playable level in two stages. FromJson checks the text field by field
 * and yields a plain RunnerTrack, noting each problem and carrying on with defaults; Build then
 * creates the objects from that data and does no checking of its own. FromFile and RegisterTracks
 * feed the first stage from disk. Build ends by placing the "Runner" prefab, so
 * RunnerPrefabs::Register has to come before it.
 */
#include "templates/runner/RunnerTrack.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Application.h"
#include "engine/ContentReader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "templates/common/TemplateLevelFiles.h"
#include "templates/runner/CharacterPlayer.h"
#include "templates/runner/RunnerLevel.h"
#include "templates/runner/RunnerObstacle.h"
#include "templates/runner/RunnerPrefabs.h"

namespace Brisk {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using nlohmann::json;

namespace {

constexpr const char* kFolder = "templates/runner";

// Holds references to the caller's file name and problem list, so it must not outlive the FromJson
// call that makes it.
struct Reader {
    const std::string& file;
    std::vector<std::string>& problems;

    void Problem(const std::string& field, const std::string& what) {
        problems.push_back(file + ": " + field + ": " + what);
    }
    // A number within [lo, hi] at `key` of `obj`; keeps `value` otherwise.
    void Number(const json& obj, const char* key, const std::string& field, float lo, float hi,
                float& value) {
        auto it = obj.find(key);
        // A missing key is no problem: every key is optional and the default stays without a
        // message.
        if (it == obj.end()) return;
        if (!it->is_number()) return Problem(field, "is not a number; keeping " + Text(value));
        const float v = it->get<float>();
        // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
        // too. With "width": 50 the message ends in "50 is outside 4..40; keeping 10".
        if (!(v >= lo && v <= hi))
            return Problem(field, Text(v) + " is outside " + Text(lo) + ".." + Text(hi) +
                                      "; keeping " + Text(value));
        value = v;
    }
    static std::string Text(float v) {
        // A stream prints 40 as "40", where std::to_string would give "40.000000".
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

// A coloured cube whose local scale is its size. Without the collider flag it is only something to
// look at.
GameObject* Block(const char* name, Engine::Transform* parent, const Vector3& centre,
                  const Vector3& size, const Color& color, bool collider) {
    GameObject* go = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, name, parent);
    go->transform()->SetLocalPosition(centre);
    go->transform()->SetLocalScale(size);
    go->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::Material::Create(name, color));
    if (collider) go->AddComponent<Engine::BoxCollider>();
    return go;
}

}  // namespace

std::optional<RunnerTrack> RunnerTrack::FromJson(const std::string& text, const std::string& file,
                                                 std::vector<std::string>* problemsOut) {
    std::vector<std::string> local;
    // A caller that passes no list still gets the same checks; the messages go into a local list
    // and are dropped.
    std::vector<std::string>& problems = problemsOut ? *problemsOut : local;
    Reader r{file, problems};
    std::string why;
    std::optional<json> parsed = Engine::ContentReader::ParseJson(text, why);
    // The only failure that yields no track at all. Everything after this point falls back to a
    // default or skips one entry.
    if (!parsed || !parsed->is_object()) {
        r.Problem("(document)", parsed ? "is not a JSON object" : why);
        return std::nullopt;
    }
    const json& doc = *parsed;
    RunnerTrack t;
    // The level's name is the file name without its extension: "Hill.json" gives "Hill".
    t.name = std::filesystem::path(file).stem().string();
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "length" && it.key() != "width" && it.key() != "runner" &&
            it.key() != "checkpoints" && it.key() != "obstacles")
            r.Problem(it.key(), "unknown key, ignored");
    // Length and width are read before the lists, because the limits for checkpoints and obstacles
    // are worked out from them.
    r.Number(doc, "length", "length", 20.0f, 2000.0f, t.length);
    r.Number(doc, "width", "width", 4.0f, 40.0f, t.width);
    if (auto it = doc.find("runner"); it != doc.end()) {
        if (!it->is_object()) {
            r.Problem("runner", "is not an object; keeping the default tuning");
        } else {
            r.Number(*it, "speedMultiplicator", "runner.speedMultiplicator", 0.0f, 100.0f,
                     t.speedMultiplicator);
            r.Number(*it, "inputSensibility", "runner.inputSensibility", 0.0f, 1000.0f,
                     t.inputSensibility);
            r.Number(*it, "maxHorizontalValue", "runner.maxHorizontalValue", 0.0f, 100.0f,
                     t.maxHorizontalValue);
        }
    }
    const float half = t.width * 0.5f;
    if (auto it = doc.find("checkpoints"); it != doc.end()) {
        if (!it->is_array()) {
            r.Problem("checkpoints", "is not a list; no checkpoints");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                const std::string field = "checkpoints[" + std::to_string(i) + "]";
                // Both ends are excluded: on a track of 240, neither 0 nor 240 is accepted.
                if (!c.is_number() || !(c.get<float>() > 0 && c.get<float>() < t.length)) {
                    r.Problem(field, "is not a z within the track (0.." + Reader::Text(t.length) +
                                         "); skipped");
                    continue;
                }
                t.checkpoints.push_back(c.get<float>());
            }
        }
    }
    if (auto it = doc.find("obstacles"); it != doc.end()) {
        if (!it->is_array()) {
            r.Problem("obstacles", "is not a list; no obstacles");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& o = (*it)[i];
                const std::string field = "obstacles[" + std::to_string(i) + "]";
                // z is the one field an obstacle must have, since its default of 0 would put the
                // block on the start line.
                if (!o.is_object() || !o.contains("z")) {
                    r.Problem(field, "is not an object with a z; skipped");
                    continue;
                }
                Obstacle ob;
                const json& z = o.at("z");
                // Keeps the block's centre at least one unit from the start and arrival lines: 1
                // to 239 on a track of 240.
                if (!z.is_number() ||
                    !(z.get<float>() >= 1.0f && z.get<float>() <= t.length - 1.0f)) {
                    r.Problem(field + ".z", "is not a z within the track (1.." +
                                                Reader::Text(t.length - 1.0f) + "); skipped");
                    continue;
                }
                ob.z = z.get<float>();
                // Unlike a bad z, a bad x, width or depth does not drop the block; it keeps 0, 4
                // or 1.
                r.Number(o, "x", field + ".x", -half, half, ob.x);
                r.Number(o, "width", field + ".width", 0.2f, t.width, ob.width);
                r.Number(o, "depth", field + ".depth", 0.2f, 20.0f, ob.depth);
                // A block that leaves no way past on either side cannot be steered round.
                const float left = (ob.x - ob.width * 0.5f) + half;
                const float right = half - (ob.x + ob.width * 0.5f);
                // The wider of the two gaps decides. On a width of 10, a block 5 wide at x = -2.5
                // leaves 0 on the left and 5 on the right and stays; one 8 wide in the middle
                // leaves 1 on each side and is skipped. A block reaching beyond an edge gives a
                // negative gap there, which does no harm to the test.
                if (std::max(left, right) < 1.2f) {
                    r.Problem(field, "leaves no way past (at least 1.2 units beside it); skipped");
                    continue;
                }
                t.obstacles.push_back(ob);
            }
        }
    }
    // Files may list entries in any order. Sorting waits until here so that the indices in the
    // messages match the file, and it gives Build its obstacles in order of z.
    std::sort(t.checkpoints.begin(), t.checkpoints.end());
    std::sort(t.obstacles.begin(), t.obstacles.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.z < b.z; });
    return t;
}

std::optional<RunnerTrack> RunnerTrack::FromFile(const std::string& path,
                                                 std::vector<std::string>* problems) {
    std::optional<std::string> text = ReadTemplateLevelText(path, problems);
    if (!text) return std::nullopt;
    // Only the file name is passed on, without its folder, for use in the messages and as the
    // source of the track's name.
    return FromJson(*text, std::filesystem::path(path).filename().string(), problems);
}

std::vector<std::string> RunnerTrack::RegisterTracks(const std::string& folder) {
    // An empty folder stands for the default one among the content files.
    return RegisterTemplateLevels<RunnerTrack>(
        folder.empty() ? Engine::Application::ContentFile(kFolder) : folder);
}

// Changes nothing in the track itself, so one RunnerTrack can build its level any number of times.
// Positions are local to the root.
void RunnerTrack::Build(GameObject& root) const {
    Engine::Transform* t = root.transform();
    const float half = width * 0.5f;
    // Ground from behind the start to past the arrival, its top at y = 0.
    const float from = -20.0f, to = length + 40.0f;
    // The track is the ground the runner stands on; the grass beside it sits a little lower,
    // so the two surfaces never share a plane.
    Block("Ground", t, {0, -0.5f, (from + to) * 0.5f}, {width, 1.0f, to - from},
          Color(0.86f, 0.52f, 0.36f), true);
    // Its top is at -0.55 + 0.5 = -0.05, just under the ground's, and it reaches 20 units beyond
    // the track on both sides.
    Block("Grass", t, {0, -0.55f, (from + to) * 0.5f}, {width + 40.0f, 1.0f, to - from},
          Color(0.47f, 0.71f, 0.40f), false);
    // Centred a quarter unit outside the edge and half a unit thick, so the inner faces stand
    // exactly at the track's edges: at 5 and -5 for a width of 10.
    for (float side : {-1.0f, 1.0f})
        Block(side < 0 ? "WallLeft" : "WallRight", t,
              {side * (half + 0.25f), 0.4f, (from + to) * 0.5f}, {0.5f, 0.8f, to - from},
              Color(0.95f, 0.95f, 0.95f), true);

    for (float z : checkpoints) {
        Block("Checkpoint", t, {0, 0.03f, z}, {width, 0.04f, 0.6f}, Color(0.30f, 0.62f, 0.95f),
              false);
        // The trigger is taller than the line so the runner's capsule crosses it.
        GameObject* trigger = GameObject::Create("CheckpointTrigger", t);
        trigger->transform()->SetLocalPosition({0, 1.0f, z});
        auto* box = trigger->AddComponent<Engine::BoxCollider>();
        // This object has no cube and no scale, so the size goes on the collider. Centred at y =
        // 1, it reaches from the ground up to 2.
        box->SetSize({width, 2.0f, 0.6f});
        box->SetIsTrigger(true);
        trigger->SetLayer(Character::kCheckpointLayer);
    }

    // Added before the obstacles are made, because each one is entered in its list.
    auto* level = root.AddComponent<RunnerLevel>();
    level->arrivalZ = length;
    level->trackHalfWidth = half;
    for (const Obstacle& o : obstacles) {
        GameObject* block = Block("Obstacle", t, {o.x, 0.75f, o.z}, {o.width, 1.5f, o.depth},
                                  Color(0.86f, 0.22f, 0.25f), false);
        // Block was told to add no collider because it returns only the object, and this one must
        // be made a trigger for RunnerObstacle::OnTriggerEnter to be called.
        auto* box = block->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* ob = block->AddComponent<RunnerObstacle>();
        ob->halfWidth = o.width * 0.5f;
        ob->halfDepth = o.depth * 0.5f;
        level->obstacles.push_back(ob);
    }

    // The arrival: a gate over the line and a trigger across the track.
    for (float side : {-1.0f, 1.0f})
        Block("ArrivalPost", t, {side * (half + 0.25f), 2.0f, length}, {0.5f, 4.0f, 0.5f},
              Color(0.98f, 0.84f, 0.20f), false);
    // One unit wider than the track, so it ends flush with the outer sides of the posts: 5.5 from
    // the middle for a width of 10.
    Block("ArrivalBeam", t, {0, 4.0f, length}, {width + 1.0f, 0.5f, 0.5f},
          Color(0.98f, 0.84f, 0.20f), false);
    Block("ArrivalLine", t, {0, 0.03f, length}, {width, 0.04f, 1.0f}, Color(1, 1, 1), false);
    GameObject* arrival = GameObject::Create("Arrival", t);
    arrival->SetTag(Character::kArrivalTag);
    // Pushed half its depth beyond the line so that its near face lies exactly at the track's
    // length: it covers 240 to 241 on a track of 240.
    arrival->transform()->SetLocalPosition({0, 1.0f, length + 0.5f});
    auto* box = arrival->AddComponent<Engine::BoxCollider>();
    box->SetSize({width, 2.0f, 1.0f});
    box->SetIsTrigger(true);

    // The track's tuning replaces the values the prefab came with. If the prefab gives no runner,
    // the level is still built but its player is not set.
    GameObject* runner = Engine::Instantiate(Engine::Prefab::Find(RunnerPrefabs::kRunner), t);
    if (runner) {
        if (auto* player = runner->GetComponent<CharacterPlayer>()) {
            player->speedMultiplicator = speedMultiplicator;
            player->inputSensibility = inputSensibility;
            player->maxHorizontalValue = maxHorizontalValue;
            level->player = player;
        }
    }
}

}  // namespace Brisk
