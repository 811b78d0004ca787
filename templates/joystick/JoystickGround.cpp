/*
 * Reads a joystick level from JSON text and builds its playable object tree. Parsing starts from
 * the defaults and lets each valid field overwrite one, so text that does not parse, or is not an
 * object, gives no level, while a bad field or crate adds a line to the problems and parsing goes
 * on. Building lays the ground and kerbs, adds the level component to the root, then makes the
 * crates and the body and hands them to that component for its win and loss checks.
 */
#include "templates/joystick/JoystickGround.h"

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
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "templates/common/TemplateLevelFiles.h"
#include "templates/joystick/JoystickLevel.h"
#include "templates/joystick/JoystickPrefabs.h"
#include "templates/joystick/PlayerController.h"

namespace Brisk {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using nlohmann::json;

namespace {

constexpr const char* kFolder = "templates/joystick";

// Stream formatting drops trailing zeros, so limits read as 8 or 0.4 in the messages, where
// std::to_string would give 8.000000.
std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A number within [lo, hi] at `key`; keeps `value` and notes a problem otherwise.
void Number(const json& obj, const char* key, const std::string& field, float lo, float hi,
            float& value, const std::string& file, std::vector<std::string>& problems) {
    // A missing key is not a problem, as each is optional. The value must already hold its
    // default, since it is both what stays on failure and what the message quotes.
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_number() || !(it->get<float>() >= lo && it->get<float>() <= hi)) {
        problems.push_back(file + ": " + field + ": is not a number within " + Text(lo) + ".." +
                           Text(hi) + "; keeping " + Text(value));
        return;
    }
    value = it->get<float>();
}

// The cube is one unit wide, so its scale is its size in units; the position is the middle of the
// block, not its base.
GameObject* Block(const char* name, Engine::Transform* parent, const Vector3& centre,
                  const Vector3& size, const Color& color) {
    GameObject* go = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, name, parent);
    go->transform()->SetLocalPosition(centre);
    go->transform()->SetLocalScale(size);
    go->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        Engine::Material::Create(name, color));
    go->AddComponent<Engine::BoxCollider>();
    return go;
}

}  // namespace

// The file argument is not opened: it prefixes the messages, and its stem becomes the level's
// name, so "Arena.json" gives "Arena".
std::optional<JoystickGround> JoystickGround::FromJson(const std::string& text,
                                                       const std::string& file,
                                                       std::vector<std::string>* problemsOut) {
    // A caller that passes no list gets the same parsing; the problems go to this local one and
    // are dropped.
    std::vector<std::string> local;
    std::vector<std::string>& problems = problemsOut ? *problemsOut : local;
    std::string why;
    std::optional<json> parsed = Engine::ContentReader::ParseJson(text, why);
    if (!parsed || !parsed->is_object()) {
        problems.push_back(file + ": (document): " + (parsed ? "is not a JSON object" : why));
        return std::nullopt;
    }
    const json& doc = *parsed;
    JoystickGround g;
    g.name = std::filesystem::path(file).stem().string();
    // Catches misspelt top-level keys, which would otherwise just leave a default in place. A new
    // key must be added to this list as well as read below, or it is reported as unknown.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "size" && it.key() != "timeLimit" && it.key() != "body" &&
            it.key() != "crates")
            problems.push_back(file + ": " + it.key() + ": unknown key, ignored");
    Number(doc, "size", "size", 8.0f, 80.0f, g.size, file, problems);
    Number(doc, "timeLimit", "timeLimit", 10.0f, 600.0f, g.timeLimit, file, problems);
    if (auto it = doc.find("body"); it != doc.end()) {
        if (!it->is_object()) {
            problems.push_back(file + ": body: is not an object; keeping the default tuning");
        } else {
            Number(*it, "speed", "body.speed", 0.0f, 1000.0f, g.speed, file, problems);
            Number(*it, "drag", "body.drag", 0.1f, 100.0f, g.drag, file, problems);
        }
    }
    // Taken after the size has been read, because the bounds for the crates depend on its final
    // value.
    const float half = g.size * 0.5f;
    if (auto it = doc.find("crates"); it != doc.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& c = (*it)[i];
            const std::string field = "crates[" + std::to_string(i) + "]";
            Crate crate;
            if (!c.is_object() || !c.contains("x") || !c.contains("z") || !c["x"].is_number() ||
                !c["z"].is_number()) {
                problems.push_back(file + ": " + field + ": wants numbers x and z; skipped");
                continue;
            }
            crate.x = c["x"].get<float>();
            crate.z = c["z"].get<float>();
            Number(c, "size", field + ".size", 0.4f, 4.0f, crate.size, file, problems);
            // The whole crate must lie on the ground, so half its side comes off the limit: on a
            // ground of 20 a crate of 1.2 may have its centre up to 9.4 from the middle on either
            // axis. The crate's size must therefore be read first.
            const float room = half - crate.size * 0.5f;
            if (std::fabs(crate.x) > room || std::fabs(crate.z) > room) {
                problems.push_back(file + ": " + field + ": is not on the ground (within " +
                                   Text(room) + " of the middle); skipped");
                continue;
            }
            // The body starts in the middle: a crate there would start pushed.
            if (std::hypot(crate.x, crate.z) < 1.5f + crate.size * 0.5f) {
                // A crate of 1.2 needs its centre at least 1.5 + 0.6 = 2.1 units from the middle.
                problems.push_back(file + ": " + field +
                                   ": is on the body's start (the middle); skipped");
                continue;
            }
            g.crates.push_back(crate);
        }
    } else if (it != doc.end()) {
        problems.push_back(file + ": crates: is not a list; no crates");
    }
    return g;
}

