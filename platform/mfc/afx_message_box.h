#pragma once
// The framework's message box: the application's name as caption and a help id.
#include "platform/core/types.h"
#include "platform/win/message_box.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text of a string-table id; the id is the help id unless another is given.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
