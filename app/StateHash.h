#pragma once
// A 64-bit fingerprint of where a run ended: the save record, the pose of every object of the
// current level, and the random generator's state. Two headless runs with the same seed,
// content, save folder contents and touch script end with the same hash; any difference in
// what was played shows up in it. Not a secret and not stable across builds: it compares runs
// of one build.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Random.h"

namespace Engine {
class Transform;
}
namespace Brisk {
class SaveContainer;
}

class StateHash {
public:
    // FNV-1a over the bytes added, in order.
    void AddBytes(const void* data, std::size_t size);
    // The length goes in first, so ("ab", "c") and ("a", "bc") differ.
    void Add(std::string_view text);
    void Add(std::uint64_t value);
    // -0 reads as 0 and every NaN as one NaN, so only values that differ change the hash.
    void Add(float value);
    std::uint64_t value() const { return hash_; }

    // The save record's document, then each object under `level` (itself included, inactive
    // ones too, depth first): name, whether active, world position and rotation; then the
    // random state. A null `level` (no level built) counts as no objects.
    static std::uint64_t Of(const Brisk::SaveContainer& record, const Engine::Transform* level,
                            const Engine::Rng::State& random);
    // Of the running game: SaveManager's record, LevelManager's game container and Random.
    static std::uint64_t OfCurrentRun();

    // 16 lower-case hex digits.
    static std::string Hex(std::uint64_t value);

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};
