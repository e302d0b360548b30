// Draws small scenes with the real renderer on the offscreen driver and looks at the pictures.
#include <algorithm>
#include <limits>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/OffscreenGl.h"

using namespace engine;

namespace {

std::shared_ptr<Texture> Checker(glm::vec3 a, glm::vec3 b) {
    auto t = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            glm::vec3 c = ((x / 2 + y / 2) % 2 ? a : b) * 255.0f;
            t->SetPixel(x, y, uint8_t(c.x), uint8_t(c.y), uint8_t(c.z));
        }
    return t;
}

bool Near(glm::vec3 a, glm::vec3 b, float eps) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)));
}

float Brightness(glm::vec3 c) {
    return (c.x + c.y + c.z) / 3.0f;
}

class RenderSmokeTest : public OffscreenGlFixture {
  protected:
    Camera* AddCamera(glm::vec3 pos, glm::vec3 euler) {
        SceneObject* o = scene->CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform().localPosition = pos;
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    // How many pixels of two pictures of the same size differ by more than `eps` in a channel.
    static int PixelsApart(const Image& a, const Image& b, float eps) {
        int n = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                if (!Near(a.At(x, y), b.At(x, y), eps)) ++n;
        return n;
    }
    // The sun shining down and towards +x, its shadows at full strength.
    Light* AddSun() {
        SceneObject* sunObj = scene->CreateObject("Sun");
        sunObj->transform().SetRotation(
            glm::quatLookAtLH(glm::normalize(glm::vec3(0.6f, -0.8f, 0.0f)), glm::vec3(0, 0, 1)));
        Light* sun = sunObj->AddComponent<Light>();
        sun->shadowStrength = 1.0f;
        return sun;
    }
};

TEST_F(RenderSmokeTest, TexturedCubesUnderTheSky) {
    const glm::vec3 soilA{0.45f, 0.30f, 0.20f}, soilB{0.30f, 0.55f, 0.20f};
    auto mat = std::make_shared<Material>("Unlit");
    mat->mainTexture = Checker(soilA, soilB);
    AddObject("ground", Box({-30, -1, -30}, {30, 0, 30}, glm::vec4(1)), mat);
    for (int i = 0; i < 3; ++i)
        AddObject("cube", Box({-3.0f + 2.5f * i, 0, 2}, {-2.0f + 2.5f * i, 1, 3}, glm::vec4(1)),
                  mat);
    AddCamera({0, 1.6f, -6}, {6, 0, 0});

    Image img = Draw();
    ASSERT_EQ(img.w, kWidth);
    ASSERT_EQ(img.h, kHeight);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        colours.insert(img.rgba[i] | img.rgba[i + 1] << 8 | img.rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 4u) << "the picture is (nearly) one colour";

    // The top row is sky: between the horizon and zenith colours.
    const glm::vec3 lo = glm::min(RenderSettings::skyColor, RenderSettings::horizonColor);
    const glm::vec3 hi = glm::max(RenderSettings::skyColor, RenderSettings::horizonColor);
    for (int x = 0; x < img.w; x += 8) {
        glm::vec3 c = img.At(x, 0);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(c, lo - 0.03f)) &&
                    glm::all(glm::lessThanEqual(c, hi + 0.03f)))
            << "top pixel " << x << " is not sky";
    }
    // The bottom row is the textured ground: texel times white vertex colour, unlit.
    for (int x = 0; x < img.w; x += 8) {
        glm::vec3 c = img.At(x, img.h - 1);
        EXPECT_TRUE(Near(c, soilA, 0.02f) || Near(c, soilB, 0.02f))
            << "bottom pixel " << x << " is not ground: " << c.x << "," << c.y << "," << c.z;
    }
    EXPECT_EQ(renderer.lastFrame().drawCalls, 4);
    EXPECT_EQ(renderer.lastFrame().culled, 0);
}

