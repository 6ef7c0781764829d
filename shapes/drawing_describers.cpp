/*
 * Turns commands, command lists and entities into one-line texts in angle brackets. The pointer
 * versions only settle the null case and pass the object on to the version taking a reference,
 * which joins the fields. Where a description from another helper is built in, its own brackets
 * are stripped first so that the result has a single level.
 */
#include "shapes/drawing_describers.h"

#include "geo/geo_describers.h"
#include "geo/grid_circle.h"
#include "geo/grid_point.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "shapes/arc_commands.h"
#include "shapes/command.h"
#include "shapes/command_list.h"
#include "shapes/drawing_entity.h"

CString StrDescribeCommandFields(const FCommand& command) {
  return StrAngleBracket(StrJoin(StrTraceInt(command.GetType()), StrTraceText(command.GetTypeName())), CString());
}

CString StrDescribeCommand(const FCommand* command) {
  return command ? StrDescribeCommandFields(*command) : StrDescribeNull();
}

CString StrDescribeCommandListFields(const FCommandList& list) {
  CString pointerList = StrDescribePointerListFields(list);
  // The name and count lose their brackets here and stand as plain fields beside the two points.
  return StrAngleBracket(StrJoin(StrStripAngleBrackets(pointerList), StrDescribeGridPoint(list.GetFirstStartPoint()),
                                 StrDescribeGridPoint(list.GetLastEndPoint())),
                         CString());
}

CString StrDescribeCommandList(const FCommandList* list) {
  return list ? StrDescribeCommandListFields(*list) : StrDescribeNull();
}

CString StrDescribeDrawingEntityFields(const FDrawingEntity& entity) {
  const DWORD kind = entity.GetEntityKind();
  // Both counts cover this entity alone: its own commands and its direct children, not the whole
  // subtree.
  return StrAngleBracket(StrJoin(StrTraceText(entity.GetQualifiedName()), StrTraceHex(entity.GetFlags()),
                                 StrTraceWordPair(kind), StrTraceInt(entity.GetCommandCount()),
                                 StrTraceInt(static_cast<int>(entity.GetChildList().GetCount()))),
                         CString());
}

CString StrDescribeDrawingEntity(const FDrawingEntity* entity) {
  return entity ? StrDescribeDrawingEntityFields(*entity) : StrDescribeNull();
}

CString StrDescribeArcCommand(const FArctoCommand& command) {
  CString circle = StrDescribeGridCircle(FGridCircle(command.GetCentre(), command.GetRadius()));
  // The centre appears twice, once within the circle's fields and once by itself. The direction is
  // reduced to 1 or 0, so any nonzero BOOL prints alike.
  return StrAngleBracket(StrJoin(StrStripAngleBrackets(circle), StrDescribeGridPoint(command.GetCentre()),
                                 StrDescribeGridPoint(command.GetEndPoint()), StrTraceInt(command.IsClockwise() ? 1 : 0)),
                         CString());
}
