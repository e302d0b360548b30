/*
 * Builds the game's display and its loading screen on two canvases, and hands the parts that
 * change during play to the components that drive them. BuildMainSceneHud makes sure the block
 * sprites exist, then adds the hotbar, bars, counters and panels, storing references in PlayerIO
 * and PlayerController as it goes. Presses come back to PlayerIO through a Ref or through a method
 * called by name. BuildLoadingScreen stands apart and returns its parts for the caller to connect.
 */
#include "game/scenes/MainSceneHud.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/UiElements.h"
#include "game/assets/AtlasPainter.h"
#include "game/assets/BlockIcons.h"
#include "game/assets/HudIcons.h"
#include "game/behaviours/UIScaleCorrection.h"
#include "game/blocks/Blocks.h"
#include "game/menus/LoadingProgress.h"
#include "game/player/HotbarClearance.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/player/TouchButtons.h"

using namespace engine;

namespace {

// Sizes are canvas units; the scale correction makes the screen's short side 1000 of them. A
// finger's target is at least 118 across with 24 between (44 and 9 CSS pixels on a phone whose
// short side is 375).
constexpr float kSlot = 142.0f;
// The finger target: 44 pixels of 375 are 117.3 of 1000 units, rounded up to 118. The 142 pitch
// then leaves the gap of 24.
constexpr float kSlotFace = 118.0f;
constexpr float kIcon = 84.0f;
// The extra 12 gives 6 more at each end, so the outer faces stand 18 from the bar's edge, the same
// as above and below them.
constexpr float kHotbarWidth = kSlot * PlayerIO::kSlots + 12.0f;
constexpr float kHotbarHeight = kSlot + 12.0f;
constexpr float kMargin = 12.0f;

const glm::vec4 kPanel{0.08f, 0.08f, 0.1f, 0.82f};
const glm::vec4 kCell{0.0f, 0.0f, 0.0f, 0.42f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kShadow{0, 0, 0, 0.6f};

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};

void DriveScale(SceneObject& canvas) {
    // The canvas must already have its CanvasScaler when this is called.
    auto* fix = canvas.AddComponent<UIScaleCorrection>();
    fix->canvas = canvas.GetComponent<CanvasScaler>()->ref<CanvasScaler>();
}

// Both texts as one pair, so the shadow always sits under the light copy.
Text* AddShadowedText(Scene& scene, SceneObject& parent, const std::string& name,
                      const std::string& text, int size, Text** shadowOut = nullptr) {
    // The shadow is created first, so the light copy is drawn over it, and it is moved 2 units
    // right and down. The two texts are not linked: whoever changes the text later has to set
    // both, which is what shadowOut is for.
    SceneObject* shadow = CreateStretched(scene, name + "Shadow", parent.transform());
    shadow->GetComponent<RectTransform>()->SetOffset({2, -2});
    Text* s = AddText(*shadow, text, size, kShadow);
    SceneObject* light = CreateStretched(scene, name, parent.transform());
    if (shadowOut) *shadowOut = s;
    return AddText(*light, text, size, kWhite);
}

void BuildCrosshair(Scene& scene, SceneObject& canvas) {
    SceneObject* cross =
        CreateElement(scene, "Crosshair", canvas.transform(), kCentre, {}, {36, 36});
    // A dark rim under the white lines keeps them visible against snow and sky alike.
    const glm::vec2 bars[] = {{36, 5}, {5, 36}};
    // All rims come before any white line; otherwise the second bar's rim would darken the first
    // line where they cross. Each rim is 2 units wider on every side, so the 36 by 5 bar gets one
    // of 40 by 9.
    for (glm::vec2 bar : bars) {
        SceneObject* rim = CreateElement(scene, "Rim", cross->transform(), kCentre, {}, bar + 4.0f);
        AddImage(*rim, {0, 0, 0, 0.35f})->raycastTarget = false;
    }
    for (glm::vec2 bar : bars) {
        SceneObject* line = CreateElement(scene, "Line", cross->transform(), kCentre, {}, bar);
        AddImage(*line, {1, 1, 1, 0.9f})->raycastTarget = false;
    }
}

SceneObject* BuildHotbar(Scene& scene, SceneObject& canvas, PlayerIO& io) {
    // BuildMainScene looks this object up by the name "Hotbar" to give it to the touch controls.
    SceneObject* bar = CreateElement(scene, "Hotbar", canvas.transform(), kBottom, {0, kMargin},
                                     {kHotbarWidth, kHotbarHeight});
    // Between its slots the hotbar lets touches through to the view drag.
    AddImage(*bar, {0, 0, 0, 0.3f})->raycastTarget = false;
    // The block list must be set before the display is built. It may be shorter than the hotbar.
    const std::vector<uint8_t>& blocks = *io.hotbarBlocks;
    for (int i = 0; i < PlayerIO::kSlots; ++i) {
        // Spreads the slots evenly around the bar's centre, 142 apart. In a bar of nine, slot 0
        // would lie at (0 - 4) * 142 = -568 and slot 4 at 0.
        const float x = (static_cast<float>(i) - (PlayerIO::kSlots - 1) * 0.5f) * kSlot;
        // The indicator is a child of the same bar with the same anchor, so a slot's x serves as
        // the indicator's x unchanged.
        io.indicatorXPositions[static_cast<size_t>(i)] = x;
        SceneObject* slot = CreateElement(scene, "Slot" + std::to_string(i), bar->transform(),
                                          kCentre, {x, 0}, {kSlotFace, kSlotFace});
        AddImage(*slot, kCell);
        // On a touch screen, with no wheel, a tap on a slot selects it.
        slot->AddComponent<Button>()->onClick.AddListener([player = io.ref<PlayerIO>(), i] {
            if (PlayerIO* p = player.Get()) p->currentSlot = i;
        });
        SceneObject* iconObj =
            CreateElement(scene, "Icon", slot->transform(), kCentre, {}, {kIcon, kIcon});
        Image* icon = AddImage(*iconObj, kWhite);
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        // A slot past the end of the list takes 0. Sprites start with block 1 at element 0, so an
        // id equal to the list's size is still in range, and a slot holding air gets no sprite.
        const size_t b =
            static_cast<size_t>(i) < blocks.size() ? blocks[static_cast<size_t>(i)] : 0;
        if (b != game::blocks::kAir && b <= io.spritesByBlockID.size())
            icon->sprite = io.spritesByBlockID[b - 1];
        // Stored for empty slots too, so that a block put there later has an icon to show it.
        io.hotbarBlockSprites[static_cast<size_t>(i)] = icon->ref<Image>();
    }
    // Keeps the index within the stored positions; io.currentSlot itself is left as it was.
    const int current = std::clamp(io.currentSlot, 0, PlayerIO::kSlots - 1);
    // At 132 across, the frame reaches 7 units past the slot's face on each side, well inside the
    // gap of 24. It lies over the slot, so it must not be a raycast target or it would take the
    // selected slot's taps.
    SceneObject* indicator =
        CreateElement(scene, "Indicator", bar->transform(), kCentre,
                      {io.indicatorXPositions[static_cast<size_t>(current)], 0},
                      {kSlotFace + 14, kSlotFace + 14});
    AddImage(*indicator, kWhite, Sprite::Create(FrameTexture()))->raycastTarget = false;
    io.indicator = indicator->ref();
    return bar;
}

SceneObject* BuildHealthBar(Scene& scene, SceneObject& canvas, PlayerController& controller) {
    // Just above the hotbar's left half.
    constexpr float kWidth = kHotbarWidth * 0.45f, kHeight = 26.0f;
    // The left edge starts 40 units in from the hotbar's, which leaves room for the heart. The
    // height is that of the middle: 12 + 154 + 10 + 13 = 189 above the screen's bottom.
    SceneObject* frame = CreateElement(scene, "Health", canvas.transform(), kBottom,
                                       {-kHotbarWidth * 0.5f + kWidth * 0.5f + 40.0f,
                                        kMargin + kHotbarHeight + 10.0f + kHeight * 0.5f},
                                       {kWidth, kHeight});
    RectTransform* rt = frame->GetComponent<RectTransform>();
    // The offset was worked out for the frame's middle, so the pivot has to be there too.
    rt->pivot = {0.5f, 0.5f};
    AddImage(*frame, {0, 0, 0, 0.55f})->raycastTarget = false;
    // The inset of 3 leaves the dark frame visible as a rim around the fill.
    SceneObject* fillObj = CreateStretched(scene, "HealthBar", frame->transform(), 3.0f);
    Image* fill = AddImage(*fillObj, {0.86f, 0.13f, 0.16f, 1.0f});
    // A filled image shows the share given by its fill amount, so health changes need no resizing.
    // It starts full.
    fill->type = ImageType::Filled;
    fill->raycastTarget = false;
    fill->SetFillAmount(1.0f);
    controller.HealthBar = fill->ref<Image>();
    SceneObject* heart =
        CreateElement(scene, "Heart", frame->transform(), {0.0f, 0.5f}, {-40.0f, 0.0f}, {36, 36});
    AddImage(*heart, kWhite, Sprite::Create(game::HeartIcon()))->raycastTarget = false;
    return frame;
}

void BuildCounters(Scene& scene, SceneObject& canvas, PlayerIO& io) {
    SceneObject* panel =
        CreateElement(scene, "Counters", canvas.transform(), kTop, {0, -kMargin}, {320, 60});
    AddImage(*panel, {0, 0, 0, 0.35f})->raycastTarget = false;
    // One row of the counter panel: the stem of its objects' names, its picture, its left edge
    // from the panel's centre, and the PlayerIO reference that receives the label.
    struct Counter {
        const char* name;
        std::shared_ptr<Texture> icon;
        float x;
        Ref<Text>* field;
    } counters[] = {{"HealthConnection", game::HeartIcon(), -145, &io.txt_HealthConnection},
                    {"StarConnection", game::StarIcon(), 5, &io.txt_StarConnection}};
    for (const Counter& c : counters) {
        // Icon and label are placed from the counter's left edge. For health at -145 the icon is
        // centred at -117 and the label runs from -95 to -5; the star's icon then begins at 14, so
        // the two counters do not meet.
        SceneObject* icon = CreateElement(scene, std::string(c.name) + "Icon", panel->transform(),
                                          {0.5f, 0.5f}, {c.x + 28, 0}, {38, 38});
        AddImage(*icon, kWhite, Sprite::Create(c.icon))->raycastTarget = false;
        SceneObject* label = CreateElement(scene, std::string("txt_") + c.name, panel->transform(),
                                           {0.5f, 0.5f}, {c.x + 95, 0}, {90, 50});
        *c.field = AddText(*label, "0", 34, kWhite, TextAnchor::MiddleLeft)->ref<Text>();
    }
}

// The common start of the block and items panels: background, title and modal behaviour. The title
// takes the top 64 units, which the callers' layouts have to leave free.
SceneObject* Panel(Scene& scene, SceneObject& canvas, const char* name, const char* title,
                   glm::vec2 size) {
    SceneObject* panel = CreateElement(scene, name, canvas.transform(), kCentre, {}, size);
    AddImage(*panel, kPanel); // catches the pointer, so clicks do not fall through
    SceneObject* head =
        CreateElement(scene, "Title", panel->transform(), kTop, {0, -8}, {size.x, 56});
    AddShadowedText(scene, *head, "TitleText", title, 34);
    // The pointer is free for its cells and buttons while it is open, and the player rests.
    panel->AddComponent<ModalPanel>();
    // Hidden from the start; the callers add the contents to the inactive panel and keep the
    // reference that opens it.
    panel->SetActive(false);
    return panel;
}

void BuildBlockInventory(Scene& scene, SceneObject& canvas, PlayerIO& io) {
    // Wide and low, between the hotbar (in use while it is open) and the keys in the top
    // corners; the buttons on the right go while it is open.
    constexpr int kColumns = 10;
    constexpr float kCellSize = 142.0f;
    std::vector<int> blocks;
    // Ids run from 1 up to and including the last tiled block. A new pickable block in that range
    // gets a cell without further changes, and the panel grows when a row is full.
    for (int b = 1; b <= game::kLastTiledBlock; ++b)
        if (game::blocks::IsPickable(static_cast<uint8_t>(b))) blocks.push_back(b);
    // Rounds up, so a part-filled row counts: 20 blocks give (20 + 9) / 10 = 2 rows, and 21 give
    // 3.
    const int rows = (static_cast<int>(blocks.size()) + kColumns - 1) / kColumns;
    const glm::vec2 size{kColumns * kCellSize + 32.0f, rows * kCellSize + 80.0f};
    SceneObject* panel = Panel(scene, canvas, "BlockInventory", "Blocks", size);
    Ref<PlayerIO> player = io.ref<PlayerIO>();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int block = blocks[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Centres the grid and then lowers it by 24 to clear the title. With 3 rows the panel is
        // 506 high and row 0 lies at 142 - 24 = 118, so its faces end at 177, below the title's
        // lower edge at 189.
        const glm::vec2 at{(col - (kColumns - 1) * 0.5f) * kCellSize,
                           -((row - (rows - 1) * 0.5f) * kCellSize) - 24.0f};
        SceneObject* cell = CreateElement(scene, "Block" + std::to_string(block),
                                          panel->transform(), kCentre, at, {kSlotFace, kSlotFace});
        AddImage(*cell, kCell);
        SceneObject* iconObj =
            CreateElement(scene, "Icon", cell->transform(), kCentre, {}, {kIcon, kIcon});
        Image* icon = AddImage(*iconObj, kWhite);
        icon->raycastTarget = false;
        // The same shift by one as in the hotbar: block 1 uses element 0, and the last sprite
        // belongs to the id equal to the size.
        if (static_cast<size_t>(block) <= io.spritesByBlockID.size())
            icon->sprite = io.spritesByBlockID[static_cast<size_t>(block) - 1];
        icon->preserveAspect = true;
        cell->AddComponent<Button>()->onClick.AddListener([player, block] {
            if (PlayerIO* p = player.Get()) p->SetHotbarBlock(block);
        });
    }
    // The method is given as text, so renaming CloseInventory means changing this string and the
    // ones in the items panel as well; the compiler does not check them.
    panel->AddComponent<FocusScope>()->onBack.AddCall(io.ref<Behaviour>(), "CloseInventory");
    io.inventory = panel->ref();
}

void BuildItemsPanel(Scene& scene, SceneObject& canvas, PlayerIO& io) {
    // The frame only: the collected-items inventory fills its cells.
    constexpr int kColumns = 5, kRows = 3;
    constexpr float kCellSize = 130.0f;
    const glm::vec2 size{kColumns * kCellSize + 32.0f, kRows * kCellSize + 236.0f};
    SceneObject* panel = Panel(scene, canvas, "ItemsInventory", "Bag", size);
    panel->AddComponent<FocusScope>()->onBack.AddCall(io.ref<Behaviour>(), "CloseInventory");
    // ContentPanel in the creature setup finds this grid by the name "Cells" and copies its place
    // and size for the tiles, so the name and the tiles' layout depend on it.
    SceneObject* grid = CreateElement(scene, "Cells", panel->transform(), kCentre, {0, 20},
                                      {kColumns * kCellSize, kRows * kCellSize});
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Rows count downwards from the top: r = 0, 1, 2 give y = 130, 0, -130. Column 0 lies
            // at x = -260.
            const glm::vec2 at{(c - (kColumns - 1) * 0.5f) * kCellSize,
                               ((kRows - 1) * 0.5f - r) * kCellSize};
            SceneObject* cell = CreateElement(scene, "Cell", grid->transform(), kCentre, at,
                                              {kCellSize - 8, kCellSize - 8});
            // The colour assigned afterwards replaces kCell, so the frame shows as a faint light
            // outline and not as a dark cell.
            AddImage(*cell, kCell, Sprite::Create(FrameTexture()))->color = {1, 1, 1, 0.25f};
        }
    SceneObject* close =
        CreateElement(scene, "Close", panel->transform(), kBottom, {0, 20}, {260, 124});
    AddImage(*close, {0.3f, 0.3f, 0.34f, 1.0f});
    AddText(*close, "Close", 36, kWhite);
    close->AddComponent<Button>()->onClick.AddCall(io.ref<Behaviour>(), "CloseInventory");
    io.inventory_new = panel->ref();
}

