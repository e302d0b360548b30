#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/world/ChunkOcclusion.h"
#include "tests/game/meshing/ChunkWorldFixture.h"

using namespace engine;

namespace {

class ChunkOcclusionTest : public ChunkWorld {
  protected:
    // A column of three chunks, solid rock but for a cave around the eye in the lowest.
    void MakeColumn() {
        MakeWorld(1, 3);
        FillWorld(game::blocks::kRock);
        for (int x = 4; x < 12; ++x)
            for (int y = 4; y < 12; ++y)
                for (int z = 4; z < 12; ++z) Set(x, y, z, game::blocks::kAir);
        for (int y = 0; y < 3; ++y) {
            Chunk* c = MakeChunk({0, y, 0});
            world->chunks[world->ChunkIndex(0, y, 0)] = c->ref<Chunk>();
            column[y] = c->sceneObject().GetComponent<MeshRenderer>();
        }
        occlusion = worldObj->AddComponent<ChunkOcclusion>();
    }
    void Look() { occlusion->MarkHidden(glm::vec3(8, 8, 8), Frustum()); }

    MeshRenderer* column[3] = {};
    ChunkOcclusion* occlusion = nullptr;
};

TEST_F(ChunkOcclusionTest, HidesChunksWalledOffFromTheEyeUntilAShaftOpensThem) {
    MakeColumn();
    Look();
    EXPECT_FALSE(column[0]->hiddenFromCamera);
    EXPECT_FALSE(column[1]->hiddenFromCamera) << "the cave's roof is in sight";
    EXPECT_TRUE(column[2]->hiddenFromCamera);
    EXPECT_EQ(occlusion->hiddenCount(), 1u);

    // A shaft up through the middle chunk: the rebuilt chunk links its floor to its top.
    for (int y = 12; y < 33; ++y) Set(8, y, 8, game::blocks::kAir);
    world->chunks[world->ChunkIndex(0, 1, 0)]->Regenerate();
    Look();
    EXPECT_FALSE(column[2]->hiddenFromCamera);
    EXPECT_EQ(occlusion->hiddenCount(), 0u);
}

TEST_F(ChunkOcclusionTest, ShowsEverythingWhenOffOrWhenTheEyeLeavesTheWorld) {
    MakeColumn();
    Look();
    ASSERT_TRUE(column[2]->hiddenFromCamera);
    occlusion->SetEnabled(false);
    EXPECT_FALSE(column[2]->hiddenFromCamera);

    occlusion->SetEnabled(true);
    Look();
    ASSERT_TRUE(column[2]->hiddenFromCamera);
    // Flying above the world's box: nothing there is certain, so the frustum decides.
    occlusion->MarkHidden(glm::vec3(8, 60, 8), Frustum());
    EXPECT_FALSE(column[2]->hiddenFromCamera);
    occlusion->MarkHidden(glm::vec3(NAN, 8, 8), Frustum());
    EXPECT_EQ(occlusion->hiddenCount(), 0u);
}

} // namespace
