// The creature's behaviour: strikes, death and loot, the flash, the chase and its attacks, the
// patrol with its stuck timer, and removal when the player is far away.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/ModalPanel.h"
#include "game/items/ObjectIdentity.h"
#include "game/menus/PauseMenu.h"
#include "game/scenes/CreatureTemplates.h"
#include "tests/game/creatures/CreatureFixture.h"

using namespace engine;

namespace {

// The emission colour a struck creature's material must have, compared exactly.
constexpr glm::vec4 kRed{1, 0, 0, 1};

// Runs one creature at a time against the fixture's floor and player, driving it with direct OnHit
// calls and with frames from Step and RunFor. Results are read from the creature itself, the
// health bar, the count of sound effects and the objects left in the scene. Many waits are chosen
// to fall just before or just after a moment the creature acts on, so changing one delay can move
// a check to the wrong side of it.
class EnemyTest : public CreatureScene {
  protected:
    // A creature at the origin with the player standing 20 away, out of the creature's way.
    EnemyAI* Creature(glm::vec3 playerAt = {20, 1.08f, 0}) {
        // The player is moved first so that the creature's first frame already sees it there.
        // HitAmount is set to 0 before that frame too, which leaves only the fixed 0.05 as the
        // cost of an attack. The Step also matters to callers: the patrol markers exist only after
        // it.
        PutPlayer(playerAt);
        EnemyAI* ai = Spawn(HornbeastTemplate(), {0, 0, 0});
        ai->HitAmount = 0.0f;
        Step();
        return ai;
    }
    // No time passes between the hits, so they all land in the same frame.
    static void Hit(EnemyAI* ai, int times) {
        for (int i = 0; i < times; ++i) ai->OnHit();
    }
    // Destroyed objects can still be in the scene's list and are passed over. The order of that
    // list is kept, and the death test relies on it: the loot comes first, the extra drop second.
    std::vector<ObjectIdentity*> Drops() const {
        std::vector<ObjectIdentity*> out;
        for (auto& o : scene->objects())
            if (!o->destroyed())
                if (auto* id = o->GetComponent<ObjectIdentity>()) out.push_back(id);
        return out;
    }
};

TEST_F(EnemyTest, TenHitsKillAndTheTenthPlaysBothSounds) {
    EnemyAI* ai = Creature();
    // This reference turns false once the object is destroyed, whereas the plain ai pointer must
    // not be used after that.
    Ref<SceneObject> body = ai->sceneObject().ref();
    Hit(ai, 9);
    EXPECT_FALSE(ai->dead());
    EXPECT_EQ(EffectsPlayed(), 9);
    EXPECT_EQ(LastEffect(), hitClip.get());
    // A hit costs 10: nine leave 10 here, the tenth brings 0, and an eleventh gives the -10
    // checked in the next test.
    EXPECT_FLOAT_EQ(ai->Health, 10.0f);

    ai->OnHit();
    EXPECT_TRUE(ai->dead());
    // Ten hit sounds and one death sound make 11. The count only grows because the fixture's clips
    // last a minute, so none ends during the test.
    EXPECT_EQ(EffectsPlayed(), 11) << "the last hit's sound, then the death's";
    EXPECT_EQ(LastEffect(), dieClip.get());
    EXPECT_FALSE(ai->sceneObject().GetComponent<CharacterController>()->enabled());
    EXPECT_FALSE(ai->sceneObject().GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(ai->sceneObject().GetComponent<AudioSource>()->enabled());
    const glm::vec3 diedAt = Pos(ai);

    // 0.85 s and then 0.07 s more, 0.92 s in all, put the two checks on either side of the drop at
    // 0.9 s.
    RunFor(0.85);
    EXPECT_TRUE(Drops().empty()) << "the loot drops 0.9 s after death";
    RunFor(0.07);
    const std::vector<ObjectIdentity*> drops = Drops();
    ASSERT_EQ(drops.size(), 2u) << "one loot object and the extra drop";
    // The loot where the creature died, the extra drop one unit along +z (both settle onto the
    // floor).
    const glm::vec3 loot = Pos(drops[0]), extra = Pos(drops[1]);
    EXPECT_NEAR(loot.x, diedAt.x, 1e-3f);
    EXPECT_NEAR(loot.z, diedAt.z, 1e-3f);
    EXPECT_NEAR(extra.z - loot.z, 1.0f, 1e-3f);
    EXPECT_NEAR(loot.y, 0.0f, 1e-3f);
    const auto kind = drops[1]->SpawnObjectIdentity;
    EXPECT_TRUE(kind == SpawnObjectIdentity::Coins || kind == SpawnObjectIdentity::Star ||
                kind == SpawnObjectIdentity::Health);
    EXPECT_TRUE(body);

    // This brings the time since death to 1.02 s, just past the removal.
    RunFor(0.1);
    EXPECT_FALSE(body) << "gone 1 s after death";
    // The holder goes after the creature does, so it gets one more frame.
    Step();
    EXPECT_EQ(scene->FindAny("RandomPosition_0"), nullptr)
        << "the holder leaves with its creature, taking the markers";
}

TEST_F(EnemyTest, AHitOnADeadCreatureFlashesButDoesNotDieAgain) {
    EnemyAI* ai = Creature();
    Hit(ai, 10);
    ASSERT_TRUE(ai->dead());
    // By 0.6 s the flash from the ten hits has been reset, so a glow seen after the next hit can
    // only come from that hit.
    RunFor(0.6);
    ASSERT_FALSE(ai->material->IsKeywordEnabled("_EMISSION"));
    const int played = EffectsPlayed();
    ai->OnHit();
    EXPECT_FLOAT_EQ(ai->Health, -10.0f);
    EXPECT_EQ(EffectsPlayed(), played + 1) << "only the hit sound";
    EXPECT_EQ(LastEffect(), hitClip.get());
    EXPECT_TRUE(ai->material->IsKeywordEnabled("_EMISSION"));
    // 0.95 s after death: the loot is out.
    RunFor(0.35);
    EXPECT_EQ(Drops().size(), 2u) << "the loot dropped once";
}

TEST_F(EnemyTest, TheFlashReddensTheSharedMaterialAndEachResetEndsItHalfASecondLater) {
    EnemyAI* ai = Creature();
    EnemyAI* other = Spawn(HornbeastTemplate(), {0, 0, 6});
    Step();
    // Both creatures hold the same material object, which is why hitting one is expected to redden
    // the other.
    ASSERT_EQ(ai->material, other->material);
    const glm::vec4 original = ai->material->GetColor("_EmissionColor");
    ai->OnHit();
    EXPECT_EQ(other->material->GetColor("_EmissionColor"), kRed);
    EXPECT_TRUE(other->material->IsKeywordEnabled("_EMISSION"));
    RunFor(0.3);
    ai->OnHit(); // its own reset is due at 0.8 s, but the first one comes at 0.5 s
    // 0.52 s after the first hit: past the first reset at 0.5 s, well before the second at 0.8 s.
    RunFor(0.22);
    EXPECT_FALSE(ai->material->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(ai->material->GetColor("_EmissionColor"), original);
}

TEST_F(EnemyTest, ACreatureRemovedWhileRedDoesNotLeaveItsKindRed) {
    EnemyAI* ai = Creature();
    // The copy keeps the material alive after its creature is gone, so it can still be examined.
    std::shared_ptr<Material> m = ai->material;
    Ref<SceneObject> body = ai->sceneObject().ref();
    Hit(ai, 10);
    RunFor(0.8);
    ai->OnHit(); // the reset would come at 1.3 s; the creature is gone at 1.0 s
    RunFor(0.3);
    ASSERT_FALSE(body);
    EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
}

TEST_F(EnemyTest, TheKnockBackPushesAwayAndUpAndItsSidewaysPartDiesAway) {
    EnemyAI* ai = Creature({0, 1.08f, 3});
    const glm::vec3 before = Pos(ai);
    ai->OnHit();
    const glm::vec3 v = ai->knockBackVelocity();
    // The push is the unit vector from player to creature, with 1 added to its height, times 3.
    // For a creature exactly at the origin that vector would be about (0, -0.34, -0.94) and the
    // push about (0, 1.98, -2.82): upwards although the player's centre is higher.
    const glm::vec3 away = glm::normalize(before - player->transform().position());
    EXPECT_NEAR(v.x, away.x * 3.0f, 1e-4f);
    EXPECT_NEAR(v.z, away.z * 3.0f, 1e-4f);
    EXPECT_NEAR(v.y, (away.y + 1.0f) * 3.0f, 1e-4f);
    RunFor(0.5);
    const glm::vec3 later = ai->knockBackVelocity();
    EXPECT_LT(glm::length(glm::vec2(later.x, later.z)), 0.1f * glm::length(glm::vec2(v.x, v.z)));
    EXPECT_LT(Pos(ai).z, before.z - 0.3f) << "pushed away from the player";
    EXPECT_FALSE(ai->following()) << "waits a second before it chases";
    // 1.05 s after the hit, just past the one-second wait.
    RunFor(0.55);
    EXPECT_TRUE(ai->following());
}

TEST_F(EnemyTest, AChasingCreatureAttacksEveryOneAndAHalfSecondsWhileInReach) {
    EnemyAI* ai = Creature({0, 1.08f, 1.8f});
    ai->OnHit();
    std::vector<double> attacks;
    float fill = health->fillAmount();
    while (Time::time < 7.0) {
        Step();
        // An attack is recognised by the bar getting shorter between two frames; the small margin
        // keeps rounding from counting as one.
        if (health->fillAmount() < fill - 1e-4f) attacks.push_back(Time::time);
        fill = health->fillAmount();
    }
    // At least three attacks give at least two gaps to measure; with fewer the loop below could
    // pass without checking anything.
    ASSERT_GE(attacks.size(), 3u);
    for (size_t i = 1; i < attacks.size(); ++i) {
        EXPECT_GE(attacks[i] - attacks[i - 1], 1.5 - 1e-6);
        // An attack can only happen on a frame, so it may come up to two frames of 1/60 s late,
        // but never early.
        EXPECT_LE(attacks[i] - attacks[i - 1], 1.5 + 2.0 / 60.0);
    }
    EXPECT_NEAR(1.0f - health->fillAmount(), 0.05f * static_cast<float>(attacks.size()), 1e-4f)
        << "each attack takes HitAmount + 0.05";
    auto* anim = ai->sceneObject().GetComponent<Animator>();
    EXPECT_TRUE(anim->GetBool("Attack"));
    EXPECT_FALSE(anim->GetBool("IsRunning"));
}

TEST_F(EnemyTest, NoAttackOnAnEmptyHealthBar) {
    EnemyAI* ai = Creature({0, 1.08f, 1.8f});
    health->SetFillAmount(0.0f);
    ai->OnHit();
    bool attacked = false;
    while (Time::time < 4.0) {
        Step();
        // Gathered over every frame, so even a single frame of attacking would be caught.
        attacked |= ai->attacking();
    }
    EXPECT_TRUE(ai->following());
    EXPECT_FALSE(attacked);
    EXPECT_FALSE(ai->sceneObject().GetComponent<Animator>()->GetBool("Attack"));
    EXPECT_LT(glm::distance(Pos(ai), player->transform().position()), 2.0f)
        << "it keeps pressing against the player";
}

TEST_F(EnemyTest, SlowerThanHalfAUnitAFrameTheStuckTimerPicksANewTargetAfterTwoSeconds) {
    EnemyAI* ai = Creature();
    // Patrolling at 2 units a second never moves half a unit in a frame.
    float longest = 0.0f;
    int resets = 0;
    float last = ai->stuckTime();
    // 300 frames are five seconds. The timer starts over at about 2 s and 4 s, and the next time
    // would be 6 s, hence two resets. A reset shows as a value lower than that of the frame
    // before.
    for (int i = 0; i < 300; ++i) {
        Step();
        longest = std::max(longest, ai->stuckTime());
        if (ai->stuckTime() < last) ++resets;
        last = ai->stuckTime();
    }
    EXPECT_LE(longest, 2.0f + 1e-4f);
    EXPECT_GT(longest, 2.0f - 2.0f / 60.0f);
    EXPECT_EQ(resets, 2) << "five seconds of frames: a new target after each two";

    // Fast enough, the timer is cleared every frame.
    ai->walkSpeed = 40.0f;
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_EQ(ai->stuckTime(), 0.0f);
    }
}

TEST_F(EnemyTest, PatrolMarkersAreNamedFromZeroAndShareTheCreaturesParent) {
    EnemyAI* ai = Creature();
    ASSERT_EQ(ai->randomPositions.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SceneObject* m = ai->randomPositions[i].Get();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, "RandomPosition_" + std::to_string(i));
        EXPECT_EQ(m->transform().parent(), ai->transform().parent());
        const glm::vec3 p = m->transform().position();
        EXPECT_LE(std::fabs(p.x), 10.0f);
        EXPECT_LE(std::fabs(p.z), 10.0f);
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
    }

    // None made: the target stays at the origin.
    EnemyAI* bare = Spawn(HornbeastTemplate(), {3, 0, 3});
    // The markers are made on the first frame, so the count has to be changed between Spawn and
    // Step.
    bare->randomPositionsCount = 0;
    Step();
    EXPECT_TRUE(bare->randomPositions.empty());
    EXPECT_EQ(bare->patrolTarget(), glm::vec3(0.0f));
}

TEST_F(EnemyTest, BeyondThirtyUnitsTheCreatureTakesItsHolderAway) {
    struct Case {
        float playerX;
        bool chasing;
        bool removed;
    };
    // 29 and 31 lie on either side of the limit of 30. The last row repeats the far distance for a
    // chasing creature, which must be removed just like a patrolling one.
    for (const Case c :
         {Case{29.0f, false, false}, Case{31.0f, false, true}, Case{31.0f, true, true}}) {
        EnemyAI* ai = Creature({15, 1.08f, 0});
        if (c.chasing) {
            ai->OnHit();
            RunFor(1.1);
        }
        Ref<SceneObject> holder = ai->parent;
        Ref<SceneObject> marker = ai->randomPositions[0];
        // Measured from where the creature is now, since it may have walked or been knocked back.
        PutPlayer({Pos(ai).x + c.playerX, 1.08f, Pos(ai).z});
        Step();
        EXPECT_EQ(!holder, c.removed) << c.playerX << (c.chasing ? " chasing" : "");
        EXPECT_EQ(!marker, c.removed);
        // The rows share one test, so the scene is torn down and built again by hand to give each
        // a fresh start.
        TearDown();
        SetUp();
    }
}

TEST_F(EnemyTest, WithoutAPlayerTheCreatureStandsStill) {
    EnemyAI* ai = Creature();
    PlayerController::instance = nullptr;
    // The creature keeps its own reference to the player, so clearing the singleton alone would
    // still leave it one.
    ai->player.Reset();
    const glm::vec3 p = Pos(ai);
    RunFor(0.5);
    EXPECT_EQ(Pos(ai), p);
}

} // namespace

