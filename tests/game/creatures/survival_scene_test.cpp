// The survival content of the game scene: the creature templates and their animations, the loot
// and its pictures, the items panel's tiles, and a creature struck down whose loot ends up in
// the saved inventory.
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assets/LootLooks.h"
#include "game/creatures/CreatureHolder.h"
#include "game/creatures/SpawnOnSurface.h"
#include "game/items/ObjectIdentity.h"
#include "game/player/PlayerIO.h"
#include "game/scenes/CreatureTemplates.h"
#include "game/scenes/MainSceneCreatures.h"
#include "game/scenes/MainSceneHud.h"
#include "tests/game/creatures/CreatureFixture.h"

using namespace engine;
using Kind = SpawnObjectIdentity;

namespace {

// The fixture puts the HUD, a spawner and the creature setup on top of the plain creature scene,
// then runs one frame so that each test starts from a scene that is awake. The tests take creature
// templates from the spawner's list and place them by hand, so they choose which creature stands
// where.
class SurvivalSceneTest : public CreatureScene {
  protected:
    void SetUp() override {
        CreatureScene::SetUp();
        Input::SetScreenSize({1280, 720});
        // Holds back the Awake calls until everything below is built, because the HUD and the
        // creature setup both work on the PlayerIO added next.
        scene->BeginDeferAwake();
        io = player->AddComponent<PlayerIO>();
        BuildMainSceneHud(*scene, *io, *pc);
        spawner = scene->CreateObject("EnemiesSpawner")->AddComponent<SpawnOnSurface>();
        // Off before the first frame, so no pass of its own adds creatures to those a test places;
        // its template list stays readable.
        spawner->SetEnabled(false);
        SetupMainSceneCreatures(*scene, *io, *spawner);
        scene->EndDeferAwake();
        Step();
    }
    // Collects every live, active ObjectIdentity in the scene, whoever made it. Loot that has been
    // picked up is deactivated and so drops out. The pointers are not owned and last only as long
    // as their objects.
    std::vector<ObjectIdentity*> Drops() const {
        std::vector<ObjectIdentity*> out;
        for (auto& o : scene->objects())
            if (!o->destroyed() && o->activeInHierarchy())
                if (auto* id = o->GetComponent<ObjectIdentity>()) out.push_back(id);
        return out;
    }
    static Transform* Content(PlayerIO& io) {
        return io.inventory_new->transform().Find("Content");
    }

