// The collected-items inventory: its saved JSON text, tiles and counts, the restart, the reset,
// refused kinds and pictures, and a stored text that cannot be read.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/creatures/InventorySave.h"
#include "game/creatures/TileCountText.h"
#include "game/scenes/MainSceneCreatures.h"
#include "tests/game/creatures/CreatureFixture.h"

using namespace engine;
using Kind = SpawnObjectIdentity;

namespace {

// Builds a started inventory in the creature scene, changes it through AddItem and RemoveItem, and
// compares three views of the result: the saved text, the counts in memory and the tiles under the
// panel. Several tests write a text into the preferences first and then start the inventory, since
// it loads on starting. A restart goes through the preferences file, so only what was written to
// disk comes back.
class InventoryTest : public CreatureScene {
  protected:
    using Configure = std::function<void(NewInventorySystem&)>;

    // An inventory with a picture for every kind from CowLeather to Stone, the game's tile, and
    // a panel for the tiles; started.
    NewInventorySystem* Inventory(const Configure& configure = {}) {
        // Waking is held back until the pictures, the tile template and the panel are set, so the
        // inventory never starts half configured.
        scene->BeginDeferAwake();
        content = scene->CreateObject("Content");
        SceneObject* o = scene->CreateObject("NewInventorySystem");
        auto* inv = o->AddComponent<NewInventorySystem>();
        // Kind k gets picture k, so tests can look up the expected picture by the kind's number,
        // such as pictures[4] for Egg. Kind 0, None, is left out on purpose.
        for (int k = 1; k <= 8; ++k)
            inv->itemPrefabsList.push_back({static_cast<Kind>(k), Picture(k)});
        inv->inventoryItemPrefab = ItemTileTemplate();
        inv->contentPanel = content->ref();
        // Runs last, so a test can alter the finished list or template before the inventory wakes.
        if (configure) configure(*inv);
        scene->EndDeferAwake();
        Step();
        return inv;
    }
    // The game quits and starts again: the store is read back from its file.
    NewInventorySystem* Restart(NewInventorySystem* inv, const Configure& configure = {}) {
        Destroy(&inv->sceneObject());
        Destroy(content);
        // The frame lets the old inventory go first; while one is alive, a new one removes itself.
        Step();
        // Setting the path again reads the file afresh, dropping whatever was only in memory.
        Preferences::SetPath(dir_ / "preferences.json");
        return Inventory(configure);
    }

    // Pictures are made on first use and kept, so the same number gives the same Sprite and tests
    // can compare pointers. The list grows to k + 1 places, and numbers not asked for stay null.
    std::shared_ptr<Sprite> Picture(int k) {
        if (pictures.size() <= static_cast<size_t>(k)) pictures.resize(static_cast<size_t>(k) + 1);
        if (!pictures[static_cast<size_t>(k)])
            pictures[static_cast<size_t>(k)] =
                Sprite::Create(std::make_shared<Texture>(2, 2), {0, 0, 1, 1}, std::to_string(k));
        return pictures[static_cast<size_t>(k)];
    }
    static std::string Saved() { return Preferences::GetString(NewInventorySystem::kSaveKey); }

    // The count on each live tile of the panel, in the panel's order.
    std::vector<std::string> Tiles() const {
        std::vector<std::string> out;
        for (Transform* t : content->transform().children()) {
            // A tile that has been destroyed may still hang under the panel until it is cleared
            // away.
            if (t->sceneObject().destroyed()) continue;
            // The count is found by position, as the tile's last child; a template with its text
            // elsewhere would break this.
            const Transform* last = t->GetChild(t->childCount() - 1);
            out.push_back(last->sceneObject().GetComponent<Text>()->text);
        }
        return out;
    }
    static const Sprite* PictureOf(SceneObject* tile) {
        return tile ? tile->GetComponentInChildren<Image>(true)->sprite.get() : nullptr;
    }

