/*
 * Builds the base record formats from a constant table and answers lookups by name, by format list
 * and by unit. Construction makes the format list first, fills it row by row through BuildFormat,
 * MakeFieldList and AddFormat, and creates the units last. Collecting formats for a file walks the
 * structure fields recursively, so nested formats follow the format that names them. Both members
 * may be null after a failed allocation, so the methods that use them check first.
 */
#include "foundation/dictionary.h"

#include <iterator>
#include <new>

#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/string_list.h"
#include "foundation/units_definitions.h"
#include "foundation/value_kinds.h"
#include "messages/run_log.h"
#include "messages/run_tables.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

using BaseField = FDictionary::FieldSpec;

struct BaseFormat {
  const char* name;
  const char* site;
  // Shorter rows leave the remaining entries zeroed, so a null name ends them; "backdrop entity"
  // fills all six and is ended by the count instead.
  BaseField fields[6];  // up to the first without a name
};

// The formats of the class library, in the order they are built.
const BaseFormat kBaseFormats[] = {
    {"backdrop entity",
     "Dict:BldRecFmts:E00B1",
     {{3, "ID", kKindString, 0, nullptr},
      {4, "scale", kKindLarge, 0, nullptr},
      {5, "text", kKindStringList, 0, nullptr},
      {6, "state", kKindInt, 0, nullptr},
      {101, "sublayer", kKindInt, 0, nullptr},
      {103, "modifier", kKindInt, 0, nullptr}}},
    {"backdrop tables block",
     "Dict:BldRecFmts:E00B2",
     {{3, "sublayer definitions", kKindStringList, 0, nullptr}, {4, "colours", kKindStringList, 0, nullptr}}},
    {"dibitmap",
     "Dict:BldRecFmts:E00D",
     {{3, "offset", kKindDword, 0, nullptr},
      {4, "affinity", kKindInt, 0, nullptr},
      {5, "bmpinfoheader", kKindByteBlock, 0, nullptr}}},
    {"geopoint",
     "Dict:BldRecFmts:E0G1",
     {{3, "latitude", kKindDouble, 0, nullptr}, {4, "longitude", kKindDouble, 0, nullptr}}},
    {"gridpoint",
     "Dict:BldRecFmts:E0G2",
     {{3, "east", kKindDouble, 0, nullptr}, {4, "north", kKindDouble, 0, nullptr}}},
    {"structure array",
     "Dict:BldRecFmts:E00S",
     {{3, "virtual buffer", kKindList, 1, nullptr},
      {4, "structure length", kKindInt, 0, nullptr},
      {5, "array name", kKindString, 0, nullptr}}},
    {"vector",
     "Dict:BldRecFmts:E0V1",
     {{3, "magnitude", kKindDouble, 0, nullptr}, {4, "angle", kKindDouble, 0, nullptr}}},
    {"waypoint",
     "Dict:BldRecFmts:E00W",
     {{3, "geopoint", kKindStructure, 0, "geopoint"},
      {4, "gridpoint", kKindStructure, 0, "gridpoint"},
      {5, "label", kKindString, 0, nullptr},
      {6, "name", kKindString, 0, nullptr}}},
    {"file audit trail",
     "Dict:BldRecFmts:E0A1",
     {{3, "action", kKindInt, 0, nullptr},
      {4, "time-stamp", kKindString, 0, nullptr},
      {5, "source", kKindString, 0, nullptr},
      {6, "version", kKindString, 0, nullptr}}},
};

}  // namespace

// The virtual call in the body runs this class's BuildRecordFormats even when a derived dictionary
// is being constructed, so a derived class has to add its own formats from its own constructor.
FDictionary::FDictionary() : formats_(new (std::nothrow) FFormatOblist) {
  // The units do not exist yet, so this builds the formats only.
  BuildRecordFormats();
  units_.reset(new (std::nothrow) FUnitsDefinitions);
}

// Defined here because the header only forward-declares FUnitsDefinitions, and unique_ptr needs
// the complete type to delete it.
FDictionary::~FDictionary() = default;

CString FDictionary::GetColumnHeading(int) const { return CString(); }

