#pragma once
// CApplPalette: the program's one logical palette, made from block 2 of
// "control.bin" through the application's control vector. Without a usable
// block it holds one black entry, so every device context still has a palette
// to select.
#include "platform/gdi/gdi_object_classes.h"

class FApplication;

class CApplPalette : public CPalette {
 public:
  CApplPalette();
};

// The start-up step that makes the control vector from "control.bin" in the
// program folder and then the palette, and hands both to the application. A
// missing or bad file leaves the fallback palette; start-up goes on. 0 only
// when an object could not be allocated.
int LoadControlVectorAndPalette(FApplication &application);
