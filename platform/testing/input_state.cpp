/*
 * Hands a key's state on to the platform layer's own keyboard state.
 */
#include "platform/testing/input_state.h"

#include "platform/win/keyboard.h"

namespace platform::testing {

void SetKeyDown(int virtualKey, bool down) { platform::detail::SetKeyDown(virtualKey, down); }

}  // namespace platform::testing
