/*
 * Files each side constant of FClipLine under its word.
 */
#include "airspace/clip_line_sides.h"

#include "airspace/clip_line.h"

FAlignments::FAlignments() {
  AddItem(FClipLine::kSideLeft, "LEFT", FALSE);
  AddItem(FClipLine::kSideRight, "RIGHT", FALSE);
}
