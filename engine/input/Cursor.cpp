#include "engine/input/Cursor.h"

namespace engine {

CursorLockMode Cursor::lockState = CursorLockMode::None;
bool Cursor::visible = true;

} // namespace engine
