#pragma once
// The browser's OpenAL has no extension header; the one constant the audio layer asks for.
#include <AL/alc.h>

#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif
