/*
 * Binds the static members of Cursor to the fields of EngineState::cursor.
 */
#include "engine/input/Cursor.h"

#include "engine/core/EngineState.h"

namespace engine {

CursorLockMode& Cursor::lockState = EngineState::cursor.lockState;
bool& Cursor::visible = EngineState::cursor.visible;

} // namespace engine