void BuildItemsButton(Scene& scene, SceneObject& canvas, PlayerIO& io) {
    // The bag of what creatures dropped, in the top left corner beside the pause key, away from
    // the block inventory's key in the top right: two corners, two names. In units, as the
    // touch layout's keys are, so it keeps its place beside the pause key on any screen.
    const UnitPlace pause = *game::TouchButtons().Find("Pause")->place;
    SceneObject* btn = CreateElement(scene, "InventoryButton", canvas.transform(), pause.anchor,
                                     {0.0f, 0.0f}, pause.size);
    // With the pivot in the lower left corner, the offset below names that corner. The zero offset
    // given at creation only stands until then. Moving by the pause key's width plus 30 means that
    // the button follows if the key is resized.
    auto* place = btn->GetComponent<RectTransform>();
    place->pivot = {0.0f, 0.0f};
    place->SetOffset(pause.offset + glm::vec2(pause.size.x + 30.0f, 0.0f));
    AddImage(*btn, {0.1f, 0.1f, 0.12f, 0.7f});
    AddText(*btn, "Bag", 34, kWhite);
    btn->AddComponent<Button>()->onClick.AddCall(io.ref<Behaviour>(), "OnNewInventory");
    io.inventory_Btn = btn->ref();
}

} // namespace

