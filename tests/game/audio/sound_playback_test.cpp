/*
 * Checks how a clip name or an effect type becomes a playing sound, using short silent clips.
 * SoundManager::PlayAudio puts a new object with its own source under the current manager and has
 * DestroyWithDelay remove it, so tests read the manager's children. SoundEffectManager instead
 * plays one-shots on the source beside it, and its first instance outlives scene reloads. Both are
 * reached through static members, which is why the fixture clears the clip list around each test.
 * Managers are filled while Awake is deferred, so they wake with their lists in place.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "game/audio/SoundEffectManager.h"
#include "game/audio/SoundManager.h"
#include "game/behaviours/DestroyWithDelay.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using Type = SoundEffectManager::SoundEffectType;

namespace {

// The samples are all zero; only name and length matter. At 100 frames per second a 2 second clip
// takes just 200 samples.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 100)), 1,
                                  100);
}

class SoundPlaybackTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The clip list is static and outlives a scene, so clips from an earlier test could
        // otherwise answer to a name used here.
        SoundManager::CLIPS.clear();
    }
    void TearDown() override {
        // The scene goes first, so the list is emptied after its managers have finished with it.
        SceneFixture::TearDown();
        SoundManager::CLIPS.clear();
    }

    // The manager must not wake until its clips are assigned, so Awake is held back across both
    // steps.
    SoundManager* AddManager(SoundManager::ClipList clips) {
        scene->BeginDeferAwake();
        auto* m = scene->CreateObject("SoundManager")->AddComponent<SoundManager>();
        m->clips = std::move(clips);
        scene->EndDeferAwake();
        return m;
    }
    // Children already marked as destroyed are skipped, so the count is of sounds still alive.
    static std::vector<SceneObject*> Sounds(SoundManager* m) {
        std::vector<SceneObject*> out;
        for (Transform* c : m->transform().children())
            if (!c->sceneObject().destroyed()) out.push_back(&c->sceneObject());
        return out;
    }
    // Seconds from the object's first frame to the frame that removed it.
    double Lifetime(Ref<SceneObject> o) {
        // The delay counts from the first frame, so one step is taken before the clock is read.
        // The ref turns false once the object is gone, and the 10 second cap ends the wait if that
        // never happens.
        Step();
        const double first = Time::time;
        while (o && Time::time - first < 10.0) Step();
        return Time::time - first;
    }
};

TEST_F(SoundPlaybackTest, TheLastClipOfANameIsPlayedAndAnUnknownNameDoesNothing) {
    auto first = Clip("stone1", 0.5f), second = Clip("stone1", 0.7f);
    // Holds one name twice and a null entry: the later "stone1" has to win, and the null must do
    // no harm.
    SoundManager* m = AddManager({first, Clip("grass1", 0.3f), second, nullptr});
    LogCapture log;
    SoundManager::PlayAudio("stone1", 0.2f, 1.0f);
    SoundManager::PlayAudio("Stone1", 0.2f, 1.0f); // the lookup is case-sensitive
    SoundManager::PlayAudio("nothing", 0.2f, 1.0f);
    auto sounds = Sounds(m);
    // Three plays leave one child, as the differently cased and the unknown name create no object.
    ASSERT_EQ(sounds.size(), 1u);
    auto* source = sounds[0]->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip, second);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(log.lines.empty()) << "a missing clip is silently skipped";
}

TEST_F(SoundPlaybackTest, EachFormSetsItsSettingsAndIsRemovedAfterItsTime) {
    SoundManager* m = AddManager({Clip("fallbig", 2.0f)});
    // In the three-argument form the removal time is the clip length multiplied by the pitch: 2.0
    // * 1.1 = 2.2 and 2.0 * 0.9 = 1.8. The form with the bypass flag ignores the pitch and keeps
    // 2.0. Without a volume, 0.5 is used.
    struct Case {
        const char* form;
        std::function<void()> play;
        float volume, pitch;
        bool bypass;
        double removedAfter;
    } cases[] = {
        {"name", [&] { m->PlayAudio("fallbig"); }, 0.5f, 1.0f, false, 2.0},
        {"name, volume", [] { SoundManager::PlayAudio("fallbig", 0.3f); }, 0.3f, 1.0f, false, 2.0},
        {"pitch 1.1", [] { SoundManager::PlayAudio("fallbig", 0.25f, 1.1f); }, 0.25f, 1.1f, false,
         2.2},
        {"pitch 0.9", [] { SoundManager::PlayAudio("fallbig", 0.25f, 0.9f); }, 0.25f, 0.9f, false,
         1.8},
        {"bypass", [] { SoundManager::PlayAudio("fallbig", 0.25f, 1.1f, true); }, 0.25f, 1.1f, true,
         2.0},
    };
    // The cases share one manager, so finding exactly one sound relies on Lifetime having waited
    // until the previous one was removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        c.play();
        auto sounds = Sounds(m);
        ASSERT_EQ(sounds.size(), 1u);
        auto* source = sounds[0]->GetComponent<AudioSource>();
        ASSERT_TRUE(source);
        EXPECT_FLOAT_EQ(source->volume, c.volume);
        EXPECT_FLOAT_EQ(source->pitch, c.pitch);
        EXPECT_EQ(source->bypassReverbZones, c.bypass);
        EXPECT_FALSE(source->loop);
        ASSERT_TRUE(sounds[0]->GetComponent<DestroyWithDelay>());
        const double lifetime = Lifetime(sounds[0]->ref());
        // Removal may not come early, and may come at most one frame of 1/60 second late; 1e-6
        // absorbs rounding.
        EXPECT_GE(lifetime, c.removedAfter - 1e-6);
        EXPECT_LT(lifetime, c.removedAfter + 1.0 / 60.0 + 1e-6);
    }
}

TEST_F(SoundPlaybackTest, SoundsOverlapUnderTheLastCreatedManager) {
    SoundManager* older = AddManager({Clip("a", 1.0f)});
    // Waking a second manager replaces both the known clips and SOUND_MANAGER.
    SoundManager* newer = AddManager({Clip("b", 1.0f)});
    EXPECT_EQ(SoundManager::SOUND_MANAGER.Get(), newer);
    SoundManager::PlayAudio("a", 1.0f, 1.0f);
    EXPECT_TRUE(Sounds(newer).empty()) << "the older manager's clips are no longer known";
    for (int i = 0; i < 3; ++i) SoundManager::PlayAudio("b", 1.0f, 1.0f);
    older->PlayAudio("b"); // the instance form uses the current manager too
    EXPECT_TRUE(Sounds(older).empty());
    // Three static calls and one through the older manager, all landing under the newer one.
    EXPECT_EQ(Sounds(newer).size(), 4u);

    // Destroying the current manager leaves the static reference empty; it does not fall back to
    // the older manager, which still exists.
    Destroy(&newer->sceneObject());
    Step();
    EXPECT_FALSE(SoundManager::SOUND_MANAGER);
    SoundManager::PlayAudio("b", 1.0f, 1.0f); // no parent for the sound: skipped, no crash
}

TEST_F(SoundPlaybackTest, DestroyWithDelayCountsFromTheFirstFrame) {
    SceneObject* o = scene->CreateObject("Puff");
    o->AddComponent<DestroyWithDelay>()->delay = 0.5f;
    EXPECT_NEAR(Lifetime(o->ref()), 0.5, 1.0 / 60.0 + 1e-6);

    // A disabled helper has no first frame yet: the time runs from when it is switched on.
    SceneObject* late = scene->CreateObject("Late");
    auto* d = late->AddComponent<DestroyWithDelay>();
    d->delay = 0.25f;
    d->SetEnabled(false);
    Ref<SceneObject> lateRef = late->ref();
    // Four times the delay passes while the helper is off, so a timer already running would have
    // removed the object by now.
    RunFor(1.0);
    EXPECT_TRUE(lateRef);
    d->SetEnabled(true);
    EXPECT_NEAR(Lifetime(lateRef), 0.25, 1.0 / 60.0 + 1e-6);
}

class SoundEffectTest : public SoundPlaybackTest {
  protected:
    // The manager plays through an AudioSource on its own object, so both are added before Awake
    // runs. The scene is a parameter because the build list below fills whichever scene it is
    // handed.
    static SoundEffectManager* AddEffects(Scene& s,
                                          std::vector<SoundEffectManager::SoundEffect> e) {
        s.BeginDeferAwake();
        SceneObject* o = s.CreateObject("SoundEffectManager");
        o->AddComponent<AudioSource>();
        auto* m = o->AddComponent<SoundEffectManager>();
        m->soundEffects = std::move(e);
        s.EndDeferAwake();
        return m;
    }
};

TEST_F(SoundEffectTest, TheFirstEntryOfATypeWinsAndAMissingTypeIsAWarning) {
    auto die1 = Clip("die1", 0.5f), die2 = Clip("die2", 0.5f), pick = Clip("pick", 0.2f);
    // Die is listed twice and the first entry wins, the opposite of SoundManager, where the last
    // clip of a name is used.
    SoundEffectManager* m =
        AddEffects(*scene, {{Type::Die, die1}, {Type::Pick, pick}, {Type::Die, die2}});
    ASSERT_EQ(SoundEffectManager::instance.Get(), m);
    auto* source = m->sceneObject().GetComponent<AudioSource>();
    LogCapture log;
    m->PlaySound(Type::Die);
    EXPECT_EQ(source->lastOneShot(), die1.get());
    m->PlaySound(Type::Pick);
    m->PlaySound(Type::Die);
    // No frame passes between the three calls, so none of the one-shots can have finished.
    EXPECT_EQ(source->oneShotsPlaying(), 3) << "one-shots on the shared source overlap";
    EXPECT_TRUE(log.lines.empty());

    m->PlaySound(Type::Kill);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].second, "Sound effect not found: Kill");
    EXPECT_EQ(source->oneShotsPlaying(), 3);
}

TEST_F(SoundEffectTest, ADuplicateFromAReloadedSceneRemovesItself) {
    // Being static, the clips and the counter can be used by the scene builder without a capture,
    // so the builder holds no reference to locals of this test.
    static std::shared_ptr<AudioClip> hits[2];
    hits[0] = Clip("hit of the first", 0.3f);
    hits[1] = Clip("hit of a reload", 0.3f);
    static int loads = 0;
    // A static keeps its value when the test is repeated in one process, so the count is set back
    // by hand.
    loads = 0;
    SceneManager::SetBuildList({{"main", [](Scene& s) {
                                     // The first load gets hits[0] and later ones hits[1], so the
                                     // clip that plays at the end tells which manager survived.
                                     AddEffects(s, {{Type::Hit, hits[std::min(loads, 1)]}});
                                     ++loads;
                                 }}});
    ASSERT_TRUE(SceneManager::LoadNow(*scene, 0));
    Ref<SoundEffectManager> first = SoundEffectManager::instance;
    ASSERT_TRUE(first);

    for (int reload = 0; reload < 2; ++reload) {
        ASSERT_TRUE(SceneManager::LoadScene("main"));
        Step();
        Step();
        EXPECT_EQ(SoundEffectManager::instance, first);
        int managers = 0;
        for (auto& o : scene->objects())
            if (!o->destroyed() && o->GetComponent<SoundEffectManager>()) ++managers;
        EXPECT_EQ(managers, 1);
    }
    // One direct load and two reloads. This proves that the scene really was rebuilt, and that a
    // single manager was not simply the result of nothing loading.
    EXPECT_EQ(loads, 3);
    first->PlaySound(Type::Hit);
    EXPECT_EQ(first->sceneObject().GetComponent<AudioSource>()->lastOneShot(), hits[0].get());
    // Statics would otherwise keep the clips alive until the program ends.
    hits[0].reset();
    hits[1].reset();
}

} // namespace