std::optional<JoystickGround> JoystickGround::FromFile(const std::string& path,
                                                       std::vector<std::string>* problems) {
    std::optional<std::string> text = ReadTemplateLevelText(path, problems);
    if (!text) return std::nullopt;
    // Just the file name is passed on, so messages stay short and do not carry the folder.
    return FromJson(*text, std::filesystem::path(path).filename().string(), problems);
}

std::vector<std::string> JoystickGround::RegisterGrounds(const std::string& folder) {
    return RegisterTemplateLevels<JoystickGround>(
        folder.empty() ? Engine::Application::ContentFile(kFolder) : folder);
}

void JoystickGround::Build(GameObject& root) const {
    Engine::Transform* t = root.transform();
    // The ground's top at y = 0, two units thick, over nothing.
    Block("Ground", t, {0, -1.0f, 0}, {size, 2.0f, size}, Color(0.47f, 0.71f, 0.40f));
    // Kerb lines at the edges show where the ground ends.
    const float half = size * 0.5f;
    // Kerbs 0 and 1 run along x, 2 and 3 along z, with even ones on the negative side. At size 20
    // a kerb's centre is 9.85 out and it is 0.3 wide, so its outer side meets the ground's edge at
    // 10.
    for (int i = 0; i < 4; ++i) {
        const bool alongX = i < 2;
        const float s = (i % 2 == 0) ? -1.0f : 1.0f;
        GameObject* kerb = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, "Edge", t);
        kerb->transform()->SetLocalPosition(alongX ? Vector3(0, 0.01f, s * (half - 0.15f))
                                                   : Vector3(s * (half - 0.15f), 0.01f, 0));
        kerb->transform()->SetLocalScale(alongX ? Vector3(size, 0.02f, 0.3f)
                                                : Vector3(0.3f, 0.02f, size));
        kerb->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(
            Engine::Material::Create("Edge", Color(0.95f, 0.95f, 0.95f)));
    }

    // The level's fields are filled in after the component is added, so its Awake must not rely on
    // them; it uses the player from Start onwards.
    auto* level = root.AddComponent<JoystickLevel>();
    level->halfSize = half;
    level->timeLimit = timeLimit;
    int n = 0;
    for (const Crate& c : crates) {
        // Raised by half its size, the crate rests on the ground's top at y = 0. The counter
        // alternates two colours, the darker one first.
        GameObject* crate =
            Block("Crate", t, {c.x, c.size * 0.5f, c.z}, Vector3::one() * c.size,
                  n++ % 2 ? Color(0.85f, 0.60f, 0.30f) : Color(0.75f, 0.50f, 0.25f));
        auto* rb = crate->AddComponent<Engine::Rigidbody>();
        rb->SetMass(0.5f);
        rb->SetDrag(1.0f);
        level->crates.push_back(rb);
    }

    GameObject* body = Engine::Instantiate(Engine::Prefab::Find(JoystickPrefabs::kBody), t);
    // Without a body or its PlayerController the level's player stays null, and JoystickLevel ends
    // the game as lost on the first playing frame.
    if (body) {
        body->transform()->SetLocalPosition({0, 0.05f, 0});
        if (auto* pc = body->GetComponent<PlayerController>()) {
            pc->speed = speed;
            // Speed and drag work as a pair: the defaults, 100 / 16, give a top speed of about
            // 6.25 units per second, so changing either one shifts it.
            if (pc->rb) pc->rb->SetDrag(drag);
            level->player = pc;
        }
    }
}

}  // namespace Brisk
