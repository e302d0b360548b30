/*
 * Builds a JSON object of creature counts: the living are counted by walking the current scene,
 * while strikes and kills are EnemyAI's running totals. Without a scene or a spawner, the matching
 * count is 0.
 */
#include "game/creatures/CreatureReport.h"

#include "engine/core/Scene.h"
#include "game/creatures/EnemyAI.h"
#include "game/creatures/SpawnOnSurface.h"

nlohmann::json CreatureReport(const SpawnOnSurface* spawner) {
    int alive = 0;
    if (engine::Scene::HasCurrent())
        for (const auto& o : engine::Scene::Current().objects())
            if (!o->destroyed())
                if (const EnemyAI* e = o->GetComponent<EnemyAI>(); e && !e->dead()) ++alive;
    return {{"spawned", spawner ? spawner->placedCount() : 0},
            {"alive", alive},
            {"struck", EnemyAI::strikeCount()},
            {"killed", EnemyAI::killCount()}};
}
