#pragma once
// A model that changed tells the views of the active document through the run (the program's
// documents are its map documents), so it needs no document of its own to reach them. Without a
// run, or in a run without windows, no view is told.
#include "platform/core/types.h"

class CObject;

// The hint and its object (messages/update_hints.h) to the active document's views.
void UpdateActiveViews(LPARAM hint, CObject* object = nullptr);