// Each pass must set the state it needs: the chunk pass leaves culling on, and a sky drawn
// under it would be culled from the second frame on, leaving earlier frames on screen.
TEST_F(RenderSmokeTest, TheSkyIsDrawnAgainOnEveryFrame) {
    auto mat = std::make_shared<Material>("Unlit");
    const glm::vec3 red{1, 0, 0};
    AddObject("ground", Box({-40, -1, -40}, {40, 0, 40}, glm::vec4(red, 1)), mat);
    Camera* cam = AddCamera({0, 1.6f, 0}, {60, 0, 0});
    (void)cam;
    struct Case {
        const char* name;
        bool effects;
    } cases[] = {{"plain", false}, {"screen effects", true}};
    const glm::vec3 lo = glm::min(RenderSettings::skyColor, RenderSettings::horizonColor);
    const glm::vec3 hi = glm::max(RenderSettings::skyColor, RenderSettings::horizonColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.effects)
            Camera::main()->sceneObject().AddComponent<ScreenEffect>(ScreenEffectKind::Bloom);
        // Looking down: the ground fills the picture.
        Camera::main()->transform().SetEulerAngles({60, 0, 0});
        Image down = Draw();
        ASSERT_TRUE(Near(down.At(kWidth / 2, 0), red, 0.05f)) << "the ground is not in view";
        // Looking up: the upper half must be sky, not what the last frame left there.
        Camera::main()->transform().SetEulerAngles({-60, 0, 0});
        Image up = Draw();
        int notSky = 0;
        for (int y = 0; y < kHeight / 2; y += 4)
            for (int x = 0; x < kWidth; x += 4) {
                glm::vec3 p = up.At(x, y);
                if (!(glm::all(glm::greaterThanEqual(p, lo - 0.1f)) &&
                      glm::all(glm::lessThanEqual(p, hi + 0.1f))))
                    ++notSky;
            }
        EXPECT_EQ(notSky, 0) << "pixels of the upper half are not sky on the second frame";
    }
}

// A smaller scene stretched to the screen: the same picture, a little softer, at full size,
// with and without screen effects.
TEST_F(RenderSmokeTest, AReducedRenderScaleDrawsTheSamePictureAtFullSize) {
    auto mat = std::make_shared<Material>("Unlit");
    AddObject("ground", Box({-30, -1, -30}, {30, 0, 30}, glm::vec4(0.3f, 0.6f, 0.2f, 1)), mat);
    AddObject("cube", Box({-1, 0, 2}, {1, 2, 4}, glm::vec4(0.8f, 0.2f, 0.1f, 1)), mat);
    AddCamera({0, 1.6f, -6}, {6, 0, 0});
    for (bool effects : {false, true}) {
        SCOPED_TRACE(effects ? "screen effects" : "plain");
        if (effects)
            Camera::main()->sceneObject().AddComponent<ScreenEffect>(ScreenEffectKind::Bloom);
        renderer.renderScale = 1.0f;
        Image full = Draw();
        EXPECT_EQ(renderer.lastFrame().sceneSize, glm::ivec2(kWidth, kHeight));
        renderer.renderScale = 0.5f;
        Image half = Draw();
        EXPECT_EQ(renderer.lastFrame().sceneSize, glm::ivec2(kWidth / 2, kHeight / 2));
        ASSERT_EQ(half.w, kWidth);
        ASSERT_EQ(half.h, kHeight);
        // Away from edges the pictures agree; along them a pixel or two may differ.
        const int far = PixelsApart(full, half, 0.08f);
        EXPECT_LT(far, kWidth * kHeight / 20) << "pixels unlike the full-size picture";
        EXPECT_TRUE(
            Near(half.At(kWidth / 2, kHeight / 2), full.At(kWidth / 2, kHeight / 2), 0.02f));
    }
}

TEST_F(RenderSmokeTest, AStillCameraSkipsTheMotionBlurPassAndLooksTheSame) {
    auto mat = std::make_shared<Material>("Unlit");
    AddObject("ground", Box({-30, -1, -30}, {30, 0, 30}, glm::vec4(0.3f, 0.6f, 0.2f, 1)), mat);
    AddObject("cube", Box({-1, 0, 2}, {1, 2, 4}, glm::vec4(0.8f, 0.2f, 0.1f, 1)), mat);
    Camera* cam = AddCamera({0, 1.6f, -6}, {6, 0, 0});
    cam->sceneObject().AddComponent<ScreenEffect>(ScreenEffectKind::MotionBlur);
    Draw();
    cam->transform().SetEulerAngles({6, 4, 0});
    Draw();
    const int withBlur = renderer.postPassesLastFrame();
    Image still = Draw();
    EXPECT_EQ(withBlur, 2) << "the blur and the composite";
    // With nothing else on, a still frame needs no screen-effect pass at all.
    EXPECT_EQ(renderer.postPassesLastFrame(), 0);
    // The still frame is sharp: the cube's edge is as crisp as without the effect.
    cam->sceneObject().GetComponent<ScreenEffect>()->SetEnabled(false);
    Image plain = Draw();
    EXPECT_EQ(PixelsApart(still, plain, 0.02f), 0);
}

