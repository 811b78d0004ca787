#include "gameplay/PlatformZone.h"

#include <algorithm>

#include "gameplay/Enemy.h"

void PlatformZone::PruneDefeated() {
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Enemy* enemy = enemies[i].get();
        if (!enemy || !enemy->defeated) continue;
        enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
        std::erase_if(enemies, [](const Engine::Ref<Enemy>& e) { return e.get() == nullptr; });
        // The entry now at i is looked at on a later death, not in this pass.
    }
}

std::vector<Enemy*> PlatformZone::LiveEnemies() const {
    std::vector<Enemy*> out;
    for (const auto& ref : enemies)
        if (Enemy* e = ref.get(); e && !e->defeated) out.push_back(e);
    return out;
}
