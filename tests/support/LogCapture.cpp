// The support library is mostly headers; this unit keeps it a library of its own.
#include "tests/support/SceneFixture.h"
