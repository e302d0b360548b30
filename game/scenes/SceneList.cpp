// The game's scene builders are registered here.
