/*
 * Keeps whole definition lines under the key KeyOf takes from their first field, and moves them to
 * and from a text file. Save builds the first line, a header or nothing, and WriteFile puts it
 * ahead of the definitions. Load empties the map, takes or puts back that first line, then keys
 * the rest just as AddDefinition does.
 */
#include "foundation/definition_map.h"

#include "foundation/audit_header.h"
#include "foundation/folders.h"
#include "foundation/import_status.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_ids.h"
#include "foundation/text_file.h"
#include "foundation/time_stamp.h"
#include "foundation/whole_text_file.h"
#include "foundation/xml_item.h"
#include "foundation/xml_text.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"

namespace {

CString KeyOf(const CString& text) { return FNestedCSVList(text, FALSE, TRUE).GetHead(); }

}  // namespace

CString FDefinitionMap::GetDisplayName() const {
  const CString name = FStringMap::GetDisplayName();
  return name.IsEmpty() ? StrLoad(kIdsDefinitionMap) : name;
}

BOOL FDefinitionMap::AddDefinition(const CString& text, BOOL replace) { return SetOrKeep(KeyOf(text), text, replace); }

CString FDefinitionMap::MakeAuditHeader() const {
  FStringList attributes;
  AddAuditAttributes(attributes, StrTrimmed(FStringMap::GetDisplayName()));
  return StrXmlEmptyTag(StrLoad(kIdsAuditWord), attributes);
}

BOOL FDefinitionMap::Save(const CString& path, BOOL withHeader) {
  CString firstLine;
  if (withHeader) {
    firstLine = MakeAuditHeader();
    Date = FToday();
  }
  return WriteFile(path, firstLine);
}

BOOL FDefinitionMap::WriteFile(const CString& path, const CString& firstLine) {
  return WriteWholeTextFile(path, [&](FTextFile& file) {
    // An empty first line is still written, so a save without a header begins with a bare line
    // end. If the first line fails, no definitions are written.
    return file.WriteWholeLine(firstLine) && file.WriteMapValues(*this);
  });
}

BOOL FDefinitionMap::Load(const CString& path, BOOL withHeader) {
  if (!PathExists(path)) return 0;
  // Only the path check above leaves the map as it was; a failure after this leaves no
  // definitions.
  RemoveAll();
  Path.Empty();
  Date = FDate();
  FTextFile file(path, FTextFile::kStandardBufferSize);
  if (!file.OpenForReading()) return 0;
  Path = path;
  if (withHeader) {
    PXMLItem header;
    if (!file.ReadXMLItem(header)) {
      file.Close();
      return 0;
    }
    if (header.IsElement(StrLoad(kIdsAuditWord))) {
      FImportStatus status;
      header.Parse(status);
      const CString title = GetAuditTitle(header, status);
      if (!title.IsEmpty()) GetItem().SetName(title);
      const FDate date = FTimeStamp::FromText(GetAuditTimestamp(header, status)).GetDate();
      // A timestamp that does not parse leaves the undefined date set above.
      if (date.IsDefined()) Date = date;
    } else {
      // The line is a definition, so it goes back for the loop below to key.
      file.UnreadLine();
    }
  }
  CString line;
  while (file.ReadNonBlankLine(line, FALSE)) Set(KeyOf(line), line, FALSE);
  file.Close();
  return 1;
}
