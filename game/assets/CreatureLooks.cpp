/*
 * Builds three creature looks, each from a table of coloured boxes, body sizes and four animation
 * clips. A look is assembled by a lambda that fills a static local on the first call; later calls
 * return the same object. The two four-legged creatures get their clips from one routine fed with
 * six numbers, while the two-legged one writes its own. Tracks find parts by path, so part names
 * in the tables and in the tracks must match, and the model's root must be built as "Model".
 */
#include "game/assets/CreatureLooks.h"

#include "engine/render/Material.h"
#include "game/assets/CreatureClips.h"

namespace game {

using namespace engine;

namespace {

using Clip = std::shared_ptr<const AnimationClip>;

Clip Share(AnimationClip c) {
    return std::make_shared<const AnimationClip>(std::move(c));
}

// Leaves `loop` at the clip's default, where LoopClip sets it. The length is fixed at one second,
// so a fall passed in has to end within it; those here take 0.5 and 0.6 s.
Clip DeathClip(std::vector<AnimationTrack> tracks) {
    AnimationClip c;
    c.name = "Death";
    c.length = 1.0f;
    c.tracks = std::move(tracks);
    return Share(std::move(c));
}

// A four-legged walker's clips: diagonal legs step together.
struct FourLegs {
    // Callers fill these by position from a bare list of floats, so reordering the fields would
    // swap their meanings without a compile error.
    float walkSeconds, chargeSeconds;
    float stride;     // degrees of leg swing while walking
    float headDown;   // degrees the head drops when provoked
    float lunge;      // how far the body darts forward when it strikes
    float restHeight; // how high the model must lift to lie on its side
};

// Expects parts named Head, LegFL, LegFR, LegBL and LegBR. The leg pairs run half a cycle apart:
// at stride 24, FL and BR reach +24 degrees a quarter into the loop, when FR and BL are at -24. In
// the attack the head swings 30 degrees either side of half `headDown` (22 gives -19 to 41) and
// the body moves by `lunge` in the same phase, so both peak 0.15 s into the 0.6. Death keys legs
// and head at zero while the whole model rolls over.
void AddFourLegClips(CreatureLook& look, const FourLegs& q) {
    const auto legs = [](float amp, float len) {
        return std::vector<AnimationTrack>{
            SwingTrack("Model/LegFL", {amp, 0, 0}, 0.0f, len),
            SwingTrack("Model/LegBR", {amp, 0, 0}, 0.0f, len),
            SwingTrack("Model/LegFR", {amp, 0, 0}, 0.5f, len),
            SwingTrack("Model/LegBL", {amp, 0, 0}, 0.5f, len),
        };
    };
    const auto with = [](std::vector<AnimationTrack> a, std::vector<AnimationTrack> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const float w = q.walkSeconds, c = q.chargeSeconds;
    look.walk = Share(
        LoopClip("Walk", w,
                 with(legs(q.stride, w), {SwingTrack("Model/Head", {4, 0, 0}, 0.25f, w * 0.5f),
                                          BobTrack("Model", {0, 0.02f, 0}, 0.0f, w * 0.5f)})));
    // The head swings about `headDown` rather than zero: with 22 it stays between 17 and 27
    // degrees. A walking stride of 24 grows to 38.4.
    look.charge = Share(
        LoopClip("Charge", c,
                 with(legs(q.stride * 1.6f, c),
                      {SwingTrack("Model/Head", {5, 0, 0}, 0.25f, c * 0.5f, {q.headDown, 0, 0}),
                       BobTrack("Model", {0, 0.05f, 0}, 0.0f, c * 0.5f)})));
    // A butt with the lowered head while the legs keep running.
    look.attack = Share(
        LoopClip("Attack", 0.6f,
                 with(legs(q.stride * 1.2f, 0.6f),
                      {SwingTrack("Model/Head", {30, 0, 0}, 0.0f, 0.6f, {q.headDown * 0.5f, 0, 0}),
                       BobTrack("Model", {0, 0.03f, q.lunge}, 0.0f, 0.6f)})));
    // Over onto its side, legs stiff.
    look.death = DeathClip(
        with(legs(0.0f, 1.0f), {SwingTrack("Model/Head", {}, 0.0f, 1.0f),
                                FallTrack("Model", {0.05f, q.restHeight, 0}, {0, 0, 90}, 0.5f)}));
}

// The leg hangs below its pivot, so it turns about the hip. Both boxes end at exactly `-length`:
// for 0.55 the leg spans 0 to -0.55 and the foot -0.45 to -0.55. The foot is a little wider and
// deeper, which keeps its sides clear of the leg's.
std::vector<ModelBox> Leg(float width, float length, glm::vec4 colour, glm::vec4 foot) {
    return {{{0, -length * 0.5f, 0}, {width, length, width}, colour},
            {{0, -length + 0.05f, 0.01f}, {width * 1.1f, 0.1f, width * 1.15f}, foot}};
}

} // namespace

const CreatureLook& HornbeastLook() {
    static const CreatureLook look = [] {
        const glm::vec4 hide{0.42f, 0.26f, 0.15f, 1}, dark{0.27f, 0.16f, 0.09f, 1},
            belly{0.62f, 0.47f, 0.33f, 1}, muzzle{0.72f, 0.55f, 0.45f, 1},
            horn{0.9f, 0.85f, 0.7f, 1}, hoof{0.12f, 0.1f, 0.09f, 1}, eye{0.85f, 0.12f, 0.08f, 1};
        const float legTop = 0.6f;
        // Small details stick out of the box behind them, as faces in the same plane would
        // flicker: the head's front is at 0.22 + 0.23 = 0.45 and the eyes reach 0.465. If the head
        // is moved or resized, they must follow.
        std::vector<ModelPart> parts = {
            {"Torso",
             {0, 0.95f, 0},
             {{{0, 0, 0}, {0.82f, 0.72f, 1.4f}, hide},
              {{0, -0.34f, 0}, {0.7f, 0.08f, 1.1f}, belly},
              {{0, 0.33f, 0.38f}, {0.86f, 0.16f, 0.5f}, dark}}}, // a shaggy hump
            {"Head",
             {0, 1.05f, 0.72f},
             {{{0, 0, 0.22f}, {0.56f, 0.5f, 0.46f}, dark},
              {{0, -0.1f, 0.5f}, {0.42f, 0.3f, 0.18f}, muzzle},
              {{0.36f, 0.2f, 0.2f}, {0.26f, 0.1f, 0.1f}, horn},
              {{-0.36f, 0.2f, 0.2f}, {0.26f, 0.1f, 0.1f}, horn},
              {{0.46f, 0.34f, 0.2f}, {0.08f, 0.22f, 0.08f}, horn},
              {{-0.46f, 0.34f, 0.2f}, {0.08f, 0.22f, 0.08f}, horn},
              {{0.17f, 0.08f, 0.455f}, {0.09f, 0.07f, 0.02f}, eye},
              {{-0.17f, 0.08f, 0.455f}, {0.09f, 0.07f, 0.02f}, eye}}},
            {"LegFL", {-0.27f, legTop, 0.5f}, Leg(0.22f, 0.55f, dark, hoof)},
            {"LegFR", {0.27f, legTop, 0.5f}, Leg(0.22f, 0.55f, dark, hoof)},
            {"LegBL", {-0.27f, legTop, -0.5f}, Leg(0.22f, 0.55f, dark, hoof)},
            {"LegBR", {0.27f, legTop, -0.5f}, Leg(0.22f, 0.55f, dark, hoof)},
            {"Tail", {0, 1.2f, -0.7f}, {{{0, -0.22f, -0.03f}, {0.07f, 0.45f, 0.07f}, dark}}},
        };
        CreatureLook l{"Hornbeast", BoxModel(std::move(parts), VertexColourMaterial("Hornbeast"))};
        l.height = 1.5f;
        l.radius = 0.6f;
        l.hurtBoxCentre = {0, 0.8f, 0.15f};
        l.hurtBoxSize = {0.9f, 1.4f, 1.9f};
        // The last number, 0.42, is about half the torso's width of 0.82. The model rolls about
        // its origin at the feet, so without that lift the torso would end up 0.41 below it.
        AddFourLegClips(l, {0.8f, 0.45f, 24.0f, 22.0f, 0.2f, 0.42f});
        return l;
    }();
    return look;
}

const CreatureLook& MossbackLook() {
    static const CreatureLook look = [] {
        const glm::vec4 moss{0.24f, 0.44f, 0.17f, 1}, mossLight{0.4f, 0.6f, 0.22f, 1},
            shell{0.33f, 0.3f, 0.2f, 1}, skin{0.45f, 0.47f, 0.35f, 1}, under{0.7f, 0.64f, 0.45f, 1},
            fang{0.93f, 0.9f, 0.78f, 1}, eye{1.0f, 0.85f, 0.1f, 1};
        std::vector<ModelPart> parts = {
            {"Torso",
             {0, 0.55f, 0},
             {{{0, 0, 0}, {1.05f, 0.42f, 1.15f}, shell},
              {{0, 0.24f, 0}, {0.88f, 0.14f, 0.98f}, moss},
              {{0.18f, 0.34f, -0.12f}, {0.36f, 0.1f, 0.4f}, mossLight},
              {{-0.22f, 0.33f, 0.2f}, {0.26f, 0.08f, 0.3f}, mossLight},
              {{0, -0.24f, 0}, {0.86f, 0.1f, 0.96f}, under}}},
            {"Head",
             {0, 0.5f, 0.58f},
             {{{0, 0, 0.17f}, {0.42f, 0.32f, 0.34f}, skin},
              {{0.13f, -0.12f, 0.38f}, {0.06f, 0.07f, 0.16f}, fang},
              {{-0.13f, -0.12f, 0.38f}, {0.06f, 0.07f, 0.16f}, fang},
              {{0.12f, 0.07f, 0.345f}, {0.08f, 0.08f, 0.02f}, eye},
              {{-0.12f, 0.07f, 0.345f}, {0.08f, 0.08f, 0.02f}, eye}}},
            {"LegFL", {-0.46f, 0.4f, 0.36f}, Leg(0.17f, 0.34f, skin, shell)},
            {"LegFR", {0.46f, 0.4f, 0.36f}, Leg(0.17f, 0.34f, skin, shell)},
            {"LegBL", {-0.46f, 0.4f, -0.36f}, Leg(0.17f, 0.34f, skin, shell)},
            {"LegBR", {0.46f, 0.4f, -0.36f}, Leg(0.17f, 0.34f, skin, shell)},
        };
        CreatureLook l{"Mossback", BoxModel(std::move(parts), VertexColourMaterial("Mossback"))};
        l.height = 1.0f;
        l.radius = 0.5f;
        l.hurtBoxCentre = {0, 0.5f, 0.1f};
        l.hurtBoxSize = {1.15f, 0.9f, 1.5f};
        // A torso 1.05 wide needs a lift of at least 0.525 to lie on its side; 0.55 gives it that.
        AddFourLegClips(l, {0.6f, 0.36f, 30.0f, 12.0f, 0.15f, 0.55f});
        return l;
    }();
    return look;
}

const CreatureLook& StonejawLook() {
    static const CreatureLook look = [] {
        const glm::vec4 rock{0.62f, 0.61f, 0.6f, 1}, rockDark{0.46f, 0.45f, 0.47f, 1},
            rockLight{0.74f, 0.72f, 0.7f, 1}, moss{0.3f, 0.45f, 0.2f, 1},
            ember{1.0f, 0.55f, 0.1f, 1};
        // One list serves both arms, since it is placed around the shoulder pivot and is symmetric
        // in x.
        const std::vector<ModelBox> fist = {{{0, -0.42f, 0}, {0.3f, 0.84f, 0.3f}, rock},
                                            {{0, -0.92f, 0.02f}, {0.4f, 0.32f, 0.4f}, rockDark}};
        std::vector<ModelPart> parts = {
            {"Torso",
             {0, 1.1f, 0},
             {{{0, 0.38f, 0}, {0.92f, 0.8f, 0.56f}, rock},
              {{0, 0.5f, 0.285f}, {0.1f, 0.5f, 0.02f}, rockDark}, // a crack down the chest
              {{0.22f, 0.8f, -0.05f}, {0.4f, 0.1f, 0.4f}, moss},
              {{0, 0.0f, 0}, {0.7f, 0.22f, 0.46f}, rockDark}}},
            {"Head",
             {0, 1.88f, 0.04f},
             {{{0, 0.22f, 0}, {0.52f, 0.4f, 0.46f}, rockLight},
              {{0, 0.02f, 0.1f}, {0.54f, 0.14f, 0.42f}, rockDark}, // the jaw
              {{0.13f, 0.25f, 0.235f}, {0.11f, 0.06f, 0.02f}, ember},
              {{-0.13f, 0.25f, 0.235f}, {0.11f, 0.06f, 0.02f}, ember}}},
            {"ArmL", {-0.62f, 1.72f, 0}, fist},
            {"ArmR", {0.62f, 1.72f, 0}, fist},
            {"LegL", {-0.24f, 1.1f, 0}, Leg(0.32f, 1.04f, rockDark, rock)},
            {"LegR", {0.24f, 1.1f, 0}, Leg(0.32f, 1.04f, rockDark, rock)},
        };
        CreatureLook l{"Stonejaw", BoxModel(std::move(parts), VertexColourMaterial("Stonejaw"))};
        l.height = 2.2f;
        l.radius = 0.55f;
        l.hurtBoxCentre = {0, 1.1f, 0};
        l.hurtBoxSize = {1.4f, 2.2f, 0.8f};
        // An arm runs half a cycle apart from the leg on its own side, so the left arm moves with
        // the right leg. `armRest` is the angle the arms swing about: -25 with a swing of 30, as
        // in the charge, gives -55 to 5.
        const auto stride = [](float legs, float arms, float len, glm::vec3 armRest) {
            return std::vector<AnimationTrack>{
                SwingTrack("Model/LegL", {legs, 0, 0}, 0.0f, len),
                SwingTrack("Model/LegR", {legs, 0, 0}, 0.5f, len),
                SwingTrack("Model/ArmL", {arms, 0, 0}, 0.5f, len, armRest),
                SwingTrack("Model/ArmR", {arms, 0, 0}, 0.0f, len, armRest),
            };
        };
        auto walk = stride(22, 18, 1.0f, {});
        walk.push_back(SwingTrack("Model/Torso", {0, 0, 3}, 0.0f, 1.0f));
        walk.push_back(SwingTrack("Model/Head", {0, 6, 0}, 0.0f, 1.0f));
        walk.push_back(BobTrack("Model", {0, 0.03f, 0}, 0.0f, 0.5f));
        l.walk = Share(LoopClip("Walk", 1.0f, walk));
        auto charge = stride(36, 30, 0.6f, {-25, 0, 0});
        // The parts are siblings below the root, so the torso's lean of 12 degrees does not carry
        // the head or arms along; they need rest angles of their own.
        charge.push_back(SwingTrack("Model/Torso", {0, 0, 4}, 0.0f, 0.6f, {12, 0, 0}));
        charge.push_back(SwingTrack("Model/Head", {4, 0, 0}, 0.0f, 0.3f, {10, 0, 0}));
        charge.push_back(BobTrack("Model", {0, 0.06f, 0}, 0.0f, 0.3f));
        l.charge = Share(LoopClip("Charge", 0.6f, charge));
        // Both fists raised high and slammed down in front.
        std::vector<AnimationTrack> attack = {
            SwingTrack("Model/LegL", {10, 0, 0}, 0.0f, 0.7f),
            SwingTrack("Model/LegR", {10, 0, 0}, 0.5f, 0.7f),
            SwingTrack("Model/ArmL", {70, 0, 0}, 0.75f, 0.7f, {-90, 0, 0}),
            SwingTrack("Model/ArmR", {70, 0, 0}, 0.75f, 0.7f, {-90, 0, 0}),
            SwingTrack("Model/Torso", {12, 0, 0}, 0.75f, 0.7f, {8, 0, 0}),
            SwingTrack("Model/Head", {8, 0, 0}, 0.75f, 0.7f),
            BobTrack("Model", {0, 0.04f, 0.1f}, 0.75f, 0.7f),
        };
        // Phase 0.75 starts the sine at -1, so the arms begin raised at -90 - 70 = -160 degrees
        // and reach -20 halfway, at 0.35 s. Torso, head and body share that phase and come forward
        // with the blow.
        l.attack = Share(LoopClip("Attack", 0.7f, attack));
        // Over backwards like a felled pillar.
        auto death = stride(0, 0, 1.0f, {});
        death.push_back(SwingTrack("Model/Torso", {}, 0.0f, 1.0f));
        death.push_back(SwingTrack("Model/Head", {}, 0.0f, 1.0f));
        // Turning -90 degrees about x tips the model backwards around its feet. The torso's back,
        // 0.28 behind the centre, would end 0.28 below the origin; the lift of 0.3 brings it just
        // above.
        death.push_back(FallTrack("Model", {0, 0.3f, 0}, {-90, 0, 0}, 0.6f));
        l.death = DeathClip(std::move(death));
        return l;
    }();
    return look;
}

} // namespace game