LoadingScreenParts BuildLoadingScreen(Scene& scene) {
    // Order 100 draws it over the display's canvas, which has order 0.
    SceneObject* canvas = CreateCanvas(scene, "LoadingCanvas", 100);
    DriveScale(*canvas);
    LoadingScreenParts parts;
    parts.screen = CreateStretched(scene, "LoadingScreen", canvas->transform());
    // This full-screen image stays a raycast target, unlike the track and bar, so touches do not
    // reach the display beneath.
    AddImage(*parts.screen, {0.16f, 0.19f, 0.24f, 1.0f});
    SceneObject* band =
        CreateElement(scene, "LoadingBand", parts.screen->transform(), kCentre, {}, {900, 120});
    // The first stage's text arrives 2 s in; until then the screen says what it is.
    parts.info = AddShadowedText(scene, *band, "LoadingInfo", "Loading", 44, &parts.shadow);
    // The band reaches 60 below the centre and the track starts at 96 below it, which keeps the
    // bar clear of the text.
    SceneObject* track = CreateElement(scene, "LoadingTrack", parts.screen->transform(), kCentre,
                                       {0, -110}, {700, 28});
    AddImage(*track, {0.0f, 0.0f, 0.0f, 0.4f})->raycastTarget = false;
    SceneObject* barObj = CreateStretched(scene, "LoadingBar", track->transform(), 4.0f);
    Image* bar = AddImage(*barObj, {0.36f, 0.72f, 0.32f, 1.0f});
    bar->type = ImageType::Filled;
    bar->raycastTarget = false;
    bar->SetFillAmount(0.0f);
    // The component sits on the screen object itself, so it is switched off together with the
    // screen it serves.
    parts.screen->AddComponent<LoadingProgress>()->fill = bar->ref<Image>();
    return parts;
}

