#pragma once
#include <array>
#include <string>

// The sizes a new world can be made in, in chunks across (and deep) and up, as the new-world
// page offers them. The last one chosen is kept in the preferences under kWorldSizeKey and is
// the size of every new world until another is chosen; a saved world keeps its own size.
struct WorldSize {
    const char* name;
    int width;
    int height;
};

inline constexpr std::array<WorldSize, 3> kWorldSizes{{
    {"Small", 16, 8},
    {"Large", 32, 16},
    {"Huge", 64, 16},
}};
inline constexpr const char* kWorldSizeKey = "WorldSize";

// What a game in a world of this size holds in memory, in megabytes: the block grid, one byte a
// cell, and about as much again for everything else the game keeps (its meshes, sounds,
// textures and the drawing), which does not grow with the world.
int WorldMemoryMB(const WorldSize& size);
// Too much for the device: more than half its memory, the rest being the system's and the
// browser's. Unknown memory (0) is never too little.
bool TooLittleMemory(const WorldSize& size, int deviceMB);

// The memory a game may count on here, in megabytes: the system's on the desktop; in the browser
// what the browser tells of the device, but no more than the page's own limit. 0 for unknown.
int DeviceMemoryMB();

// The size kept in the preferences; Small when none is kept. A value that names no size is
// logged and reads as Small.
const WorldSize& ChosenWorldSize();
// The index in kWorldSizes of a size of these chunks, or -1.
int WorldSizeIndex(int width, int height);