namespace {

// Behind the pause menu or a full-screen ad the player can neither see nor answer a creature:
// a chasing one in reach waits there, and attacks again once the game goes on.
TEST_F(EnemyTest, PausedOrBehindAFullScreenAdTheCreaturesWait) {
    SceneObject* menuObj = scene->CreateObject("PauseMenu");
    auto* menu = menuObj->AddComponent<PauseMenu>();
    SceneObject* ad = scene->CreateObject("AdInterstitial");
    ad->AddComponent<ModalPanel>()->pausesWorld = true;
    ad->SetActive(false);
    SceneObject* items = scene->CreateObject("ItemsPanel");
    items->AddComponent<ModalPanel>(); // the world goes on behind this one
    items->SetActive(false);
    const struct {
        const char* what;
        std::function<void(bool)> hold;
        bool waits;
    } cases[] = {
        {"paused", [&](bool on) { menu->paused = on; }, true},
        {"an interstitial", [&](bool on) { ad->SetActive(on); }, true},
        {"the items panel", [&](bool on) { items->SetActive(on); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bar is refilled for each case, because a creature doesn't attack once it is empty.
        health->SetFillAmount(1.0f);
        EnemyAI* ai = Creature({0, 1.08f, 6.0f});
        ai->OnHit();
        RunFor(1.2); // chasing from here on
        ASSERT_TRUE(ai->following());
        c.hold(true);
        const glm::vec3 at = Pos(ai);
        // Taken before the hold begins. For the two cases that wait, the last check below
        // therefore needs an attack that lands after the hold ends.
        const float fill = health->fillAmount();
        RunFor(4.0);
        if (c.waits) {
            EXPECT_EQ(Pos(ai), at) << "it stands still";
            EXPECT_EQ(health->fillAmount(), fill) << "no attack lands";
        } else {
            EXPECT_LT(health->fillAmount(), fill);
        }
        c.hold(false);
        RunFor(3.0);
        EXPECT_LT(health->fillAmount(), fill) << "once the game goes on it attacks again";
        // The cases share one scene, so the creature is removed with its holder; otherwise it
        // would go on draining the same bar in the next case.
        Destroy(ai->parent.Get());
        Step();
    }
}

} // namespace
