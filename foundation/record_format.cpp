/*
 * Builds and reads definition texts and keeps formats as ordered lists of fields. Reading a field
 * takes kind, detail and size out of its text once, while the name and the sixth part are parsed
 * again at each call. A format is read by taking fields until too few bytes remain. It is written
 * as one block of link, descriptor and fields, and the anchor is changed last. Lookups walk from
 * the head, so the first match wins.
 */
#include "foundation/record_format.h"

#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/block_header.h"
#include "foundation/csv_list.h"
#include "foundation/dword_list.h"
#include "foundation/file.h"
#include "messages/labelled_text.h"
#include "messages/run_log.h"
#include "messages/str_search.h"
#include "messages/trace_format.h"

namespace {

// A stored field of a number and an empty text.
constexpr int kEmptyFieldLength = 12;

// Parts of a definition text.
constexpr int kNamePart = 0;
constexpr int kKindPart = 1;
constexpr int kDetailPart = 2;
constexpr int kSizePart = 4;
constexpr int kPart5 = 5;

}  // namespace

// The length goes into the text alone: size_ stays 0 and detail_ empty, since the text is not
// parsed here.
FFieldItem::FFieldItem(LONG number, const CString& name, int kind, int length)
    : FItem(number, name + "," + StrFromInt(kind) + (length != 0 ? ",," + StrFromInt(length) : CString())),
      kind_(kind) {}

FFieldItem FFieldItem::OfStructure(LONG number, const CString& name, const CString& format) {
  FFieldItem field(number, name, kKindStructure, 0);
  // Name and detail_ are set side by side because building a field does not run TakeParts; with
  // the text alone GetDetail() would stay empty.
  field.Name = name + "," + StrFromInt(kKindStructure) + "," + format;
  field.detail_ = format;
  return field;
}

FFieldItem FFieldItem::OfText(LONG number, const CString& text, int kind) {
  FFieldItem field(number, text, kind, 0);
  // Replaces the "text,kind" made by the constructor with the text alone. The kind stays as given,
  // even if the second part of the text holds another.
  field.Name = text;
  return field;
}

CString FFieldItem::GetDisplayName() const { return FCSVList(Name, TRUE).GetAt(kNamePart); }

BOOL FFieldItem::IsNumericKind(int kind) {
  return (kind >= kKindShort && kind <= kKindDouble) || (kind >= kKindItem && kind <= kKindValue64Second);
}

CString FFieldItem::GetPart5() const { return FCSVList(Name, TRUE).GetAt(kPart5); }

// Missing parts give 0 or an empty text. From "x,8,,4,16" come kind 8, an empty detail and size
// 16; the 4 is passed over.
void FFieldItem::TakeParts() {
  const FCSVList parts(Name, TRUE);
  kind_ = static_cast<int>(parts.GetDwordAt(kKindPart, 0));
  detail_ = parts.GetAt(kDetailPart);
  size_ = parts.GetIntAt(kSizePart, 0);
}

int FFieldItem::ExtractItemFrom(FBuffer* buffer) {
  if (!FItem::ExtractItemFrom(buffer)) return 0;
  // Has to follow the base read, which fills Name. When that read fails, kind, size and detail
  // keep their former values.
  TakeParts();
  return 1;
}

FFieldList::FFieldList(const CString& name) : FItem(0, name) {}

void FFieldList::Append(const FFieldItem& field) { fields_.Add(new FFieldItem(field)); }

void FFieldList::InsertByCode(const FFieldItem& field) {
  const auto kind = static_cast<DWORD>(field.GetKind());
  for (POSITION at = fields_.GetHeadPosition(); at;) {
    // GetNext moves the position on, so the place of the held field is kept for the insertion
    // before it.
    const POSITION here = at;
    const auto* held = static_cast<const FFieldItem*>(FPointerList::ElementAt(fields_.GetNext(at)));
    // Strictly greater, so a field goes behind those of its own kind. As unsigned, -1 is
    // 4294967295 and sorts last.
    if (static_cast<DWORD>(held->GetKind()) > kind) {
      fields_.InsertBefore(here, new FFieldItem(field));
      return;
    }
  }
  Append(field);
}

LONG FFieldList::FindFieldNumber(const CString& name) const {
  for (POSITION at = fields_.GetHeadPosition(); at;) {
    const auto* field = static_cast<const FFieldItem*>(FPointerList::ElementAt(fields_.GetNext(at)));
    if (field->GetDisplayName() == name) return field->GetId();
  }
  return 0;
}

FDWORDList* FFieldList::GetFieldNumbers(const FStringList& names) const {
  auto* numbers = new FDWORDList();
  for (POSITION at = names.GetHeadPosition(); at;) {
    const LONG number = FindFieldNumber(names.GetNext(at));
    // 0 stands for "not found", so a field whose number is 0 is left out just like a name without
    // a field.
    if (number != 0) numbers->AddValue(static_cast<DWORD>(number));
  }
  return numbers;
}

BOOL FFieldList::IsNumericField(LONG number) const {
  for (POSITION at = fields_.GetHeadPosition(); at;) {
    const auto* field = static_cast<const FFieldItem*>(FPointerList::ElementAt(fields_.GetNext(at)));
    if (field->GetId() == number) return field->IsNumericKind();
  }
  return FALSE;
}

void FFieldList::Trace(int, INT_PTR) {
  CString fields;
  for (POSITION at = fields_.GetHeadPosition(); at;) {
    const auto* field = static_cast<const FFieldItem*>(FPointerList::ElementAt(fields_.GetNext(at)));
    if (!fields.IsEmpty()) fields += ' ';
    fields += field->GetCSVLine(TRUE);
  }
  if (FRunLog* runLog = GetRunLog())
    runLog->WriteReportLine(StrLabelled(Name, fields, false, 0));
}

int FFieldList::ExtractItemFrom(FBuffer* buffer) {
  // A rest of 1 to 11 bytes ends the loop as a success and stays in the buffer. No buffer at all
  // also gives 1, with nothing added.
  while (buffer && buffer->GetRemaining() >= kEmptyFieldLength) {
    auto* field = new FFieldItem();
    if (!field->ExtractItemFrom(buffer)) {
      // The field is not in the list yet, so it is deleted here; the fields read before it stay in
      // the format.
      delete field;
      if (FRunLog* runLog = GetRunLog())
        runLog->ReportCorruptData("FldLst:Extr:E001", buffer->Describe(), buffer->GetFile());
      return 0;
    }
    fields_.Add(field);
  }
  return 1;
}

int FFieldList::WriteToFile(FFile* file, LONG anchorPosition) const {
  if (!file) return 0;
  const FBlockDescriptor descriptor(FBlockDescriptor::kFormatKind, Name);
  // The lengths are summed before anything is written because the buffer is made at its full size:
  // the link, the descriptor, then each field.
  int length = FBlockHeader32::kStoredLength + descriptor.GetItemBufferLength();
  for (POSITION at = fields_.GetHeadPosition(); at;)
    length += static_cast<const FFieldItem*>(FPointerList::ElementAt(fields_.GetNext(at)))->GetItemBufferLength();
  FBuffer buffer(length, file);
  // The new block points at the former first block of the chain.
  FBlockHeader32 first;
  // The anchor's present link is read first and becomes the start of the new block, so an anchor
  // leading to block A leads to the new block and from there to A.
  if (!first.ReadAt(file, anchorPosition) || !first.WriteToBuffer(buffer, FALSE) || !descriptor.AssignItemTo(&buffer))
    return 0;
  for (POSITION at = fields_.GetHeadPosition(); at;)
    if (!static_cast<const FFieldItem*>(FPointerList::ElementAt(fields_.GetNext(at)))->AssignItemTo(&buffer)) return 0;
  // The block goes to the file before the anchor is touched. A failure up to this point leaves the
  // anchor on the former chain.
  if (!buffer.WriteToFile(file, TRUE, TRUE)) return 0;
  FBlockHeader32 link;
  link.SetFromBuffer(buffer);
  return link.WriteAt(file, anchorPosition);
}

// The base cursor takes a list that is not const, hence the cast.
FFieldCursor::FFieldCursor(const FFieldList* format)
    : FItemCursor(format ? const_cast<FItemList*>(&format->GetFields()) : nullptr) {}

int FFieldCursor::GetCurrentKind() const {
  const FFieldItem* field = GetCurrentField();
  return field ? field->GetKind() : 0;
}

CString FFieldCursor::GetCurrentDetail() const {
  const FFieldItem* field = GetCurrentField();
  return field ? field->GetDetail() : CString();
}

CString FFieldCursor::GetCurrentPart5() const {
  const FFieldItem* field = GetCurrentField();
  return field ? field->GetPart5() : CString();
}

CString FFieldCursor::GetDisplayName() const {
  const FFieldItem* field = GetCurrentField();
  return field ? field->GetDisplayName() : CString();
}

BOOL FFieldCursor::CurrentNameIs(const CString& text, int caseMode) const {
  const FFieldItem* field = GetCurrentField();
  // Past the last field the answer is false even for an empty text, although GetDisplayName() is
  // empty there.
  return field && StrEquals(field->GetDisplayName(), text, caseMode != 0);
}

const FFieldList* FFormatList::Find(const CString& name) const {
  for (POSITION at = GetHeadPosition(); at;) {
    const auto* format = static_cast<const FFieldList*>(ElementAt(GetNext(at)));
    if (format->NameIs(name)) return format;
  }
  return nullptr;
}

void FFormatList::WriteReport(UINT titleId, int width, const FStringList*) {
  // The report takes the name by pointer, where null means no name line, so the text needs a
  // variable that lives through the call.
  const CString name = GetDisplayName();
  WriteFormatsReport(*this, titleId, width, &name);
}
