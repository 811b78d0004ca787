/*
 * Turns a level's JSON text into checked numbers and then builds the level's objects from them.
 * FromFile reads the text and hands it to FromJson, which starts from the struct's defaults,
 * overwrites a field only with a value that passes its checks, and gives up only on text that is
 * not a JSON object. Build works from the stored fields alone and looks up the enemy and player
 * prefabs by name, so DemoPrefabs::Register has to run before it.
 */
#include "templates/demo/DemoLevelData.h"

#include <algorithm>
#include <cmath>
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
#include "templates/demo/CharacterSkinsSelection.h"
#include "templates/demo/DemoEnemy.h"
#include "templates/demo/DemoPrefabs.h"
#include "templates/demo/HumanoidePlayer.h"
#include "templates/demo/LevelDemo.h"

namespace Brisk::Demo {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using nlohmann::json;

namespace {

constexpr const char* kFolder = "templates/demo";

std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Holds references to the caller's file name and message list, so it must not outlive them.
struct Reader {
    const std::string& file;
    std::vector<std::string>& problems;
    // Returns false only for a value that is present and unusable; a missing key counts as success
    // and leaves the default in value.
    bool Number(const json& obj, const char* key, const std::string& field, float lo, float hi,
                float& value) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // The range is tested in the negated form so that NaN, which fails both comparisons, is
        // rejected too.
        if (!it->is_number() || !(it->get<float>() >= lo && it->get<float>() <= hi)) {
            problems.push_back(file + ": " + field + ": is not a number within " + Text(lo) + ".." +
                               Text(hi) + "; keeping " + Text(value));
            return false;
        }
        value = it->get<float>();
        return true;
    }
};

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

std::optional<DemoLevelData> DemoLevelData::FromJson(const std::string& text,
                                                     const std::string& file,
                                                     std::vector<std::string>* problemsOut) {
    std::vector<std::string> local;
    std::vector<std::string>& problems = problemsOut ? *problemsOut : local;
    Reader r{file, problems};
    std::string why;
    std::optional<json> parsed = Engine::ContentReader::ParseJson(text, why);
    if (!parsed || !parsed->is_object()) {
        problems.push_back(file + ": (document): " + (parsed ? "is not a JSON object" : why));
        return std::nullopt;
    }
    const json& doc = *parsed;
    DemoLevelData d;
    d.name = std::filesystem::path(file).stem().string();
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "width" && it.key() != "length" && it.key() != "finish" &&
            it.key() != "player" && it.key() != "skin" && it.key() != "enemies")
            problems.push_back(file + ": " + it.key() + ": unknown key, ignored");
    r.Number(doc, "width", "width", 4.0f, 80.0f, d.width);
    r.Number(doc, "length", "length", 10.0f, 500.0f, d.length);
    // The default finish is pulled inside a short ground before the key is read, which needs the
    // length first: with length 10 it drops from 60 to 8, so the value Number falls back on is
    // itself within 3..8.
    d.finish = std::min(d.finish, d.length - 2.0f);
    r.Number(doc, "finish", "finish", 3.0f, d.length - 2.0f, d.finish);
    if (auto it = doc.find("player"); it != doc.end() && it->is_object()) {
        r.Number(*it, "maxSpeed", "player.maxSpeed", 0.0f, 50.0f, d.maxSpeed);
        r.Number(*it, "rotationSpeed", "player.rotationSpeed", -1.0f, 100.0f, d.rotationSpeed);
        if (auto p = it->find("hasStickProportionalSpeed"); p != it->end()) {
            if (p->is_boolean())
                d.hasStickProportionalSpeed = p->get<bool>();
            else
                problems.push_back(file +
                                   ": player.hasStickProportionalSpeed: is not true or false");
        }
    } else if (it != doc.end()) {
        problems.push_back(file + ": player: is not an object; keeping the default tuning");
    }
    if (auto it = doc.find("skin"); it != doc.end() && it->is_object()) {
        // Both go through Number as floats and are then truncated, so 1.7 selects 1. The type's
        // upper bound follows kSkinTypes and is 3 for four types.
        float type = static_cast<float>(d.skinType), skin = static_cast<float>(d.skin);
        r.Number(*it, "type", "skin.type", 0.0f, static_cast<float>(DemoPrefabs::kSkinTypes - 1),
                 type);
        r.Number(*it, "skin", "skin.skin", 0.0f, 9.0f, skin);
        d.skinType = static_cast<int>(type);
        d.skin = static_cast<int>(skin);
    }
    // Uses the width already read: 16 gives 8, so an enemy's x must lie within -7.5..7.5.
    const float half = d.width * 0.5f;
    if (auto it = doc.find("enemies"); it != doc.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            const std::string field = "enemies[" + std::to_string(i) + "]";
            Enemy enemy;
            // The z is demanded here because Number treats a missing key as success, which would
            // leave the enemy at the default z of 10.
            if (!e.is_object() || !e.contains("z")) {
                problems.push_back(file + ": " + field + ": is not an object with a z; skipped");
                continue;
            }
            bool ok = r.Number(e, "z", field + ".z", 4.0f, d.finish - 2.0f, enemy.z);
            // Number comes before the && so that x is still checked, and reported, after a bad z.
            ok = r.Number(e, "x", field + ".x", -half + 0.5f, half - 0.5f, enemy.x) && ok;
            r.Number(e, "patrol", field + ".patrol", 0.0f, d.width, enemy.patrol);
            r.Number(e, "speed", field + ".speed", 0.0f, 10.0f, enemy.speed);
            // A bad z or x drops the enemy, while a bad patrol or speed just keeps its default. A
            // false ok means Number has added a message, so back() has an element to extend.
            if (!ok) {
                problems.back() += " (enemy skipped)";
                continue;
            }
            d.enemies.push_back(enemy);
        }
    } else if (it != doc.end()) {
        problems.push_back(file + ": enemies: is not a list; no enemies");
    }
    return d;
}

