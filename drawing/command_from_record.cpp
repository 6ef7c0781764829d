/*
 * Turns a stored type code into the command object that reads itself from the buffer. A predicate
 * says which codes are accepted and a switch builds the matching class, so both must list the same
 * codes: one added to the predicate alone would be accepted and then yield null.
 */
#include "drawing/command_from_record.h"

#include <new>

#include "shapes/arc_commands.h"
#include "shapes/draw_command_names.h"
#include "shapes/line_commands.h"
#include "shapes/poly_commands.h"
#include "shapes/shape_commands.h"
#include "drawing/text_command.h"

// The range test relies on the codes from line-to to circle being consecutive, with no foreign
// code between them.
bool IsStoredCommandType(LONG type) {
  return (type >= kDrawLineto && type <= kDrawCircle) || type == kDrawPolygon || type == kDrawPolyline ||
         type == kDrawLabel || type == kDrawText;
}

FCommand* NewCommandFromRecord(FBuffer* buffer, LONG type, const CString& labelText, FGridEntity* owner) {
  switch (type) {
    case kDrawLineto: return new (std::nothrow) FLinetoCommand(buffer);
    case kDrawLine: return new (std::nothrow) FLineCommand(buffer);
    case kDrawClockwiseArcto:
    case kDrawAnticlockwiseArcto: return new (std::nothrow) FArctoCommand(buffer);
    case kDrawClockwiseArc:
    case kDrawAnticlockwiseArc: return new (std::nothrow) FArcCommand(buffer);
    case kDrawCircle: return new (std::nothrow) FCircleCommand(buffer);
    case kDrawPolygon: return new (std::nothrow) FPolygonCommand(buffer);
    case kDrawPolyline: return new (std::nothrow) FPolylineCommand(buffer);
    case kDrawLabel: return new (std::nothrow) FLabelCommand(buffer, labelText);
    case kDrawText: return new (std::nothrow) FTextCommand(owner, buffer);
    // Null also stands for exhausted memory; asking IsStoredCommandType first tells the two apart.
    default: return nullptr;
  }
}
