/*
 * Reduces the end of a run to one number by feeding the save record, the level's objects and the
 * random state through a single running hash. The typed Add overloads turn their value into a
 * fixed byte form and end in AddBytes. Order counts, so moving, adding or dropping an Add in Of
 * changes the result for every run.
 */
#include "app/StateHash.h"

#include <bit>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/LevelManager.h"
#include "framework/SaveContainer.h"
#include "framework/SaveManager.h"

void StateHash::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        // The unsigned product wraps modulo 2^64, as the hash intends.
        hash_ *= 1099511628211ull;
    }
}

void StateHash::Add(std::string_view text) {
    Add(static_cast<std::uint64_t>(text.size()));
    AddBytes(text.data(), text.size());
}

void StateHash::Add(std::uint64_t value) {
    unsigned char bytes[8];
    // Lowest byte first whatever the machine's byte order: 0x0102 goes in as 02 01 and six zeros.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    AddBytes(bytes, sizeof bytes);
}

void StateHash::Add(float value) {
    std::uint32_t bits = 0;
    if (std::isnan(value))
        bits = 0x7fc00000u;
    else if (value != 0.0f)
        bits = std::bit_cast<std::uint32_t>(value);
    Add(static_cast<std::uint64_t>(bits));
}

std::uint64_t StateHash::Of(const Brisk::SaveContainer& record, const Engine::Transform* level,
                            const Engine::Rng::State& random) {
    StateHash h;
    h.Add(record.ToXml());
    std::uint64_t objects = 0;
    if (level) {
        level->gameObject()->VisitSubtree(true, [&](const Engine::GameObject& go) {
            const Engine::Transform& t = *go.transform();
            h.Add(go.name);
            // The cast selects the integer overload, as a plain bool would be ambiguous between
            // that and float.
            h.Add(static_cast<std::uint64_t>(go.activeSelf()));
            const Engine::Vector3 p = t.position();
            const Engine::Quaternion q = t.rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Add(f);
            ++objects;
            return true;
        });
    }
    h.Add(objects);
    for (std::uint32_t word : random.s) h.Add(static_cast<std::uint64_t>(word));
    return h.value();
}

std::uint64_t StateHash::OfCurrentRun() {
    const Engine::Transform* level = nullptr;
    if (Brisk::LevelManager* manager = Brisk::LevelManager::Instance.get())
        level = manager->gameContainer.get();
    return Of(Brisk::SaveManager::saveContainer(), level, Engine::Random::GetState());
}

std::string StateHash::Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backwards, so 0x2a becomes fourteen zeros and "2a".
    for (int i = 15; i >= 0; --i, value >>= 4)
        out[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return out;
}
