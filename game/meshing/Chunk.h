#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "game/meshing/CellCube.h"
#include "game/meshing/ChunkSource.h"
#include "game/meshing/SideLinks.h"

// One chunk of the world in the scene: a copy of its cells, a textured and vertex-coloured render
// mesh of them on the object's MeshFilter, and a matching collision mesh on its MeshCollider. It
// never writes the world grid; Regenerate rebuilds everything from the grid as it is now.
//
// The block of local cell (x, y, z) fills the unit cube from (x, y, z - 1) to (x + 1, y + 1, z) of
// the chunk's space; the chunk's first cell is its position rounded to whole cells.
class Chunk : public engine::Behaviour {
  public:
    // The chunk's copy of its cells, size^3, refreshed from the world by every rebuild.
    CellCube map;
    // Configuration: face colours by direction, and what a face in shadow loses. Only red, green
    // and blue are used; the mesh's alpha is always 1.
    glm::vec4 upFaceColor{1.0f, 1.0f, 1.0f, 1.0f}; // tops and plants
    glm::vec4 downFaceColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 rightFaceColor{0.8f, 0.8f, 0.8f, 1.0f}; // +x
    glm::vec4 leftFaceColor{0.7f, 0.7f, 0.7f, 1.0f};  // -x
    glm::vec4 frontFaceColor{0.9f, 0.9f, 0.9f, 1.0f}; // +z
    glm::vec4 backFaceColor{0.6f, 0.6f, 0.6f, 1.0f};  // -z
    glm::vec4 shadeColor{0.3f, 0.3f, 0.3f, 0.0f};

  private:
    engine::Ref<ChunkSource> world;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Mesh> coll_mesh;
    std::vector<glm::vec3> verts;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> tris;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> coll_verts;
    std::vector<uint32_t> coll_tris;

  public:
    // False until the start-up has copied the cells; rebuilds are ignored until then.
    bool initialized = false;
    // Which of the chunk's sides its see-through cells link, as of the last rebuild (all of them
    // before the first, as nothing drawn can block a view then).
    game::SideLinks sideLinks = game::SideLinks::Open();

  private:
    int32_t size = 0;

  public:
    void Start() override;

    // Recopies the cells from the world grid and rebuilds both meshes from scratch.
    void Regenerate();
    // Brings the chunk's copy of one cell (world coordinates) up to date after the grid changed.
    void SetBlock(int x, int y, int z, BlockId block);

    // The steps of a rebuild. CreateMeshTarget starts new, empty meshes (the render mesh goes
    // onto the MeshFilter at once) and clears the lists; DrawBlock adds the quads of one cell,
    // DrawFace one quad; CloseMeshTarget hands the lists to the meshes and the collision mesh to
    // the MeshCollider.
    void CreateMeshTarget();
    void DrawBlock(int x, int y, int z, BlockId block);
    void DrawFace(glm::vec3 start, glm::vec3 offset1, glm::vec3 offset2, BlockId block);
    void CloseMeshTarget();

    // Chunk-local coordinates, also outside the chunk (the world grid answers there): true when
    // the faces beside that cell should be built.
    bool IsAirBlock(int x, int y, int z) const;

    // The boxes alternative to the collision mesh: a child "collisions", tagged "Chunk", with a
    // one-cell box for every cube that has a see-through neighbour. Replaces an earlier child.
    void UpdateCollisions();
    // Chunk-local coordinates: inside the chunk and beside at least one see-through cell.
    bool BlockRequiresCollider(int x, int y, int z) const;

    // The meshes of the last rebuild (empty before the first).
    const std::shared_ptr<engine::Mesh>& renderMesh() const { return mesh; }
    const std::shared_ptr<engine::Mesh>& collisionMesh() const { return coll_mesh; }
    // The chunk's first cell in world coordinates: its position rounded to whole cells.
    glm::ivec3 CellOrigin() const;
    int edge() const { return size; }

    const char* TypeName() const override { return "Chunk"; }

  private:
    // The world to read, or null; a chunk without one logs once and shows nothing.
    ChunkSource* WorldOrNull() const;
    void CopyCells();

    bool warnedNoFilter_ = false;
    bool warnedNoCollider_ = false;
};