    PlayerIO* io = nullptr;
    SpawnOnSurface* spawner = nullptr;
};

TEST_F(SurvivalSceneTest, EachCreatureHasTheNamedPartsAndALookOfItsOwn) {
    ASSERT_EQ(spawner->objectToSpawn.size(), 3u);
    // Compared by address: three entries at the end mean that no two creatures share a material,
    // so a flash on one can't colour another.
    std::set<const Material*> materials;
    std::set<std::string> names;
    float x = 0.0f;
    for (const ObjectTemplate& t : spawner->objectToSpawn) {
        // The sum is stored before use, so the creatures stand at x = 4, 8 and 12, apart from each
        // other.
        EnemyAI* ai = Spawn(t, {x += 4.0f, 0, 8});
        SceneObject& body = ai->sceneObject();
        SCOPED_TRACE(ai->parent->name);
        names.insert(ai->parent->name);
        EXPECT_EQ(body.tag, "Enemy");
        EXPECT_EQ(ai->parent.Get(), &body.transform().parent()->sceneObject());
        EXPECT_NE(ai->parent->GetComponent<CreatureHolder>(), nullptr);
        EXPECT_NE(body.GetComponent<CharacterController>(), nullptr);
        auto* hurt = body.GetComponent<BoxCollider>();
        ASSERT_NE(hurt, nullptr);
        EXPECT_TRUE(hurt->isTrigger());
        EXPECT_NE(body.GetComponent<AudioSource>(), nullptr);
        auto* anim = body.GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        for (const char* s : {"Walk", "Charge", "Attack", "Death"}) EXPECT_TRUE(anim->HasState(s));
        ASSERT_NE(ai->material, nullptr);
        materials.insert(ai->material.get());
        for (auto* r : body.GetComponentsInChildren<MeshRenderer>())
            EXPECT_EQ(r->material, ai->material) << "the flash reaches every part";
        EXPECT_FALSE(ai->SpawnObjects.empty());
        EXPECT_TRUE(ai->SpawnModal);
    }
    EXPECT_EQ(materials.size(), 3u);
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(SurvivalSceneTest, TheAnimatorWalksChargesAttacksAndFalls) {
    PutPlayer({0, 1.08f, 2.0f});
    EnemyAI* ai = Spawn(spawner->objectToSpawn[2], {0, 0, 0});
    auto* anim = ai->sceneObject().GetComponent<Animator>();
    // Reads layer 0 afresh on every call, so the same lambda serves after each step.
    const auto state = [&] { return anim->GetCurrentAnimatorStateInfo(0).name; };
    Step(2);
    EXPECT_EQ(state(), "Walk");
    EXPECT_TRUE(anim->GetBool("IsRunning"));
    ai->OnHit();
    Step(2);
    EXPECT_EQ(state(), "Charge");
    RunFor(3.0);
    // A health bar below full shows that an attack landed, not merely that its animation played.
    EXPECT_LT(pc->HealthBar->fillAmount(), 1.0f);
    EXPECT_EQ(state(), "Attack");
    Transform* model = ai->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    // With the hit that started the charge this makes ten, as many as the loot test below deals.
    for (int i = 0; i < 9; ++i) ai->OnHit();
    RunFor(0.8);
    EXPECT_EQ(state(), "Death");
    EXPECT_GT(std::fabs(model->localEulerAngles().x - 180.0f), 60.0f) << "it has fallen over";
}

TEST_F(SurvivalSceneTest, LootIsASpinningTriggerOfItsKindThatSettlesOnTheGround) {
    // Starts at 1 to leave out None, and covers the count minus one real kinds.
    for (int k = 1; k < kSpawnObjectIdentityCount; ++k) {
        const auto kind = static_cast<Kind>(k);
        SceneObject* o =
            Instantiate(LootTemplate(kind), {2.0f * k, 3.0f, 5}, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(o->GetComponent<ObjectIdentity>()->SpawnObjectIdentity, kind);
        auto* trigger = o->GetComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
    }
    // Away from the player, who would pick it up.
    SceneObject* meat = Instantiate(LootTemplate(Kind::Meat), {-6, 3, -6}, glm::quat(1, 0, 0, 0));
    // A single frame has to bring it from y = 3 to within 1e-4 of the floor, so the drop can't be
    // spread over several frames.
    Step();
    EXPECT_NEAR(meat->transform().position().y, 0.0f, 1e-4f) << "dropped in mid-air, it falls";
    Transform* model = meat->transform().Find("Model");
    const glm::quat before = model->rotation();
    RunFor(0.5);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign carries no meaning, hence the fabs. Below 0.999 means a turn of more than about 5
    // degrees.
    EXPECT_LT(std::fabs(glm::dot(before, model->rotation())), 0.999f) << "it turns";
    // The root rests on the ground while the Model child is held above it, so the two heights are
    // checked separately.
    EXPECT_GT(model->localPosition.y, 0.0f);
}

TEST_F(SurvivalSceneTest, EveryKindHasAPictureOfItsOwn) {
    // Holds whole pixel buffers, so two kinds with identical pictures would collapse into one
    // entry and fail the size check below.
    std::set<std::vector<uint8_t>> seen;
    for (int k = 1; k < kSpawnObjectIdentityCount; ++k) {
        auto icon = game::LootIcon(static_cast<Kind>(k));
        ASSERT_NE(icon, nullptr);
        int opaque = 0, clear = 0;
        // Four bytes a pixel with alpha last, so the walk starts at index 3. Half-transparent
        // pixels count for neither side; a 64 x 64 picture would need more than 512 of each.
        for (size_t i = 3; i < icon->pixels.size(); i += 4) {
            opaque += icon->pixels[i] == 255;
            clear += icon->pixels[i] == 0;
        }
        EXPECT_GT(opaque, icon->width * icon->height / 8) << k;
        EXPECT_GT(clear, icon->width * icon->height / 8) << k << ": the item, not a square";
        seen.insert(icon->pixels);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kSpawnObjectIdentityCount - 1));
    EXPECT_EQ(game::LootIcon(Kind::None), nullptr);
}

TEST_F(SurvivalSceneTest, TilesFillThePanelsFramesInOrder) {
    NewInventorySystem* inv = NewInventorySystem::Instance.Get();
    ASSERT_NE(inv, nullptr);
    for (int k = 1; k <= 8; ++k) inv->AddItem(static_cast<Kind>(k));
    io->inventory_new->SetActive(true);
    // Runs a frame with the panel active before any screen rectangle is read.
    Step();
    Transform* frames = io->inventory_new->transform().Find("Cells");
    ASSERT_NE(frames, nullptr);
    for (int k = 1; k <= 8; ++k) {
        SceneObject* tile = inv->tile(SpawnObjectIdentityName(static_cast<Kind>(k)));
        ASSERT_NE(tile, nullptr);
        const UiRect got = tile->GetComponent<RectTransform>()->screenRect();
        // Kinds count from 1 and children from 0: the first item added belongs in child 0, the
        // eighth in child 7.
        const UiRect want = frames->GetChild(static_cast<size_t>(k - 1))
                                ->sceneObject()
                                .GetComponent<RectTransform>()
                                ->screenRect();
        EXPECT_NEAR(got.center().x, want.center().x, 0.5f) << k;
        EXPECT_NEAR(got.center().y, want.center().y, 0.5f) << k;
    }
}

// The player's strike reaches a creature through EnemyAI::OnHit and the pickup step hands the
// loot's kind to NewInventorySystem::AddItem; both are called here as those steps call them.
TEST_F(SurvivalSceneTest, AStruckDownCreaturesLootEndsUpInTheSavedInventory) {
    PutPlayer({0, 1.08f, -2.5f});
    EnemyAI* ai = Spawn(spawner->objectToSpawn[0], {0, 0, 0});
    // A Ref tests false once its object is destroyed, so it can be checked after the creature is
    // gone, when ai must no longer be used.
    Ref<SceneObject> holder = ai->parent;
    Step();
    for (int i = 0; i < 10; ++i) {
        ai->OnHit();
        RunFor(0.25);
    }
    RunFor(1.0);
    EXPECT_FALSE(holder) << "the creature and its holder are gone";
    ObjectIdentity* loot = nullptr;
    // Keeps the last drop whose kind comes no later than Stone in the enum; later kinds are passed
    // over.
    for (ObjectIdentity* d : Drops())
        if (d->SpawnObjectIdentity <= Kind::Stone) loot = d;
    ASSERT_NE(loot, nullptr);
    const Kind kind = loot->SpawnObjectIdentity;

    loot->sceneObject().GetComponent<BoxCollider>()->SetEnabled(false);
    NewInventorySystem::Instance->AddItem(kind);
    loot->sceneObject().SetActive(false);

    const std::string name = SpawnObjectIdentityName(kind);
    // Compared as exact text, so field order and spacing matter. For a name of Meat it reads
    // {"itemsList":[{"itemName":"Meat","count":1}]}.
    EXPECT_EQ(Preferences::GetString("NewInventory"),
              R"({"itemsList":[{"itemName":")" + name + R"(","count":1}]})");
    SceneObject* tile = NewInventorySystem::Instance->tile(name);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform().parent(), Content(*io));
    // Compares the texture itself, not its pixels, so LootIcon has to return the same one on each
    // call for a kind.
    EXPECT_EQ(tile->GetComponent<Image>()->sprite->texture, game::LootIcon(kind));
    const Transform& t = tile->transform();
    // The count is read from the tile's last child, so anything added after it in the tile would
    // break this lookup.
    EXPECT_EQ(t.GetChild(t.childCount() - 1)->sceneObject().GetComponent<Text>()->text, "1");
}

} // namespace
