// The game scene: the pause menu (first, since the world's start-up writes the saved options into
// it), the world, the player with its hand and heads-up display, the loading screen over them,
// the walls at the world's sides, the touch controls, the creature spawner and the two sound
// players.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/input/OnScreenControls.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/render/ScreenEffect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsCall.h"
#include "game/assets/AxeHand.h"
#include "game/assets/sounds/GameSounds.h"
#include "game/assets/sounds/MusicTrack.h"
#include "game/audio/SoundEffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/creatures/SpawnOnSurface.h"
#include "game/menus/PauseMenu.h"
#include "game/meshing/ChunkTemplate.h"
#include "game/player/BlockSoundStems.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/player/PointerScript.h"
#include "game/player/TouchActionsShown.h"
#include "game/player/TouchButtons.h"
#include "game/scenes/ControlsHintCard.h"
#include "game/scenes/MainSceneCreatures.h"
#include "game/scenes/MainSceneHud.h"
#include "game/scenes/MainSceneRendering.h"
#include "game/scenes/PauseMenuPanels.h"
#include "game/scenes/PlayerReticles.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/BlockParticles.h"
#include "game/world/ChunkOcclusion.h"
#include "game/world/FallingBlockTemplate.h"
#include "game/world/FallingBlocks.h"
#include "game/world/StartMode.h"
#include "game/world/ViewDistance.h"
#include "game/world/World.h"
#include "game/world/WorldSizes.h"
#include "game/world/WorldWalls.h"

using namespace engine;

namespace {

// The track the world plays once the player stands in it.
constexpr uint32_t kMusicSeed = 7;

void AddSoundPlayers(Scene& scene) {
    const game::GameSounds& sounds = game::SharedGameSounds();
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>()->clips = sounds.named;

    // Kept across scene loads by its own start-up; a copy arriving with a reloaded scene leaves.
    SceneObject* effects = scene.CreateObject("SoundEffectManager");
    effects->AddComponent<AudioSource>()->volume = 0.5f;
    using Type = SoundEffectManager::SoundEffectType;
    effects->AddComponent<SoundEffectManager>()->soundEffects = {
        {Type::Pick, sounds.effects.pick},
        {Type::Hit, sounds.effects.hit},
        {Type::Die, sounds.effects.die},
    };
}

} // namespace

