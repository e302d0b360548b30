#pragma once
#include <cstdint>
#include <string>

// A count as an inventory tile shows it, in four characters at most so that it fits: in full up
// to 9999, then cut to the thousands, millions or billions (12K, 345K, 1.2M, 2.1G), never
// rounded up, so a count never reads as more than it is.
std::string TileCountText(int32_t count);