TEST(RenderScaleTest, ChosenForTheScreenAndKeptInRange) {
    struct Case {
        glm::ivec2 screen;
        float asked, expected;
    } cases[] = {
        {{1280, 720}, 0.0f, 1.0f},
        {{1600, 900}, 0.0f, 1.0f},
        {{1920, 1080}, 0.0f, 0.8333f},
        {{2560, 1440}, 0.0f, 0.625f},
        {{3840, 2160}, 0.0f, 0.5f},
        {{7680, 4320}, 0.0f, 0.5f},
        {{0, 0}, 0.0f, 1.0f},
        {{1920, 1080}, 0.7f, 0.7f},
        {{1280, 720}, 0.2f, 0.5f},
        {{1280, 720}, 3.0f, 1.0f},
        {{3840, 2160}, 1.0f, 1.0f},
        {{3840, 2160}, -1.0f, 0.5f},
        {{1280, 720}, std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {{1280, 720}, std::numeric_limits<float>::infinity(), 1.0f},
    };
    Renderer r;
    for (const Case& c : cases) {
        r.renderScale = c.asked;
        EXPECT_NEAR(r.RenderScaleFor(c.screen), c.expected, 1e-3f)
            << c.screen.x << " x " << c.screen.y << ", asked " << c.asked;
    }
}

TEST_F(RenderSmokeTest, OnlyTheFrontOfAFaceIsDrawnAndVertexColourTints) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    cam->clearMode = CameraClear::SolidColor;
    cam->backgroundColor = {0, 0, 1, 1};
    auto mat = std::make_shared<Material>("Unlit");
    auto mesh = std::make_shared<Mesh>();
    // Left: its o1 x o2 points back at the camera. Right: it points away.
    AddFace(*mesh, {-3, -1, 5}, {0, 2, 0}, {2, 0, 0}, {1, 0.5f, 0, 1});
    AddFace(*mesh, {1, -1, 5}, {2, 0, 0}, {0, 2, 0}, {1, 0.5f, 0, 1});
    mesh->MarkChanged();
    mesh->RecalculateBounds();
    AddObject("faces", mesh, mat);

    Image img = Draw();
    glm::vec3 left = img.At(kWidth / 4, kHeight / 2);
    glm::vec3 right = img.At(kWidth * 3 / 4, kHeight / 2);
    EXPECT_TRUE(Near(left, {1, 0.5f, 0}, 0.01f)) << left.x << "," << left.y << "," << left.z;
    EXPECT_TRUE(Near(right, {0, 0, 1}, 0.01f)) << "a face seen from behind was drawn";
}

