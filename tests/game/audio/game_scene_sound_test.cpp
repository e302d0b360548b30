// The game scene's sound wiring: both players present, the listener on the camera, the block
// sounds set on the player, and the world's music started by the drop when the option is on.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/SoundEffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerIO.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "tests/support/GameSceneFixture.h"

using namespace engine;

namespace {

class GameSceneSoundTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        UseClassicStart(); // the drop at its fixed time
        LaunchSettings::Get().worldWidth = 2;
        LaunchSettings::Get().worldHeight = 2;
        LaunchSettings::Get().seed = 7;
    }
    // Runs until the player has been dropped (at most `seconds`).
    bool UntilDropped(World* w, double seconds = 10.0) {
        double end = Time::time + seconds;
        while (!w->worldInitialized && Time::time < end) Step();
        return w->worldInitialized;
    }
};

TEST_F(GameSceneSoundTest, TheSceneHasItsSoundPlayersAndTheMusicStartsWithTheDrop) {
    World* w = LoadGame();
    ASSERT_TRUE(w);
    SoundManager* sounds = SoundManager::SOUND_MANAGER.Get();
    ASSERT_TRUE(sounds);
    ASSERT_TRUE(SoundEffectManager::instance);
    SceneObject* camera = scene->FindAny("Main Camera");
    ASSERT_TRUE(camera && camera->GetComponent<AudioListener>());
    PlayerIO* io = w->playerIO.Get();
    ASSERT_TRUE(io);
    ASSERT_EQ(io->blockSounds.size(), 35u);

    // Every block's four sounds and both landings can be played by name.
    for (const std::string& stem : io->blockSounds)
        for (int v = 1; v <= 4; ++v) SoundManager::PlayAudio(stem + std::to_string(v), 0.2f, 1.0f);
    SoundManager::PlayAudio("fallsmall", 0.25f, 1.0f);
    SoundManager::PlayAudio("fallbig", 0.25f, 1.0f);
    EXPECT_EQ(sounds->transform().children().size(), 35u * 4 + 2);
    LogCapture log;
    using Type = SoundEffectManager::SoundEffectType;
    for (Type t : {Type::Pick, Type::Hit, Type::Die}) SoundEffectManager::instance->PlaySound(t);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    AudioSource* music = w->music.Get();
    ASSERT_TRUE(music && music->clip);
    EXPECT_TRUE(music->clip->streamed());
    EXPECT_TRUE(music->loop);
    EXPECT_FALSE(music->isPlaying()) << "silent while the world is made";
    ASSERT_TRUE(UntilDropped(w));
    EXPECT_TRUE(music->isPlaying());
    RunFor(1.0);
    EXPECT_TRUE(sounds->transform().children().empty()) << "every sound object removed itself";
}

TEST_F(GameSceneSoundTest, WithTheMusicOptionOffTheDropStaysQuietAndAReloadKeepsOneEffectPlayer) {
    World* w = LoadGame();
    ASSERT_TRUE(PauseMenu::pauseMenu);
    PauseMenu::pauseMenu->music = false;
    ASSERT_TRUE(UntilDropped(w));
    EXPECT_FALSE(w->music->isPlaying());

    Ref<SoundEffectManager> first = SoundEffectManager::instance;
    ASSERT_TRUE(SceneManager::LoadScene("main"));
    Step();
    Step();
    EXPECT_EQ(SoundEffectManager::instance, first);
    int players = 0;
    for (auto& o : scene->objects())
        if (!o->destroyed() && o->GetComponent<SoundEffectManager>()) ++players;
    EXPECT_EQ(players, 1);
    EXPECT_TRUE(SoundManager::SOUND_MANAGER) << "the reloaded scene's sound manager took over";
}

} // namespace
