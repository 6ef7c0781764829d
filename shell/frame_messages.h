#pragma once
// Sending the docking protocol's messages: always sent, so that every receiver's own sends run
// nested before the first send returns.
#include "platform/win/window_types.h"

// Every window below the window (all depths).
void SendToDescendants(HWND root, UINT message, WPARAM wParam, LPARAM lParam);
// The direct children of the MDI client only.
void SendToClientChildren(HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// Raises the window to the top of its siblings without moving, sizing or activating it.
void RaiseWithoutActivating(HWND window);
// Lowers it to the bottom the same way.
void LowerWithoutActivating(HWND window);