std::optional<DemoLevelData> DemoLevelData::FromFile(const std::string& path,
                                                     std::vector<std::string>* problems) {
    std::optional<std::string> text = ReadTemplateLevelText(path, problems);
    if (!text) return std::nullopt;
    return FromJson(*text, std::filesystem::path(path).filename().string(), problems);
}

std::vector<std::string> DemoLevelData::RegisterLevels(const std::string& folder) {
    return RegisterTemplateLevels<DemoLevelData>(
        folder.empty() ? Engine::Application::ContentFile(kFolder) : folder);
}

void DemoLevelData::Build(GameObject& root) const {
    Engine::Transform* t = root.transform();
    const float half = width * 0.5f;
    // The ground starts 5 units behind the player's start at z 0. With length 70 it is 75 long and
    // centred on z 32.5; a height of 1 about y -0.5 puts its top at y 0.
    const float from = -5.0f, to = length;
    Block("Ground", t, {0, -0.5f, (from + to) * 0.5f}, {width, 1.0f, to - from},
          Color(0.62f, 0.78f, 0.50f), true);
    // The side walls' inner faces meet the ground's edges: for width 16 their centres lie at x
    // -8.25 and 8.25, and they are 0.5 thick.
    for (float side : {-1.0f, 1.0f})
        Block(side < 0 ? "WallLeft" : "WallRight", t,
              {side * (half + 0.25f), 0.5f, (from + to) * 0.5f}, {0.5f, 1.0f, to - from},
              Color(0.90f, 0.90f, 0.92f), true);
    // One unit wider than the ground, to cover the ends of both side walls and close the corners.
    Block("WallBack", t, {0, 0.5f, from - 0.25f}, {width + 1.0f, 1.0f, 0.5f},
          Color(0.90f, 0.90f, 0.92f), true);
    Block("WallEnd", t, {0, 0.5f, to + 0.25f}, {width + 1.0f, 1.0f, 0.5f},
          Color(0.90f, 0.90f, 0.92f), true);

    // The finish: a chequered pad with a trigger over it.
    GameObject* finishRoot = GameObject::Create("FinishPad", t);
    finishRoot->transform()->SetLocalPosition({0, 0, finish});
    // Eight columns by two rows. For width 16 each tile is 2 wide, with centres from x -7 to 7,
    // and the rows lie 0.5 before and after the finish; the parity of i + j alternates the
    // colours.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 2; ++j)
            Block("FinishTile", finishRoot->transform(),
                  {-half + (static_cast<float>(i) + 0.5f) * width / 8.0f, 0.02f,
                   (static_cast<float>(j) - 0.5f) * 1.0f},
                  {width / 8.0f, 0.04f, 1.0f},
                  (i + j) % 2 ? Color(0.1f, 0.1f, 0.1f) : Color(1, 1, 1), false);
    // The tagged box is a child of the pad, as wide as the ground, reaching from y 0 to 2 and over
    // the same 2 units of z as the tiles.
    GameObject* trigger = GameObject::Create("Finish", finishRoot->transform());
    trigger->SetTag(HumanoidePlayer::kFinishTag);
    trigger->transform()->SetLocalPosition({0, 1.0f, 0});
    auto* box = trigger->AddComponent<Engine::BoxCollider>();
    box->SetSize({width, 2.0f, 2.0f});
    box->SetIsTrigger(true);

    for (const Enemy& e : enemies) {
        GameObject* go = Engine::Instantiate(Engine::Prefab::Find(DemoPrefabs::kEnemy), t);
        if (!go) continue;
        // DemoEnemy::Start takes the spot where the enemy stands as the middle of its patrol.
        go->transform()->SetLocalPosition({e.x, 0.0f, e.z});
        if (auto* patrol = go->GetComponent<DemoEnemy>()) {
            patrol->patrol = e.patrol;
            patrol->speed = e.speed;
        }
    }

    GameObject* player = Engine::Instantiate(Engine::Prefab::Find(DemoPrefabs::kPlayer), t);
    auto* level = root.AddComponent<LevelDemo>();
    level->arrivalTransform = finishRoot->transform();
    // Without a player, playerTransform stays unset and DemoBot::Want returns zero.
    if (player) {
        player->transform()->SetLocalPosition({0, 0.0f, 0});
        level->playerTransform = player->transform();
        if (auto* hp = player->GetComponent<HumanoidePlayer>()) {
            hp->maxSpeed = maxSpeed;
            hp->rotationSpeed = rotationSpeed;
            hp->hasStickProportionalSpeed = hasStickProportionalSpeed;
        }
        if (auto* skins = player->GetComponent<CharacterSkinsSelection>()) {
            skins->selectedSkinType = skinType;
            skins->selectedSkin = skin;
        }
    }
}

}  // namespace Brisk::Demo