    SceneObject* content = nullptr;
    std::vector<std::shared_ptr<Sprite>> pictures;
};

TEST_F(InventoryTest, SavedTextsAreCompactWithTheMembersInOrder) {
    NewInventorySystem* inv = Inventory();
    EXPECT_FALSE(Preferences::HasKey("NewInventory")) << "nothing saved before a change";
    inv->AddItem(Kind::Bone);
    inv->AddItem(Kind::Bone);
    inv->AddItem(Kind::Meat);
    EXPECT_EQ(Saved(),
              R"({"itemsList":[{"itemName":"Bone","count":2},{"itemName":"Meat","count":1}]})");
    // A kind whose count reaches zero leaves the list altogether, and an empty inventory is saved
    // as an empty list, not by removing the key.
    inv->RemoveItem(Kind::Bone);
    inv->RemoveItem(Kind::Bone);
    inv->RemoveItem(Kind::Meat);
    EXPECT_EQ(Saved(), R"({"itemsList":[]})");

    // Every change reaches the file at once.
    Preferences::SetPath(dir_ / "preferences.json");
    EXPECT_EQ(Saved(), R"({"itemsList":[]})");
}

TEST_F(InventoryTest, TheFirstOfAKindMakesItsTileAndTheNextOnesOnlyCount) {
    NewInventorySystem* inv = Inventory();
    inv->AddItem(Kind::Egg);
    SceneObject* tile = inv->tile("Egg");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform().parent(), &content->transform());
    EXPECT_EQ(PictureOf(tile), pictures[4].get());
    EXPECT_EQ(Tiles(), std::vector<std::string>{"1"});
    inv->AddItem(Kind::Egg);
    inv->AddItem(Kind::Egg);
    // The same object as before: further items change the text on the tile and don't replace it.
    EXPECT_EQ(inv->tile("Egg"), tile);
    EXPECT_EQ(Tiles(), std::vector<std::string>{"3"});

    inv->RemoveItem(Kind::Egg);
    EXPECT_EQ(Tiles(), std::vector<std::string>{"2"});
    inv->RemoveItem(Kind::Egg);
    inv->RemoveItem(Kind::Egg);
    Step();
    EXPECT_TRUE(Tiles().empty()) << "the last one takes its tile away";
    const std::string saved = Saved();
    // Removing a kind that isn't held does nothing, so the saved text stays as it was.
    inv->RemoveItem(Kind::Egg);
    EXPECT_EQ(Saved(), saved);
}

TEST_F(InventoryTest, AfterARestartTheTilesComeBackInTheSavedOrderWithTheirCounts) {
    NewInventorySystem* inv = Inventory();
    // The order is that of the first pickup, not of the kinds' numbers: Stone, 8, comes before
    // CowLeather, 1. Three Stones, one CowLeather and one green give the tiles 3, 1, 1.
    for (Kind k : {Kind::Stone, Kind::CowLeather, Kind::Stone, Kind::green, Kind::Stone})
        inv->AddItem(k);
    inv = Restart(inv);
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"3", "1", "1"}));
    EXPECT_EQ(PictureOf(inv->tile("Stone")), pictures[8].get());
    EXPECT_EQ(inv->counts().Get("CowLeather"), 1);

    // A later entry of a name overwrites its count and keeps the first one's place.
    Preferences::SetString("NewInventory", R"({"itemsList":[{"itemName":"Meat","count":5},)"
                                           R"({"itemName":"Bone","count":2},)"
                                           R"({"itemName":"Meat","count":7}]})");
    // Restart reads the file again, so the text has to be written out before it.
    Preferences::Save();
    inv = Restart(inv);
    // Meat keeps its first place but takes the later 7 over the 5; Bone follows with 2.
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"7", "2"}));
}

TEST_F(InventoryTest, TheResetFlagEmptiesTheInventoryOnceAndLoadsNothing) {
    NewInventorySystem* inv = Inventory();
    inv->AddItem(Kind::Magic);
    TitleScreenManager::IsresetSurvivalData = true;
    // Captured before the restart, because the message comes while the new inventory starts.
    LogCapture log;
    inv = Restart(inv);
    EXPECT_TRUE(log.Contains("Inventory has been reset."));
    // The inventory clears the flag itself, so the start after this one loads as usual.
    EXPECT_FALSE(TitleScreenManager::IsresetSurvivalData);
    EXPECT_FALSE(Preferences::HasKey("NewInventory"));
    EXPECT_TRUE(Tiles().empty());
    EXPECT_TRUE(inv->counts().empty());
}

