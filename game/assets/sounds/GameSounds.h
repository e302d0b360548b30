#pragma once
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

struct EffectClips {
    std::shared_ptr<engine::AudioClip> pick, hit, die;
};

// Every short sound of the game, made from fixed seeds: four variants of each block-sound stem
// (stem + "1" to "4"), "fallsmall" and "fallbig" for the sound manager, and the pick-up, hit and
// death effects.
struct GameSounds {
    ClipList named;
    EffectClips effects;
};
GameSounds MakeGameSounds();

// The same, made once on the first call and shared from then on.
const GameSounds& SharedGameSounds();

} // namespace game
