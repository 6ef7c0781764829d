#pragma once
// Reference data kept in dialog templates, read as a record format.
#include "platform/core/cstring.h"

class FFieldList;

// The statics of the template as a new record format of that name, for the caller: field number
// = control id, definition text = the static's text, kind = the static's top edge in pixels of
// the dialog's client area (the template's font at 96 DPI), length 0; ordered by top edge,
// statics at one height in template order. A template that does not exist gives an empty format.
FFieldList* ExtractTemplateRecordFormat(int templateId, const CString& formatName);