void BuildMainSceneHud(Scene& scene, PlayerIO& io, PlayerController& controller) {
    // Must come before the hotbar and the block inventory, which both copy sprites out of this
    // list. A list that is already filled is kept, which also spares painting the icons again.
    if (io.spritesByBlockID.empty())
        io.spritesByBlockID =
            game::BlockIconSprites(game::PaintBlockIcons(*game::BlockAtlasTexture()));
    SceneObject* canvas = CreateCanvas(scene, "Canvas", 0);
    DriveScale(*canvas);
    BuildCrosshair(scene, *canvas);
    SceneObject* hotbar = BuildHotbar(scene, *canvas, io);
    SceneObject* health = BuildHealthBar(scene, *canvas, controller);
    // On a touch screen the hotbar keeps clear of the buttons along the right edge.
    auto* shift = canvas->AddComponent<HotbarClearance>();
    // Both are handed over together, so the health bar keeps its place above the hotbar when they
    // shift.
    shift->elements = {hotbar->ref(), health->ref()};
    shift->width = kHotbarWidth;
    BuildCounters(scene, *canvas, io);
    BuildItemsButton(scene, *canvas, io);
    // The panels are made last, so that once open they are drawn over the rest of this canvas.
    BuildBlockInventory(scene, *canvas, io);
    BuildItemsPanel(scene, *canvas, io);
}
