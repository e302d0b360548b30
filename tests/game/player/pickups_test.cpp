/*
 * Puts a trigger box on top of a standing player, lets physics report the touch, and checks what
 * came of it. Effects are read from two places: `links`, which records items, collected names and
 * pick sounds, and the health bar attached in SetUp. Loot that was used up shows as an inactive
 * object with its collider off. Each table case clears `links` before its drop, since the lists
 * are compared whole.
 */
#include <vector>

#include "tests/game/player/PlayerHandFixture.h"

using namespace engine;

namespace {

class PickupsTest : public PlayerHandScene {
  protected:
    void SetUp() override {
        PlayerHandScene::SetUp();
        Build(2, 2, [this] {
            bar = scene->CreateObject("HealthBar")->AddComponent<Image>();
            bar->type = ImageType::Filled;
            pc->HealthBar = bar->ref<Image>();
        });
    }
    // A pickup of `kind` where the player stands; the next physics step reports the touch.
    SceneObject* Drop(SpawnObjectIdentity kind, bool withIdentity = true) {
        SceneObject* o = scene->CreateObject("Loot");
        o->transform().SetPosition(player->transform().position());
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(glm::vec3(0.5f));
        box->SetTrigger(true);
        if (withIdentity) o->AddComponent<ObjectIdentity>()->SpawnObjectIdentity = kind;
        Step(2);
        return o;
    }

    Image* bar = nullptr;
};

TEST_F(PickupsTest, EachKindGoesWhereItBelongsAndThePickupIsUsedUp) {
    using K = SpawnObjectIdentity;
    const struct {
        K kind;
        std::vector<K> items;
        std::vector<std::string> collected;
        int pickSounds;
    } cases[] = {
        {K::None, {K::None}, {}, 0},     {K::CowLeather, {K::CowLeather}, {}, 0},
        {K::Meat, {K::Meat}, {}, 0},     {K::Stone, {K::Stone}, {}, 0},
        {K::Star, {}, {"Star"}, 1},      {K::Coins, {}, {"Coins"}, 1},
        {static_cast<K>(12), {}, {}, 0}, // a kind the game does not know: used up, no effect
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Without a fresh record the Meat case would be compared with the entries of the cases
        // before it as well.
        links = RecordingLinks{};
        SceneObject* loot = Drop(c.kind);
        EXPECT_EQ(links.items, c.items);
        EXPECT_EQ(links.collected, c.collected);
        EXPECT_EQ(links.pickSounds, c.pickSounds);
        EXPECT_FALSE(loot->activeSelf());
        EXPECT_FALSE(loot->GetComponent<BoxCollider>()->enabled());
    }
}

TEST_F(PickupsTest, HealthFillsABarBelowEightTenthsAndIsUsedUpEitherWay) {
    // The limit itself is excluded: 0.79 is filled to 1 with one sound, while 0.8 keeps its value
    // in silence.
    const struct {
        float fill, want;
        int pickSounds;
    } cases[] = {{0.5f, 1.0f, 1}, {0.79f, 1.0f, 1}, {0.8f, 0.8f, 0}, {0.9f, 0.9f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        links = RecordingLinks{};
        bar->SetFillAmount(c.fill);
        SceneObject* loot = Drop(SpawnObjectIdentity::Health);
        EXPECT_EQ(bar->fillAmount(), c.want);
        EXPECT_EQ(links.pickSounds, c.pickSounds);
        EXPECT_FALSE(loot->activeSelf());
    }
}

TEST_F(PickupsTest, AnObjectWithoutAnIdentityIsLeftAlone) {
    // The box is still a trigger at the player's position, so the missing ObjectIdentity is the
    // one difference from a real pickup.
    SceneObject* thing = Drop(SpawnObjectIdentity::None, false);
    EXPECT_TRUE(thing->activeSelf());
    EXPECT_TRUE(thing->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(links.items.empty());
}

} // namespace