TEST_F(InventoryTest, KindsWithoutAPictureAreRefused) {
    NewInventorySystem* inv = Inventory();
    LogCapture log;
    // None has no picture in the usual list, and the refusal comes before anything is counted or
    // saved.
    inv->AddItem(Kind::None);
    EXPECT_TRUE(log.Contains("Item 'None' not found in the image list! Add it in the Inspector."));
    EXPECT_FALSE(Preferences::HasKey("NewInventory"));
    EXPECT_TRUE(inv->counts().empty());

    // Given a picture, None is a kind like the others.
    inv = Restart(inv, [this](NewInventorySystem& i) {
        i.itemPrefabsList.push_back({Kind::None, Picture(0)});
    });
    inv->AddItem(Kind::None);
    EXPECT_EQ(Saved(), R"({"itemsList":[{"itemName":"None","count":1}]})");
}

TEST_F(InventoryTest, TheFirstPictureOfAKindWins) {
    NewInventorySystem* inv = Inventory([this](NewInventorySystem& i) {
        // Place 1 is right after CowLeather and ahead of all the other usual entries, so picture 9
        // comes before Bone's own and is used. Picture 10 is added behind CowLeather's own and is
        // not.
        i.itemPrefabsList.insert(i.itemPrefabsList.begin() + 1, {Kind::Bone, Picture(9)});
        i.itemPrefabsList.push_back({Kind::CowLeather, Picture(10)});
    });
    inv->AddItem(Kind::Bone);
    inv->AddItem(Kind::CowLeather);
    EXPECT_EQ(PictureOf(inv->tile("Bone")), pictures[9].get());
    EXPECT_EQ(PictureOf(inv->tile("CowLeather")), pictures[1].get());
}

TEST_F(InventoryTest, NamesAreCaseSensitive) {
    Preferences::SetString("NewInventory", R"({"itemsList":[{"itemName":"Green","count":4},)"
                                           R"({"itemName":"green","count":2}]})");
    LogCapture log;
    NewInventorySystem* inv = Inventory();
    EXPECT_FALSE(inv->counts().Contains("Green")) << "no kind of that name: left out";
    EXPECT_EQ(inv->counts().Get("green"), 2);
    EXPECT_EQ(inv->tile("Green"), nullptr);
    ASSERT_NE(inv->tile("green"), nullptr);
    inv->AddItem(Kind::green);
    // The stored 2 and the new one make 3. The entry left out on loading is also gone from the
    // next saved text.
    EXPECT_EQ(Saved(), R"({"itemsList":[{"itemName":"green","count":3}]})");
}

// A text edited by hand: names of no kind, counts below one, more kinds than are shown, counts
// too wide for a tile. What is left shows tiles that mean something, with one warning in all.
TEST_F(InventoryTest, AHostileStoredTextShowsOnlyKnownKindsWithCountsThatFit) {
    std::string text = R"({"itemsList":[)";
    // The unknown names come before all the real ones, so the real kinds show up only if unknown
    // names take none of the places.
    for (int i = 0; i < 2000; ++i)
        text += R"({"itemName":"junk)" + std::to_string(i) + R"(","count":1},)";
    text += R"({"itemName":"Egg","count":-5},{"itemName":"Stone","count":0},)"
            R"({"itemName":"Magic","count":2147483647},{"itemName":"Bone","count":12345},)"
            R"({"itemName":"Meat","count":3},{"itemName":"Meat","count":0}]})";
    Preferences::SetString("NewInventory", text);
    LogCapture log;
    NewInventorySystem* inv = Inventory();
    // Magic is shortened to 2.1G and Bone to 12K. Egg is negative and Stone is zero, so neither
    // gets a tile, and Meat's later 0 overrides its 3.
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"2.1G", "12K"}));
    EXPECT_EQ(inv->counts().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Only Egg's -5 counts as negative; the two zeros are dropped without being mentioned.
    EXPECT_TRUE(log.Contains("2000 entries of unknown kinds, 1 with a negative count"));
    inv->AddItem(Kind::Egg);
    // A kind dropped on loading can still be collected: Egg starts from 1, not from -5, and goes
    // to the end.
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"2.1G", "12K", "1"}));
}

