#pragma once
#include "platform/core/types.h"

class CWnd;
class FIntegerList;

// The message sent to each of the dialog's controls whose ids the list holds; ids without a
// control are passed over, and nothing is sent without a dialog.
void SendToEachControl(const FIntegerList& ids, CWnd* dialog, UINT message, WPARAM wParam, LPARAM lParam);
