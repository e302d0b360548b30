#include "game/scenes/CreatureTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/CreatureLooks.h"
#include "game/assets/LootLooks.h"
#include "game/creatures/CreatureHolder.h"
#include "game/creatures/EnemyAI.h"
#include "game/creatures/PickupSpin.h"
#include "game/items/ObjectIdentity.h"

using namespace engine;

namespace {

using Kind = SpawnObjectIdentity;

// What sets one kind of creature apart besides its look.
struct CreatureTraits {
    float walkSpeed = 2.0f;
    float runSpeed = 4.0f;
    float attackRange = 2.0f;
    float hitAmount = 0.0f;
    std::vector<Kind> loot;
};

// Patrols on "Walk"; provoked (IsRunning off) it charges; once it has struck (Attack on, never
// turned off) it keeps butting as it runs; "IsDead" fells it from any state.
void AddAnimator(SceneObject& o, const game::CreatureLook& look) {
    auto* a = o.AddComponent<Animator>();
    a->AddState("Walk", look.walk);
    a->AddState("Charge", look.charge);
    a->AddState("Attack", look.attack);
    a->AddState("Death", look.death);
    a->AddBool("IsRunning");
    a->AddBool("Attack");
    a->AddTrigger("IsDead");
    a->AddTransition({"", "Death", "IsDead"});
    a->AddTransition({"Walk", "Attack", "Attack", true});
    a->AddTransition({"Charge", "Attack", "Attack", true});
    a->AddTransition({"Walk", "Charge", "IsRunning", false});
    a->AddTransition({"Charge", "Walk", "IsRunning", true});
}

ObjectTemplate CreatureTemplate(const game::CreatureLook& look, const CreatureTraits& traits) {
    std::vector<ObjectTemplate> loot;
    for (Kind k : traits.loot) loot.push_back(LootTemplate(k));
    return [&look, traits, loot](SceneObject& holder) {
        Scene& scene = holder.scene();
        holder.name = look.name;
        SceneObject* body = scene.CreateObject("Creature", &holder.transform());
        body->tag = "Enemy";

        auto* cc = body->AddComponent<CharacterController>();
        cc->SetHeight(look.height);
        cc->SetRadius(look.radius);
        // The capsule's bottom a little above the object's origin, so that the ground ray
        // starting at the origin never starts inside the creature's own capsule.
        cc->SetCenter({0.0f, look.height * 0.5f + 0.05f, 0.0f});
        // Up a one-block step without jumping: the terrain is all steps.
        cc->stepOffset = 1.1f;
        auto* hurt = body->AddComponent<BoxCollider>();
        hurt->SetCenter(look.hurtBoxCentre);
        hurt->SetSize(look.hurtBoxSize);
        hurt->SetTrigger(true);
        auto* voice = body->AddComponent<AudioSource>();
        voice->spatial = true;
        AddAnimator(*body, look);
        look.model.Build(scene, body->transform(), "Model");

        auto* ai = body->AddComponent<EnemyAI>();
        ai->parent = holder.ref();
        ai->material = look.model.material();
        ai->walkSpeed = traits.walkSpeed;
        ai->runSpeed = traits.runSpeed;
        ai->attackRange = traits.attackRange;
        ai->HitAmount = traits.hitAmount;
        ai->SpawnObjects = loot;
        ai->SpawnModal = BonusDropTemplate();

        holder.AddComponent<CreatureHolder>()->creature = body->ref();
    };
}

} // namespace

ObjectTemplate HornbeastTemplate() {
    return CreatureTemplate(
        game::HornbeastLook(),
        {2.0f, 4.0f, 2.0f, 0.05f, {Kind::CowLeather, Kind::Meat, Kind::Bone, Kind::LegPiece}});
}

ObjectTemplate MossbackTemplate() {
    return CreatureTemplate(game::MossbackLook(),
                            {1.5f, 3.0f, 2.0f, 0.0f, {Kind::green, Kind::Egg, Kind::Meat}});
}

ObjectTemplate StonejawTemplate() {
    // Long arms: it reaches a little further.
    return CreatureTemplate(game::StonejawLook(),
                            {1.6f, 3.5f, 2.4f, 0.1f, {Kind::Stone, Kind::Magic, Kind::Bone}});
}

std::vector<ObjectTemplate> CreatureTemplates() {
    return {HornbeastTemplate(), MossbackTemplate(), StonejawTemplate()};
}

ObjectTemplate LootTemplate(Kind kind) {
    return [kind](SceneObject& o) {
        o.name = SpawnObjectIdentityName(kind);
        // What a script's bot looks for once a creature falls.
        o.tag = "Loot";
        // Out of the way of the aiming ray and of every ground test.
        o.layer = LayerMask::kIgnoreRaycast;
        o.AddComponent<ObjectIdentity>()->SpawnObjectIdentity = kind;
        auto* trigger = o.AddComponent<BoxCollider>();
        trigger->SetCenter({0.0f, 0.35f, 0.0f});
        trigger->SetSize(glm::vec3(0.7f));
        trigger->SetTrigger(true);
        SceneObject* model = o.scene().CreateObject("Model", &o.transform());
        model->layer = LayerMask::kIgnoreRaycast;
        model->transform().localPosition = {0.0f, 0.1f, 0.0f};
        model->AddComponent<MeshFilter>()->mesh = game::LootMesh(kind);
        model->AddComponent<MeshRenderer>()->material = game::LootMaterial();
        o.AddComponent<PickupSpin>()->model = model->ref();
    };
}

ObjectTemplate BonusDropTemplate() {
    return [](SceneObject& o) {
        // Coins half the time, else a star or a health pickup.
        const int roll = Random::Game().Range(0, 4);
        const Kind kind = roll < 2 ? Kind::Coins : roll == 2 ? Kind::Star : Kind::Health;
        LootTemplate(kind)(o);
    };
}