TEST_F(RenderSmokeTest, SunShadowsDarkenTheGroundBesideABox) {
    // Looking straight down; the sun shines down and towards +x, so the box's shadow falls to
    // the right of it on screen.
    AddCamera({0, 14, 0}, {90, 0, 0});
    Light* sun = AddSun();
    auto lit = std::make_shared<Material>("Lit");
    lit->EnableKeyword("_RECEIVE_SHADOWS");
    lit->EnableKeyword("_FOG");
    AddObject("ground", Box({-20, -1, -20}, {20, 0, 20}, glm::vec4(1)), lit);
    SceneObject* box = AddObject("box", Box({-1, 3, -1}, {1, 4, 1}, glm::vec4(1)), lit);

    // On screen x follows world x; the shadow covers x = 1.25 to 4 on the ground.
    auto groundAt = [&](const Image& img, float worldX) {
        Camera* cam = Camera::main();
        glm::vec3 s = cam->WorldToScreenPoint({worldX, 0, 0});
        return img.At(int(s.x), img.h - 1 - int(s.y));
    };
    struct Case {
        LightShadows mode;
        bool effects;
    } cases[] = {{LightShadows::None, false},
                 {LightShadows::Hard, false},
                 {LightShadows::Soft, false},
                 {LightShadows::Soft, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shadows " << int(c.mode) << " effects " << c.effects);
        sun->shadows = c.mode;
        RenderSettings::fog = c.effects;
        Camera* cam = Camera::main();
        if (c.effects)
            for (auto kind : {ScreenEffectKind::Bloom, ScreenEffectKind::MotionBlur,
                              ScreenEffectKind::AmbientOcclusion})
                cam->sceneObject().AddComponent<ScreenEffect>(kind);
        Image img = Draw();
        float shade = Brightness(groundAt(img, 2.6f));
        float open = Brightness(groundAt(img, -6.0f));
        EXPECT_GT(open, 0.3f);
        if (c.mode == LightShadows::None)
            EXPECT_NEAR(shade, open, 0.02f);
        else
            EXPECT_LT(shade, open * 0.85f) << "no shadow beside the box";
        EXPECT_EQ(renderer.lastFrame().shadows, c.mode != LightShadows::None);
        EXPECT_EQ(renderer.lastFrame().postEffects, c.effects);
    }
    // Moving along the sunlight keeps the sun's image (before, every jump drew it again);
    // it is drawn again when the covered square has to move.
    Camera* cam = Camera::main();
    const glm::vec3 eye = cam->transform().localPosition;
    const glm::vec3 fromSun = sun->transform().forward();
    Draw();
    struct Step {
        float alongSun; // away from the sun, down towards the ground
        glm::vec3 aside;
        bool redraw;
    } steps[] = {{0.5f, {}, false}, {2.0f, {}, false}, {4.0f, {}, false}, {4.0f, {30, 0, 0}, true}};
    for (const Step& st : steps) {
        cam->transform().localPosition = eye + fromSun * st.alongSun + st.aside;
        Draw();
        EXPECT_EQ(renderer.lastFrame().shadowMapDrawn, st.redraw)
            << "camera moved " << st.alongSun << " away from the sun and " << st.aside.x
            << " aside";
    }
    cam->transform().localPosition = eye;
    Draw();
    // The sun's image is reused while nothing changes, but a moved caster takes its shadow along.
    box->transform().localPosition = {-8, 0, 0};
    Image moved = Draw();
    EXPECT_NEAR(Brightness(groundAt(moved, 2.6f)), Brightness(groundAt(moved, -6.0f + 12.0f)),
                0.02f);
    EXPECT_LT(Brightness(groundAt(moved, 2.6f - 8.0f)), Brightness(groundAt(moved, 8.0f)) * 0.85f);
}

TEST_F(RenderSmokeTest, ChangedMeshesAreUploadedAgainDroppedOnesFreedAndEmissionShows) {
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0});
    cam->clearMode = CameraClear::SolidColor;
    auto mat = std::make_shared<Material>("Unlit");
    auto mesh = Box({-1, -1, -1}, {1, 1, 1}, {1, 1, 1, 1});
    SceneObject* obj = AddObject("box", mesh, mat);
    EXPECT_TRUE(Near(Draw().At(kWidth / 2, kHeight / 2), {1, 1, 1}, 0.01f));

    std::vector<glm::vec4> red(mesh->vertexCount(), glm::vec4(1, 0, 0, 1));
    mesh->SetColors(red);
    EXPECT_TRUE(Near(Draw().At(kWidth / 2, kHeight / 2), {1, 0, 0}, 0.01f));

    // A replaced mesh (as every chunk rebuild makes) gives its GPU copy back.
    obj->GetComponent<MeshFilter>()->mesh = Box({-1, -1, -1}, {1, 1, 1}, {0, 1, 0, 1});
    mesh.reset();
    EXPECT_TRUE(Near(Draw().At(kWidth / 2, kHeight / 2), {0, 1, 0}, 0.01f));
    for (int i = 0; i < 30; ++i) renderer.Render(*scene, {kWidth, kHeight});
    EXPECT_EQ(renderer.gpuMeshCount(), 1u);

    // A hit flash: the emission colour shows only while its keyword is on.
    mat->SetColor("_EmissionColor", {1, 0, 0, 1});
    EXPECT_TRUE(Near(Draw().At(kWidth / 2, kHeight / 2), {0, 1, 0}, 0.01f));
    mat->EnableKeyword("_EMISSION");
    EXPECT_TRUE(Near(Draw().At(kWidth / 2, kHeight / 2), {1, 1, 0}, 0.01f));
    mat->DisableKeyword("_EMISSION");

    // Moving the box out of view culls it.
    obj->transform().localPosition = {0, 0, -20};
    Draw();
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
    EXPECT_EQ(renderer.lastFrame().culled, 1);
}

