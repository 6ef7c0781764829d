/*
 * Builds a record format straight from a stored dialog template, with no window involved: its
 * Static items become fields, placed by their top edges.
 */
#include "ui/template_statics.h"

#include "foundation/record_format.h"
#include "platform/win/dialog_template.h"
#include "platform/win/dialog_units.h"

FFieldList* ExtractTemplateRecordFormat(int templateId, const CString& formatName) {
  auto* format = new FFieldList(formatName);
  const platform::DialogTemplate* dialog = platform::FindDialogTemplate(templateId);
  if (!dialog) return format;
  // Item positions are in dialog units, whose size in pixels depends on the template's font.
  const SIZE base = platform::DialogBaseUnits(dialog->pointSize, dialog->face);
  for (const platform::DialogItemTemplate& item : dialog->items)
    if (item.className == "Static")
      format->InsertByCode(FFieldItem::OfText(item.id, CString(item.text), platform::DialogUnitsToPixelsY(item.y, base)));
  return format;
}