CString FDictionary::GetColumnSample(int) const { return CString(); }

void FDictionary::BuildRecordFormats() {
  // Skipped during construction, when units_ is still null. On a later call a failed reload ends
  // the build before any format is made.
  if (units_ && !units_->Populate()) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportSystemError("Dict:BldRecFmts:E002", StrLoad(kIdsNoneWord));
    return;
  }
  if (!formats_) return;
  for (const BaseFormat& base : kBaseFormats) {
    // The count passed is the array's capacity, 6, not the number of fields used. The first format
    // that cannot be made stops the build, so the ones after it are absent too.
    if (!BuildFormat(base.name, base.site, base.fields, static_cast<int>(std::size(base.fields)))) return;
  }
}

BOOL FDictionary::BuildFormat(const char* name, const char* site, const FieldSpec* fields, int count) {
  FFieldList* format = MakeFieldList(name);
  if (!format) {
    if (FRunLog* runLog = GetRunLog()) runLog->ReportMemoryError(site, CString());
    return FALSE;
  }
  for (int i = 0; i < count && fields[i].name; ++i) {
    const FieldSpec& field = fields[i];
    // A nested name decides the form: the row's kind and length are then not passed on. Field 3 of
    // "waypoint" becomes OfStructure(3, "geopoint", "geopoint").
    format->Append(field.nested ? FFieldItem::OfStructure(field.number, field.name, field.nested)
                                : FFieldItem(field.number, field.name, field.kind, field.length));
  }
  AddFormat(format);
  return TRUE;
}

void FDictionary::WriteReport(UINT titleId, int width) {
  if (formats_) WriteFormatsReport(*formats_, titleId, width, nullptr);
}

FFieldList* FDictionary::MakeFieldList(const CString& name) const {
  if (!formats_) return nullptr;
  auto* format = new (std::nothrow) FFieldList(name);
  if (!format) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportSystemError("Dict:MkeFldLst:E001",
                                StrJoin(StrFromInt(static_cast<int>(formats_->GetCount())), name));
  }
  return format;
}

// FALSE has two meanings: there is no format list, or this very object is already held. In the
// second case the dictionary still owns it, so the caller must not delete it on FALSE alone.
BOOL FDictionary::AddFormat(FFieldList* format) { return formats_ ? formats_->AddUnique(format) : FALSE; }

void FDictionary::ListFormat(FFormatList& list, const CString& name) const {
  const FFieldList* format = FindFormat(name);
  if (!format) {
    if (FRunLog* runLog = GetRunLog()) runLog->ReportLogicError("Dict:ListFmt:E001", name);
    return;
  }
  // Checked before descending, so a format shared by several others is listed once and formats
  // that name each other cannot recurse forever.
  if (list.Includes(format)) return;
  // The list takes non-const pointers; the format itself still belongs to the dictionary.
  list.Add(const_cast<FFieldList*>(format));
  FFieldCursor field(format);
  while (field.Next())
    if (field.GetCurrentKind() == kKindStructure) ListFormat(list, field.GetCurrentDetail());
}

// The caller owns the returned list but not the formats in it, which must not be used after the
// dictionary is gone. Unknown names are reported and passed over.
FFormatList* FDictionary::ListFormats(const FStringList& names) const {
  auto* list = new FFormatList();
  for (POSITION at = names.GetHeadPosition(); at;) ListFormat(*list, names.GetNext(at));
  return list;
}

FUnitsDefinition* FDictionary::AddressDefinition(const CString& key) const {
  return units_ ? units_->AddressDefinition(key) : nullptr;
}

FUnitsList* FDictionary::AddressList(int id) const { return units_ ? units_->AddressList(id) : nullptr; }

const FFieldList* FindDictionaryFormat(const CString& name, const char* missingSite) {
  const FRunTables* tables = GetRunTables();
  FDictionary* dictionary = tables ? tables->GetDictionary() : nullptr;
  if (!dictionary) return nullptr;
  const FFieldList* format = dictionary->FindFormat(name);
  if (!format && missingSite) ReportLogic(missingSite, CString());
  return format;
}
