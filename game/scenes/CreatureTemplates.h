#pragma once
#include <vector>

#include "engine/core/Scene.h"
#include "game/items/SpawnObjectIdentity.h"

// The object templates of survival mode. A creature template makes a holder object (named after
// the creature) with the creature below it: the object "Creature", tagged "Enemy", with its
// EnemyAI, character controller, hurt box (a trigger), audio source, animator and box model.
// The holder is the creature's `parent`, keeps its patrol markers and leaves with it.
engine::ObjectTemplate HornbeastTemplate();
engine::ObjectTemplate MossbackTemplate();
engine::ObjectTemplate StonejawTemplate();
std::vector<engine::ObjectTemplate> CreatureTemplates();

// A dropped item: a small spinning model over a trigger, with the kind's ObjectIdentity.
engine::ObjectTemplate LootTemplate(SpawnObjectIdentity kind);
// The creatures' extra drop: coins, a star or a health pickup, drawn when it is made.
engine::ObjectTemplate BonusDropTemplate();
