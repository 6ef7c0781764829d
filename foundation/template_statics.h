#pragma once
// Reference data kept in dialog templates: each static of the template is one entry, its
// control id the entry's id and its text the entry. The templates are read in
// ui/template_statics.cpp.
#include "platform/core/cstring.h"

class FFieldList;
class FItemList;

// Appends (control id, text) of every static of the compiled-in template, in template order.
// A template that does not exist is a definition error ("SttcXtrctDlg:GetXtrct:E001") and
// appends nothing.
int ExtractTemplateStatics(int templateId, FItemList* extract);

// The statics of the template as a new record format of that name, for the caller: field number
// = control id, definition text = the static's text, kind = the static's top edge in pixels of
// the dialog's client area (the template's font at 96 DPI), length 0; ordered by top edge,
// statics at one height in template order. A template that does not exist gives an empty format.
FFieldList* ExtractTemplateRecordFormat(int templateId, const CString& formatName);
