/*
 * Turns the pool settings document into pools whose prefab and key are already resolved.
 * FromContent supplies the path, FromFile reads the document, and FromJson checks it entry by
 * entry, so one bad entry costs only itself and the rest keep their order.
 */
#include "framework/PoolManagerSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "framework/SettingsReader.h"

namespace Brisk {

PoolManagerSettings PoolManagerSettings::FromJson(const nlohmann::json& document,
                                                  const std::string& fileName) {
    PoolManagerSettings s;
    SettingsReader r(document, fileName);
    r.ReportUnknownKeys({"pools"});
    const nlohmann::json* list = r.Find("pools");
    if (!list) return s;  // no pool configured
    if (!list->is_array()) {
        r.Warn("pools", "expected a list of pools; no pool is made");
        return s;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The index counts skipped entries too and starts at 0, so a problem in the second entry
        // is reported under pools[1].
        const std::string field = "pools[" + std::to_string(i) + "]";
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            Engine::Debug::LogWarning(fileName + ": " + field +
                                      ": expected an object with \"poolPrefab\"; skipped");
            continue;
        }
        SettingsReader e(entry, fileName, field);
        e.ReportUnknownKeys({"poolPrefab", "startPoolQuantity"});
        std::string prefabName;
        // Tested before String() so that an absent key gets a warning of its own.
        if (!e.Find("poolPrefab")) {
            e.Warn("poolPrefab", "missing; the pool is skipped");
            continue;
        }
        if (!e.String("poolPrefab", prefabName)) continue;
        Pool pool;
        pool.poolPrefab = Engine::Prefab::Find(prefabName);
        if (!pool.poolPrefab) {
            e.Warn("poolPrefab", "no prefab named \"" + prefabName + "\"; the pool is skipped");
            continue;
        }
        // Needs a current world: without one the key comes back null and the entry is skipped,
        // even if its prefab is good. Storing the key here also spares ShallowCopy from building
        // the template again.
        pool.prefabType = Pool::PoolObjectTypeOf(pool.poolPrefab);
        if (!pool.prefabType) {
            e.Warn("poolPrefab",
                   "\"" + prefabName + "\" has no PoolObject component; the pool is skipped");
            continue;
        }
        e.Int("startPoolQuantity", pool.startPoolQuantity, 0, maxStartQuantity);
        s.pools.push_back(std::move(pool));
    }
    return s;
}

PoolManagerSettings PoolManagerSettings::FromFile(const std::string& path) {
    const auto document = SettingsReader::ReadFile(path);
    return document ? FromJson(*document, path) : PoolManagerSettings{};
}

PoolManagerSettings PoolManagerSettings::FromContent() {
    return FromFile(Engine::Application::ContentFile(contentFile));
}

}  // namespace Brisk
