#pragma once
// Whether a message is one of the WM_CTLCOLOR... messages, by which a control asks its parent
// for its colours before it paints.
#include "platform/core/types.h"
#include "platform/win/control_messages.h"

namespace platform {

constexpr bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

}  // namespace platform