void BuildMainScene(Scene& scene) {
    const LaunchSettings& ls = LaunchSettings::Get();

    // The scene's door to the ad layer: the hotbar's interstitial requests go through it.
    scene.CreateObject("AdsCall")->AddComponent<QuillonPkg::AdsCall>();

    SceneObject* pauseObj = scene.CreateObject("PauseMenu");
    pauseObj->AddComponent<PauseMenu>();

    SceneObject* sunObj = scene.CreateObject("Sun");
    sunObj->transform().SetEulerAngles({50, -30, 0});
    Light* sun = sunObj->AddComponent<Light>();

    SceneObject* cameraObj = scene.CreateObject("Main Camera");
    auto* bloom = cameraObj->AddComponent<ScreenEffect>(ScreenEffectKind::Bloom);
    auto* blur = cameraObj->AddComponent<ScreenEffect>(ScreenEffectKind::MotionBlur);
    auto* occlusion = cameraObj->AddComponent<ScreenEffect>(ScreenEffectKind::AmbientOcclusion);
    cameraObj->AddComponent<AudioListener>();

    SceneObject* worldObj = scene.CreateObject("World");
    World* world = worldObj->AddComponent<World>();
    worldObj->AddComponent<ChunkOcclusion>();
    // The command line wins over what the player chose in the menus; a saved world keeps its
    // own size whatever either says.
    const WorldSize& size = ChosenWorldSize();
    world->worldWidth = ls.worldWidth.value_or(size.width);
    world->worldHeight = ls.worldHeight.value_or(size.height);
    world->viewDistance = ls.viewDistance.value_or(static_cast<float>(ChosenViewDistance()));
    world->fixedSeed = ls.seed.value_or(-1);
    world->quickStart = start_mode::Read() == StartMode::Quick;
    if (ls.graphicsMode) world->graphicsModeOverride = *ls.graphicsMode;

    SceneObject* playerObj = scene.CreateObject("Player");
    // High above the centre column; the world drops it onto the ground once the chunks are built.
    float centre = static_cast<float>(world->worldBlockWidth()) * 0.5f;
    playerObj->transform().localPosition = {
        centre, static_cast<float>(world->worldBlockHeight()) + 8.0f, centre};
    playerObj->tag = "Player";
    playerObj->AddComponent<CharacterController>();
    auto* controller = playerObj->AddComponent<PlayerController>();
    controller->SetEnabled(false);
    controller->cam = cameraObj->ref();
    auto* io = playerObj->AddComponent<PlayerIO>();
    io->blockSounds = BlockSoundStems();
    AddPlayerReticles(scene, *io);
    cameraObj->transform().SetParent(&playerObj->transform(), false);
    cameraObj->transform().localPosition = {0, 0.8f, 0};
    SceneObject* hand = game::BuildAxeHand(scene, cameraObj->transform());
    controller->HitAnimator = hand->GetComponent<Animator>()->ref<Animator>();
    BuildMainSceneHud(scene, *io, *controller);
    // Last, so that it covers the display until the world is ready.
    const LoadingScreenParts loading = BuildLoadingScreen(scene);

    // The on-screen controls: the fly button toggles flying on the player; fly up and fly down
    // are held buttons the player reads, shown only while flying.
    SceneObject* controlsObj = scene.CreateObject("TouchControls");
    auto* controls = controlsObj->AddComponent<OnScreenControls>();
    controls->SetLayout(game::TouchButtons());
    SceneObject* actions = scene.CreateObject("TouchActions", &controlsObj->transform());
    SceneObject* flyBtn = scene.CreateObject("FlyBtn", &controlsObj->transform());
    SceneObject* upBtn = scene.CreateObject("UpBtn", &controlsObj->transform());
    SceneObject* downBtn = scene.CreateObject("DownBtn", &controlsObj->transform());
    for (const char* name : {"Jump", "FlyUp", "FlyDown", "Break", "Place", "Pick", "Fly"})
        if (ScreenButton* b = controls->layout.Find(name)) b->shownWith = actions->ref();
    auto* shown = controlsObj->AddComponent<TouchActionsShown>();
    shown->group = actions->ref();
    shown->player = io->ref<PlayerIO>();
    if (SceneObject* bar = scene.FindAny("Hotbar")) shown->hotbar = bar->ref();
    upBtn->SetActive(false);
    downBtn->SetActive(false);
    if (ScreenButton* b = controls->layout.Find("Fly")) {
        b->target = playerObj->ref();
        b->method = "FlyingMode";
    }
    if (ScreenButton* b = controls->layout.Find("FlyUp")) b->target = upBtn->ref();
    if (ScreenButton* b = controls->layout.Find("FlyDown")) b->target = downBtn->ref();
    controller->FlyBtn = flyBtn->ref();
    controller->UpBtn = upBtn->ref();
    controller->DownBtn = downBtn->ref();
    controller->UpPress = upBtn->AddComponent<PointerScript>()->ref<PointerScript>();
    controller->DownPress = downBtn->AddComponent<PointerScript>()->ref<PointerScript>();

    // The world's sides hold the player in, walking or flying.
    SceneObject* wallsObj = scene.CreateObject("WorldWalls");
    wallsObj->AddComponent<WorldWalls>()->player = playerObj->ref();

    SceneObject* musicObj = scene.CreateObject("Music");
    auto* musicSource = musicObj->AddComponent<AudioSource>();
    musicSource->loop = true;
    musicSource->volume = 0.6f;
    musicSource->clip = game::MakeMusicClip(kMusicSeed);
    AddSoundPlayers(scene);

    SceneObject* spawnerObj = scene.CreateObject("EnemiesSpawner");
    auto* spawner = spawnerObj->AddComponent<SpawnOnSurface>();
    spawner->SetEnabled(false);
    SetupMainSceneCreatures(scene, *io, *spawner);

    world->chunk = MakeChunkTemplate();
    world->player = playerObj->ref();
    world->playerIO = io->ref<PlayerIO>();
    world->sun = sun->ref<Light>();
    world->bloomEffect = bloom->ref<ScreenEffect>();
    world->motionBlurEffect = blur->ref<ScreenEffect>();
    world->occlusionEffect = occlusion->ref<ScreenEffect>();
    world->loadingWorldInfo = loading.info->ref<Text>();
    world->loadingWorldInfoShadow = loading.shadow->ref<Text>();
    world->loadingScreen = loading.screen->ref();
    world->music = musicSource->ref<AudioSource>();
    world->EnemiesSpawner = spawner->ref<SpawnOnSurface>();
    SetupMainSceneRendering(scene, *world);

    // Block bursts and falling blocks take their textures from the particle textures.
    world->particles = MakeBlockParticlesTemplate();
    world->sandMat2 = MakeFallingBlockMaterial(world->particleTextures, falling_blocks::kSand);
    world->gravelMat2 = MakeFallingBlockMaterial(world->particleTextures, falling_blocks::kGravel);
    world->physicsSand = MakeFallingBlockTemplate(falling_blocks::kSand, world->sandMat2);
    world->physicsGravel = MakeFallingBlockTemplate(falling_blocks::kGravel, world->gravelMat2);

    BuildPauseMenuPanels(scene, *pauseObj->GetComponent<PauseMenu>(), *world);
    BuildControlsHintCard(scene);
}
