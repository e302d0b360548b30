#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "game/world/ChunkSight.h"

using game::SideLinks;

namespace {

enum Side { kNX, kPX, kNY, kPY, kNZ, kPZ };

SideLinks Linking(std::initializer_list<std::pair<int, int>> pairs) {
    SideLinks l;
    for (auto [a, b] : pairs) {
        l.from[a] |= static_cast<uint8_t>(1u << b);
        l.from[b] |= static_cast<uint8_t>(1u << a);
    }
    return l;
}

// Chunks of 4 cells; the links of any chunk not named are open.
struct Links {
    std::map<std::tuple<int, int, int>, SideLinks> at;
    void Set(glm::ivec3 c, SideLinks l) { at[{c.x, c.y, c.z}] = l; }
    ChunkSight::LinksAt Fn() const {
        return [this](glm::ivec3 c) {
            auto it = at.find({c.x, c.y, c.z});
            return it == at.end() ? SideLinks::Open() : it->second;
        };
    }
};

constexpr int kEdge = 4;
const engine::Frustum kEverywhere; // no planes: every box meets it

TEST(ChunkSightTest, SolidChunksWallOffWhatLiesBehindAndTunnelsOpenIt) {
    // A row of four chunks along z, the eye in the first.
    const ChunkSight::Box row{{0, 0, 0}, {0, 0, 3}};
    const glm::vec3 eye(2, 2, 2);
    struct Case {
        const char* what;
        SideLinks second;
        bool reached[4];
    } cases[] = {
        {"open", SideLinks::Open(), {true, true, true, true}},
        // The solid chunk itself shows (its faces are what the eye sees); nothing past it does.
        {"solid", SideLinks{}, {true, true, false, false}},
        {"a tunnel along z", Linking({{kNZ, kPZ}}), {true, true, true, true}},
        {"a tunnel turning up and out of the row",
         Linking({{kNZ, kPY}}),
         {true, true, false, false}},
    };
    for (const Case& c : cases) {
        Links links;
        links.Set({0, 0, 1}, c.second);
        ChunkSight sight;
        sight.Search(row, kEdge, eye, kEverywhere, links.Fn());
        for (int z = 0; z < 4; ++z)
            EXPECT_EQ(sight.Reached({0, 0, z}), c.reached[z]) << c.what << " z " << z;
    }
}

TEST(ChunkSightTest, ALineOfSightNeverTurnsBackTowardsTheEye) {
    // Two layers of three chunks along z, the eye in the lower first. A path runs up the far
    // end and back over the top; only a view that turned back along z could follow it home.
    const ChunkSight::Box box{{0, 0, 0}, {0, 1, 2}};
    const glm::vec3 eye(2, 2, 2);
    Links links;
    links.Set({0, 0, 1}, Linking({{kNZ, kPZ}}));
    links.Set({0, 0, 2}, Linking({{kNZ, kPY}}));
    links.Set({0, 1, 2}, Linking({{kNY, kNZ}}));
    links.Set({0, 1, 1}, Linking({{kPZ, kNZ}}));
    links.Set({0, 1, 0}, SideLinks{}); // above the eye, shown, but closed
    ChunkSight sight;
    sight.Search(box, kEdge, eye, kEverywhere, links.Fn());
    EXPECT_TRUE(sight.Reached({0, 1, 2}));
    EXPECT_FALSE(sight.Reached({0, 1, 1}));

    // Open the chunk above the eye to the top row and the same chunk is seen straight on.
    links.Set({0, 1, 0}, Linking({{kNY, kPZ}}));
    sight.Search(box, kEdge, eye, kEverywhere, links.Fn());
    EXPECT_TRUE(sight.Reached({0, 1, 1}));
}

TEST(ChunkSightTest, StartsFromEveryChunkAroundTheEyeAndStaysInTheView) {
    const ChunkSight::Box row{{0, 0, 0}, {0, 0, 3}};
    Links links;
    for (int z = 0; z < 4; ++z) links.Set({0, 0, z}, SideLinks{});
    ChunkSight sight;
    // On the border between two chunks both start, and each leads out of every side since the
    // eye may stand in any of its cells; past their neighbours the solid chunks wall off.
    sight.Search(row, kEdge, glm::vec3(2, 2, 4), kEverywhere, links.Fn());
    EXPECT_TRUE(sight.Reached({0, 0, 0}));
    EXPECT_TRUE(sight.Reached({0, 0, 1}));
    EXPECT_TRUE(sight.Reached({0, 0, 2}));
    EXPECT_FALSE(sight.Reached({0, 0, 3}));
    EXPECT_FALSE(sight.Reached({0, 0, 5})) << "outside the box";

    // Looking along +x from the middle of an open row along z: the chunks ahead are out of a
    // narrow view, so nothing leads to them.
    Links open;
    const glm::vec3 eye(2, 2, 6);
    const glm::mat4 proj = glm::perspective(glm::radians(30.0f), 1.0f, 0.1f, 100.0f);
    const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    sight.Search(row, kEdge, eye, engine::Frustum(proj * view), open.Fn());
    EXPECT_TRUE(sight.Reached({0, 0, 1}));
    EXPECT_FALSE(sight.Reached({0, 0, 3}));

    // An empty box reaches nothing.
    sight.Search({{0, 0, 0}, {-1, -1, -1}}, kEdge, eye, kEverywhere, open.Fn());
    EXPECT_FALSE(sight.Reached({0, 0, 0}));
}

} // namespace
