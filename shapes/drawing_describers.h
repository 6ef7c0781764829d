#pragma once
// Describers of drawing commands, command lists and drawing entities for error details and
// traces, in the shapes of messages/object_describers.h; "<null>" for none.
#include "platform/core/cstring.h"

class FArctoCommand;
class FCommand;
class FCommandList;
class FDrawingEntity;

// The type code and its keyword.
CString StrDescribeCommandFields(const FCommand& command);
CString StrDescribeCommand(const FCommand* command);
// The list's name and count, its first start point and its last end point.
CString StrDescribeCommandListFields(const FCommandList& list);
CString StrDescribeCommandList(const FCommandList* list);
// The qualified name, the flag word, the kind as a word pair, the numbers of commands and of
// child entities.
CString StrDescribeDrawingEntityFields(const FDrawingEntity& entity);
CString StrDescribeDrawingEntity(const FDrawingEntity* entity);
// The arc's circle (centre and radius), its centre, its end point and its direction (1
// clockwise).
CString StrDescribeArcCommand(const FArctoCommand& command);
