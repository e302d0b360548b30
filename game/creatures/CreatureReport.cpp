#include "game/creatures/CreatureReport.h"

#include "engine/core/Scene.h"
#include "game/creatures/EnemyAI.h"
#include "game/creatures/SpawnOnSurface.h"

nlohmann::json CreatureReport(const SpawnOnSurface* spawner) {
    int alive = 0;
    nlohmann::json pos = nlohmann::json::array();
    if (engine::Scene::HasCurrent())
        for (const auto& o : engine::Scene::Current().objects())
            if (!o->destroyed())
                if (const EnemyAI* e = o->GetComponent<EnemyAI>(); e && !e->dead()) {
                    ++alive;
                    auto p = o->transform().position();
                    pos.push_back({p.x, p.y, p.z, e->following(), e->Health, e->attacking()});
                }
    return {{"spawned", spawner ? spawner->placedCount() : 0}, {"alive", alive}, {"pos", pos}};
}
