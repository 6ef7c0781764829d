/*
 * Fills two lists from the command codes as they are constructed: one pairs codes with keywords,
 * the other holds the codes of the simple outline pieces.
 */
#include "shapes/draw_command_names.h"

#include "foundation/string_ids.h"
#include "messages/plural.h"
#include "shapes/string_ids.h"

FDrawCmdNames::FDrawCmdNames() {
  GetItem().SetName(StrPluralPhraseFromIds(kIdsDrawWord, kIdsCommandWord, kIdsNameWord));
  // Static, so one table serves every instance.
  static const struct {
    LONG code;
    const char* keyword;
  } names[] = {
      {kDrawLineto, "DRAWLINETO"},
      {kDrawLine, "DRAWLINE"},
      {kDrawClockwiseArcto, "DRAWCLOCKWISEARCTO"},
      {kDrawAnticlockwiseArcto, "DRAWANTICLOCKWISEARCTO"},
      {kDrawClockwiseArc, "DRAWCLOCKWISEARC"},
      {kDrawAnticlockwiseArc, "DRAWANTICLOCKWISEARC"},
      {kDrawCircle, "DRAWCIRCLE"},
      {kDrawPolygon, "DRAWPOLYGON"},
      {kDrawPolyline, "DRAWPOLYLINE"},
      {kDrawLabel, "DRAWLABEL"},
      {kDrawText, "DRAWTEXT"},
      {kLegacyPolyline, "LEGACYPOLYLINE"},
      {kLegacyLine, "LEGACYLINE"},
      {kLegacyClockwiseArc, "LEGACYCLOCKWISEARC"},
      {kLegacyAnticlockwiseArc, "LEGACYANTICLOCKWISEARC"},
      {kLegacyCircle, "LEGACYCIRCLE"},
      {kLegacyLabel, "LEGACYLABEL"},
  };
  for (const auto& name : names) AddItem(name.code, name.keyword, FALSE);
}

FSimpleCommands::FSimpleCommands() {
  // Relies on the codes from 101 to 107 being consecutive. A simple command numbered outside that
  // range would be left out, and any code placed inside it is taken in.
  for (LONG code = kDrawLineto; code <= kDrawCircle; ++code) AddValue(static_cast<DWORD>(code));
}