// Up to 9999 the number is shown whole; above that it is cut down, never rounded up, so 12999
// reads 12K. One decimal appears only below ten of a unit and only when it isn't zero: 1999999
// gives 1.9M, 1000000 gives 1M, and 10500000 gives 10M.
TEST(TileCountTextTest, CountsFitTheirTileAndNeverReadAsMore) {
    const struct {
        int32_t count;
        const char* shown;
    } cases[] = {{0, "0"},           {1, "1"},
                 {9999, "9999"},     {10000, "10K"},
                 {12999, "12K"},     {999999, "999K"},
                 {1000000, "1M"},    {1999999, "1.9M"},
                 {10500000, "10M"},  {999999999, "999M"},
                 {1000000000, "1G"}, {2147483647, "2.1G"}};
    for (const auto& c : cases) EXPECT_EQ(TileCountText(c.count), c.shown) << c.count;
}

TEST(InventoryCountsTest, TheKindsCapKeepsTheFirstKindsAndTheirLaterCounts) {
    std::string why;
    std::optional<InventorySave> save = InventorySave::FromJson(
        R"({"itemsList":[{"itemName":"A","count":1},{"itemName":"B","count":2},)"
        R"({"itemName":"C","count":3},{"itemName":"A","count":4}]})",
        &why);
    ASSERT_TRUE(save) << why;
    InventorySkips skipped;
    // Every name is accepted here, so only the cap of 2 is at work. A and B take the two places
    // and C is counted as skipped, but the second A still updates its count to 4 because A already
    // has a place.
    const ItemCounts counts = save->Counts([](const std::string&) { return true; }, 2, &skipped);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.Get("A"), 4);
    EXPECT_EQ(counts.Get("B"), 2);
    EXPECT_EQ(skipped.beyondCap, 1u);
}

TEST_F(InventoryTest, AStoredTextThatCannotBeReadIsKeptAsideAndTheInventoryStartsEmpty) {
    // Each text breaks one thing: the syntax, the outer shape, the key, or the type or range of a
    // member. 4294967296 is 2 to the 32nd and doesn't fit a 32-bit count. A single bad entry is
    // enough to refuse the whole text.
    for (const std::string& text : {
             std::string("not json at all"),
             std::string(R"({"itemsList":[{"itemName":"Bone","count":2})"), // cut short
             std::string(R"({"items":[]})"),
             std::string(R"({"itemsList":{"Bone":2}})"),
             std::string(R"([{"itemName":"Bone","count":2}])"),
             std::string(R"({"itemsList":[{"itemName":7,"count":2}]})"),
             std::string(R"({"itemsList":[{"itemName":"Bone","count":"2"}]})"),
             std::string(R"({"itemsList":[{"itemName":"Bone","count":2.5}]})"),
             std::string(R"({"itemsList":[{"itemName":"Bone","count":4294967296}]})"),
         }) {
        Preferences::SetString("NewInventory", text);
        Preferences::Save();
        LogCapture log;
        NewInventorySystem* inv = Inventory();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text;
        EXPECT_TRUE(log.Contains("NewInventory.bad")) << text;
        EXPECT_TRUE(inv->counts().empty()) << text;
        EXPECT_TRUE(Tiles().empty()) << text;
        EXPECT_EQ(Preferences::GetString("NewInventory.bad"), text);

        // The next save starts afresh and leaves the damaged text where it was kept.
        inv->AddItem(Kind::Bone);
        // Read back from disk, so both the new text and the one set aside are shown to have
        // reached the file.
        Preferences::SetPath(dir_ / "preferences.json");
        EXPECT_EQ(Saved(), R"({"itemsList":[{"itemName":"Bone","count":1}]})") << text;
        EXPECT_EQ(Preferences::GetString("NewInventory.bad"), text);
        TearDown();
        SetUp();
    }
}

