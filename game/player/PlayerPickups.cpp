// PlayerIO's pickup step: what the player walks into is counted by its kind and used up.
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/items/ObjectIdentity.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/player/PlayerLinks.h"

using namespace engine;

void PlayerIO::OnTriggerEnter(Collider& other) {
    OnPickup(other);
}

// Objects without an ObjectIdentity are left as they are, collider included.
void PlayerIO::OnPickup(Collider& other) {
    SceneObject& item = other.sceneObject();
    const ObjectIdentity* identity = item.GetComponent<ObjectIdentity>();
    if (!identity) return;
    // Off before the item is counted, so a further contact with this collider does not count it
    // twice.
    other.SetEnabled(false);

    PlayerLinks& links = PlayerLinks::Current();
    const SpawnObjectIdentity kind = identity->SpawnObjectIdentity;
    // There is no default case: a kind added to the enum but not here would still be switched off
    // below, without a sound or a count.
    switch (kind) {
    case SpawnObjectIdentity::None:
    case SpawnObjectIdentity::CowLeather:
    case SpawnObjectIdentity::Bone:
    case SpawnObjectIdentity::Meat:
    case SpawnObjectIdentity::Egg:
    case SpawnObjectIdentity::LegPiece:
    case SpawnObjectIdentity::Magic:
    case SpawnObjectIdentity::green:
    case SpawnObjectIdentity::Stone:
        links.AddCollectedItem(kind);
        break;
    case SpawnObjectIdentity::Star:
        links.PlayPickSound();
        links.Collect("Star");
        break;
    // A bar at 0.5 is filled to 1.0 with a sound; at 0.9, or with no bar found, nothing is healed,
    // yet the item is used up all the same.
    case SpawnObjectIdentity::Health: {
        PlayerController* pc = Controller();
        // The shared instance stands in when Controller() gives none.
        if (!pc) pc = PlayerController::instance;
        Image* bar = pc ? pc->HealthBar.Get() : nullptr;
        // Compared in double precision: a stored 0.8f is a little above 0.8 and so not below.
        if (bar && static_cast<double>(bar->fillAmount()) < 0.8) {
            bar->SetFillAmount(1.0f);
            links.PlayPickSound();
        }
        break;
    }
    case SpawnObjectIdentity::Coins:
        links.PlayPickSound();
        links.Collect("Coins");
        break;
    }
    item.SetActive(false);
}
