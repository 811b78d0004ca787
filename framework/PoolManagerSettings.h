#pragma once
// The authored pool list of the PoolManager, read from content/settings/pools.json:
//
//   {
//     "pools": [
//       { "poolPrefab": "FX_HitSparks", "startPoolQuantity": 4 }
//     ]
//   }
//
// "poolPrefab" names a registered prefab whose root carries a PoolObject component;
// "startPoolQuantity" (0..1000, default 0) is how many copies are made at start. A problem
// logs one warning naming the file and the field and the game goes on: an entry without a
// usable prefab is skipped, a bad quantity keeps 0 (copies are then made on request). A
// missing or unreadable file gives the default, an empty list (no pool).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/Pool.h"

namespace Brisk {

class PoolManagerSettings {
public:
    static constexpr const char* contentFile = "settings/pools.json";
    static constexpr int maxStartQuantity = 1000;

    std::vector<Pool> pools;

    // Prefab names are looked up when the document is read, so register them first. Each
    // entry's key is found then too (see Pool::PoolObjectTypeOf).
    static PoolManagerSettings FromJson(const nlohmann::json& document,
                                        const std::string& fileName);
    static PoolManagerSettings FromFile(const std::string& path);
    static PoolManagerSettings FromContent();
};

}  // namespace Brisk