// Chunks streaming in only add casters, and a walking player mostly moves the square across the
// sunlight: the sun's image is drawn on or scrolled, which gives the picture a full redraw
// gives; a caster gone or a second user of a shared mesh is told apart from one that joined.
TEST_F(RenderSmokeTest, CastersThatJoinAreDrawnOverTheSunsImageAsItIs) {
    AddCamera({0, 14, 0}, {90, 0, 0});
    Light* sun = AddSun();
    sun->shadows = LightShadows::Soft;
    auto lit = std::make_shared<Material>("Lit");
    lit->EnableKeyword("_RECEIVE_SHADOWS");
    AddObject("ground", Box({-20, -1, -20}, {20, 0, 20}, glm::vec4(1)), lit);
    auto boxMesh = Box({-1, 3, -1}, {1, 4, 1}, glm::vec4(1));
    AddObject("box", boxMesh, lit);
    // Out of view, reaching past the square's far side along z.
    AddObject("long wall", Box({0, 0, 50}, {1, 1, 70}, glm::vec4(1)), lit);
    // The box's shadow covers x = 1.25 to 4 on the ground, beside wherever along z it stands.
    auto groundAt = [&](const Image& img, float x, float z) {
        glm::vec3 s = Camera::main()->WorldToScreenPoint({x, 0, z});
        return Brightness(img.At(int(s.x), img.h - 1 - int(s.y)));
    };
    Draw();
    EXPECT_TRUE(renderer.lastFrame().shadowMapCleared);

    SceneObject* joined = AddObject("joined", Box({-1, 3, 5}, {1, 4, 7}, glm::vec4(1)), lit);
    Image added = Draw();
    EXPECT_TRUE(renderer.lastFrame().shadowMapDrawn);
    EXPECT_FALSE(renderer.lastFrame().shadowMapCleared) << "a caster that joined cleared the image";
    EXPECT_LT(groundAt(added, 2.6f, 6.0f), groundAt(added, 6.0f, 6.0f) * 0.85f);
    EXPECT_LT(groundAt(added, 2.6f, 0.0f), groundAt(added, 6.0f, 0.0f) * 0.85f);

    // A full redraw of the same casters (the view moved away and back) gives the same picture.
    Camera* cam = Camera::main();
    cam->transform().localPosition = {40, 14, 0};
    Draw();
    cam->transform().localPosition = {0, 14, 0};
    Image full = Draw();
    EXPECT_TRUE(renderer.lastFrame().shadowMapCleared);
    EXPECT_EQ(PixelsApart(added, full, 1.5f / 255.0f), 0);

    // A square moved across the sunlight scrolls the image and draws the uncovered strips: the
    // same picture as drawing it anew there.
    cam->transform().localPosition = {0, 14, 4};
    Image scrolled = Draw();
    EXPECT_TRUE(renderer.lastFrame().shadowMapDrawn);
    EXPECT_FALSE(renderer.lastFrame().shadowMapCleared) << "moving aside drew the image anew";
    EXPECT_EQ(renderer.lastFrame().shadowDrawCalls, 1) << "only the wall reaches the strip";
    cam->transform().localPosition = {40, 14, 4};
    Draw();
    cam->transform().localPosition = {0, 14, 4};
    Image redrawn = Draw();
    EXPECT_TRUE(renderer.lastFrame().shadowMapCleared);
    EXPECT_LT(groundAt(scrolled, 2.6f, 6.0f), groundAt(scrolled, 6.0f, 6.0f) * 0.85f);
    EXPECT_EQ(PixelsApart(scrolled, redrawn, 1.5f / 255.0f), 0);
    cam->transform().localPosition = {0, 14, 0};
    Draw();

    // A second object on the box's mesh is a caster that joined; nothing new keeps the image.
    SceneObject* twin = AddObject("twin", boxMesh, lit);
    twin->transform().localPosition = {0, 0, -6};
    Image twins = Draw();
    EXPECT_FALSE(renderer.lastFrame().shadowMapCleared);
    EXPECT_LT(groundAt(twins, 2.6f, -6.0f), groundAt(twins, 6.0f, -6.0f) * 0.85f);
    Draw();
    EXPECT_FALSE(renderer.lastFrame().shadowMapDrawn);

    // A caster gone takes its shadow along: the image is drawn anew.
    joined->SetActive(false);
    Image gone = Draw();
    EXPECT_TRUE(renderer.lastFrame().shadowMapCleared);
    EXPECT_NEAR(groundAt(gone, 2.6f, 6.0f), groundAt(gone, 6.0f, 6.0f), 0.02f);
    EXPECT_LT(groundAt(gone, 2.6f, 0.0f), groundAt(gone, 6.0f, 0.0f) * 0.85f);
}

} // namespace

