#pragma once
#include <string>
#include <string_view>

#include "game/items/ObjectIdentity.h"

namespace engine {
class SceneObject;
}

// What the player's hand, pickups and health reach outside the player: the sound manager's clips,
// the ad layer's interstitial, the sound-effect player, the collected-items inventory, the pause
// menu's counters and the creature a strike lands on. The game uses the default links, which skip
// (with a log line) whatever the running game does not hold; tests install a recording double.
class PlayerLinks {
  public:
    virtual ~PlayerLinks() = default;

    // The ad facade is there, so hotbar scroll steps count towards an interstitial.
    virtual bool AdFacadePresent();
    virtual void ShowInterstitial();
    // A clip of the sound manager by name (the block sounds).
    virtual void PlayClip(const std::string& clipName, float volume, float pitch);
    virtual void PlayPickSound();
    virtual void PlayDeathSound();
    virtual void AddCollectedItem(SpawnObjectIdentity kind);
    // One more on the pause menu's counter of that name ("Coins" or "Star").
    virtual void Collect(std::string_view counter);
    // A strike of the player's melee ray landed on `enemy`, an object tagged "Enemy".
    virtual void StrikeEnemy(engine::SceneObject& enemy);

    // What the default links reach of the creatures, which sit above the player: each entry is
    // filled in, when the program starts, by the file of the creatures that holds it (and so is
    // there whenever such a creature or inventory can be). False: there was none to take it.
    struct CreatureHooks {
        bool (*strike)(engine::SceneObject& enemy) = nullptr;
        bool (*addCollectedItem)(SpawnObjectIdentity kind) = nullptr;
    };
    static CreatureHooks& Creatures() {
        static CreatureHooks hooks;
        return hooks;
    }

    static PlayerLinks& Current();
    // Installs `links` (kept by the caller while installed); nullptr puts the default back.
    static void Install(PlayerLinks* links);
};
