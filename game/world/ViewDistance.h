#pragma once

// The view distance the options page offers, in chunks: how far around the player the chunks
// are streamed in and where the fog closes the view. The player's choice is kept in the
// preferences under kViewDistanceKey for every later game.
inline constexpr int kMinViewDistance = 3;
inline constexpr int kMaxViewDistance = 12;
inline constexpr int kDefaultViewDistance = 6;
inline constexpr const char* kViewDistanceKey = "ViewDistance";

// The kept choice; the default when none is kept. A value outside the range is logged and reads
// as the default.
int ChosenViewDistance();