// Ground far outside the sun's square would read "lit" from every lookup: it takes the program
// without them and shows the same colour as with no shadows at all.
TEST_F(RenderSmokeTest, ReceiversOutsideTheSunsSquareSkipTheLookupsAndLookTheSame) {
    Camera* cam = AddCamera({0, 6, -20}, {10, 0, 0});
    Light* sun = AddSun();
    auto lit = std::make_shared<Material>("Lit");
    lit->EnableKeyword("_RECEIVE_SHADOWS");
    AddObject("near ground", Box({-20, -1, -20}, {20, 0, 0}, glm::vec4(1)), lit);
    AddObject("far ground", Box({-40, -1, 150}, {40, 0, 190}, glm::vec4(1)), lit);
    sun->shadows = LightShadows::None;
    Image plain = Draw();
    const glm::vec3 far = cam->WorldToScreenPoint({0, 0, 160});
    sun->shadows = LightShadows::Soft;
    Image shadowed = Draw();
    EXPECT_EQ(renderer.lastFrame().visible, 2);
    EXPECT_EQ(renderer.lastFrame().shadowedDraws, 1);
    const int x = int(far.x), y = kHeight - 1 - int(far.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    EXPECT_TRUE(Near(plain.At(x, y), shadowed.At(x, y), 0.5f / 255.0f));
    EXPECT_GT(Brightness(shadowed.At(x, y)), 0.3f);
}

// A burst of new meshes is spread over frames, nearest first, and each joins the sun's image
// when it is first drawn; an edit to one already drawn shows at once.
TEST_F(RenderSmokeTest, NewMeshesOverTheBudgetWaitForLaterFramesAndCastWhenTheyCome) {
    AddCamera({0, 14, 0}, {90, 0, 0});
    Light* sun = AddSun();
    sun->shadows = LightShadows::Soft;
    auto lit = std::make_shared<Material>("Lit");
    lit->EnableKeyword("_RECEIVE_SHADOWS");
    auto ground = Box({-20, -1, -20}, {20, 0, 20}, glm::vec4(1));
    AddObject("ground", ground, lit);
    AddObject("box", Box({-1, 3, -1}, {1, 4, 1}, glm::vec4(1)), lit);
    for (int i = 0; i < 3; ++i) {
        const float z = -8.0f + 4.0f * i;
        AddObject("post", Box({-8, 0, z}, {-7, 1, z + 1}, glm::vec4(1)), lit);
    }
    auto groundAt = [&](const Image& img, float worldX) {
        glm::vec3 s = Camera::main()->WorldToScreenPoint({worldX, 0, 0});
        return img.At(int(s.x), img.h - 1 - int(s.y));
    };
    // Any budget is spent by the first upload: one new mesh a frame.
    renderer.newMeshBudgetMs = 1e-9f;
    Draw();
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer.lastFrame().visible, 5);
    EXPECT_EQ(renderer.newMeshesHeldBack(), 4);
    Image img;
    for (int frame = 0; frame < 4; ++frame) img = Draw();
    EXPECT_EQ(renderer.newMeshesHeldBack(), 0);
    EXPECT_EQ(renderer.lastFrame().visible, 5);
    EXPECT_LT(Brightness(groundAt(img, 2.6f)), Brightness(groundAt(img, -6.0f)) * 0.85f)
        << "the box drawn late cast no shadow";

    // A new mesh waits, but the changed ground shows red on the frame it changes.
    AddObject("late post", Box({5, 0, 5}, {6, 1, 6}, glm::vec4(1)), lit);
    AddObject("later post", Box({5, 0, -5}, {6, 1, -4}, glm::vec4(1)), lit);
    std::vector<glm::vec4> red(ground->vertexCount(), glm::vec4(1, 0, 0, 1));
    ground->SetColors(red);
    img = Draw();
    EXPECT_EQ(renderer.newMeshesHeldBack(), 1);
    const glm::vec3 open = groundAt(img, -6.0f);
    EXPECT_GT(open.x, 0.3f);
    EXPECT_LT(open.y, 0.02f);

    // Without a budget everything new is drawn on its first frame.
    renderer.newMeshBudgetMs = 0.0f;
    for (int i = 0; i < 3; ++i)
        AddObject("post", Box({-5, 0, 4.0f * i - 6}, {-4, 1, 4.0f * i - 5}, glm::vec4(1)), lit);
    Draw();
    EXPECT_EQ(renderer.newMeshesHeldBack(), 0);
    EXPECT_EQ(renderer.lastFrame().visible, 10);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 10);
}