TEST_F(InventoryTest, ATileTemplateMissingItsPartsIsLoggedAndTheCountStillKept) {
    struct Case {
        const char* what;
        ObjectTemplate tile;
        const char* message;
    };
    const ObjectTemplate noImage = [](SceneObject& o) {
        o.scene().CreateObject("Count", &o.transform())->AddComponent<Text>();
    };
    // The child is there but has no Text, unlike the next template, which has no child at all;
    // both must end in the same message.
    const ObjectTemplate noText = [](SceneObject& o) {
        o.AddComponent<Image>();
        o.scene().CreateObject("Count", &o.transform());
    };
    const ObjectTemplate noChildren = [](SceneObject& o) { o.AddComponent<Image>(); };
    for (const Case& c : {
             Case{"no template", nullptr, "Failed to instantiate prefab for Bone!"},
             Case{"no image", noImage,
                  "Image component missing in inventory prefab! Make sure the prefab has an "
                  "Image."},
             Case{"no text", noText,
                  "Text component missing in inventory prefab! Make sure the prefab has a Text "
                  "in the last child."},
             Case{"no children", noChildren, "Text component missing in inventory prefab!"},
         }) {
        NewInventorySystem* inv =
            Inventory([&](NewInventorySystem& i) { i.inventoryItemPrefab = c.tile; });
        // The template is first used when an item is added, so capturing from here on is early
        // enough.
        LogCapture log;
        inv->AddItem(Kind::Bone);
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
        EXPECT_EQ(inv->tile("Bone"), nullptr) << c.what;
        // Counting and saving don't depend on the tile, so the item isn't lost when its tile
        // cannot be made.
        EXPECT_EQ(Saved(), R"({"itemsList":[{"itemName":"Bone","count":1}]})") << c.what;
        TearDown();
        SetUp();
    }
}

TEST_F(InventoryTest, ASecondInventoryRemovesItself) {
    NewInventorySystem* first = Inventory();
    SceneObject* second = scene->CreateObject("Another");
    second->AddComponent<NewInventorySystem>();
    // Taken before the frame in which the second inventory goes, since the plain pointer is of no
    // use afterwards.
    Ref<SceneObject> secondRef = second->ref();
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(NewInventorySystem::Instance.Get(), first);
}

TEST(InventorySaveTest, ReadsBackWhatItWrites) {
    ItemCounts counts;
    counts.Set("Magic", 2147483647);
    // The lowest 32-bit value is written as a subtraction because 2147483648 by itself doesn't fit
    // an int. Writing and reading back keep negative counts; it is the step from the save to the
    // counts that drops them.
    counts.Set("Stone", -2147483647 - 1);
    const std::string text = InventorySave::From(counts).ToJson();
    std::string why;
    const auto back = InventorySave::FromJson(text, &why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->itemsList.size(), 2u);
    EXPECT_EQ(back->itemsList[0].itemName, "Magic");
    EXPECT_EQ(back->itemsList[0].count, 2147483647);
    EXPECT_EQ(back->itemsList[1].count, -2147483647 - 1);
}

} // namespace

namespace {

// An edited store can hold the largest count there is; one more pickup keeps it there.
TEST_F(InventoryTest, ACountAtTheLargestValueStaysThere) {
    Preferences::SetString("NewInventory",
                           R"({"itemsList":[{"itemName":"Bone","count":2147483647}]})");
    Preferences::Save();
    NewInventorySystem* inv = Inventory();
    // One more would overflow a signed 32-bit count, so it stays at the limit, and that same value
    // is saved.
    inv->AddItem(Kind::Bone);
    EXPECT_EQ(inv->counts().Get("Bone"), 2147483647);
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"2.1G"})) << "shortened to fit its tile";
    EXPECT_EQ(Saved(), R"({"itemsList":[{"itemName":"Bone","count":2147483647}]})");
}

} // namespace
