/*
 * Edits the comma-separated lines of two maps keyed by NOTAM name, where field 1 of a line holds
 * mark letters such as V and N. The bulletin's date is compared with the status map's to choose
 * the steps: a later bulletin makes viewed lines lose their N, and one that is not earlier adds
 * names. The archive is written last, so it receives the status lines in their final form.
 */
#include "notam/notam_marks.h"

#include <cctype>
#include <vector>

#include "airspace/airspace.h"
#include "foundation/definition_map.h"
#include "foundation/nested_csv_list.h"

namespace {

CString LettersOfLine(const CString& line) { return FNestedCSVList(line, FALSE, FALSE).GetAt(1); }

void RemoveGeneratedLines(FDefinitionMap& map) {
  // Names are gathered first and removed afterwards, because removing entries would change the map
  // under the cursor.
  std::vector<CString> generated;
  FStringMapCursor cursor(map);
  while (cursor.Next())
    if (IsGeneratedNotamName(cursor.GetKey())) generated.push_back(cursor.GetKey());
  for (const CString& name : generated) map.Remove(name);
}

}  // namespace

BOOL IsGeneratedNotamName(const CString& name) {
  if (name.GetLength() != 7 || name.Left(3) != "UNK") return FALSE;
  for (int i = 3; i < 7; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return FALSE;
  return TRUE;
}

void UpdateNotamMarks(FAirspace& airspace, const FDate& bulletinDate, const FStringMap& names) {
  FDefinitionMap& status = airspace.GetNotamStatusMap();
  FDefinitionMap& archive = airspace.GetNotamArchiveMap();
  RemoveGeneratedLines(status);
  RemoveGeneratedLines(archive);

  const BOOL old = bulletinDate.IsBefore(status.GetDate());
  DWORD flags = airspace.GetNotamFlags() & ~FAirspace::kNotamOldBulletin;
  if (old) flags |= FAirspace::kNotamOldBulletin;
  airspace.SetNotamFlags(flags);

  if (bulletinDate.IsAfter(status.GetDate())) {
    std::vector<CString> viewed;
    FStringMapCursor cursor(status);
    while (cursor.Next())
      if (LettersOfLine(cursor.GetValue()).Find('V') >= 0) viewed.push_back(cursor.GetKey());
    for (const CString& name : viewed) {
      FNestedCSVList fields(status.GetValue(name), FALSE, FALSE);
      CString letters = fields.GetAt(1);
      letters.Remove('N');
      CString line = name + "," + letters;
      // A1234/16,VN,x becomes A1234/16,V,x: only field 1 changes and the later fields are carried
      // over.
      for (int i = 2; i < static_cast<int>(fields.GetCount()); ++i) line += "," + fields.GetAt(i);
      status.Set(name, line, FALSE);
    }
  }

  if (!old) {
    FStringMapCursor cursor(names);
    while (cursor.Next()) {
      const CString& name = cursor.GetKey();
      if (status.HasKey(name)) continue;
      // A name known from an earlier bulletin gets its archived line back, marks included; an
      // unknown one starts as new.
      status.Set(name, archive.HasKey(name) ? archive.GetValue(name) : name + ",N", FALSE);
    }
  }

  FStringMapCursor cursor(status);
  while (cursor.Next()) archive.Set(cursor.GetKey(), cursor.GetValue(), FALSE);
}
