#include "foundation/record_format.h"

#include "foundation/csv_list.h"
#include "messages/application.h"
#include "messages/trace_format.h"
#include "storage/block_buffer.h"
#include "storage/block_descriptor.h"
#include "storage/block_header.h"
#include "storage/file.h"

namespace {

// A stored field of a number and an empty text.
constexpr int kEmptyFieldLength = 12;

}  // namespace

FFieldItem::FFieldItem(LONG number, const CString& name, int kind, int length)
    : FItem(number, name + "," + StrFromInt(kind) + (length != 0 ? ",," + StrFromInt(length) : CString())),
      Kind(kind) {}

FFieldItem FFieldItem::OfStructure(LONG number, const CString& name, const CString& format) {
  FFieldItem field(number, name, 256, 0);
  field.Name = name + ",256," + format;
  field.Detail = format;
  return field;
}

CString FFieldItem::GetDisplayName() const {
  const int name = 0;
  return FCSVList(Name, TRUE).GetAt(name);
}

void FFieldItem::TakeParts() {
  const FCSVList parts(Name, TRUE);
  Kind = static_cast<int>(parts.GetDwordAt(1, 0));
  const int detail = 2;
  Detail = parts.GetAt(detail);
  Size = parts.GetIntAt(4, 0);
}

int FFieldItem::ExtractItemFrom(FBuffer* buffer) {
  if (!FItem::ExtractItemFrom(buffer)) return 0;
  TakeParts();
  return 1;
}

FFieldList::FFieldList(const CString& name) : FItem(0, name) {}

void FFieldList::Append(const FFieldItem& field) { Fields.Add(new FFieldItem(field)); }

int FFieldList::ExtractItemFrom(FBuffer* buffer) {
  while (buffer && buffer->GetRemaining() >= kEmptyFieldLength) {
    auto* field = new FFieldItem();
    if (!field->ExtractItemFrom(buffer)) {
      delete field;
      if (FApplication* application = GetApplication())
        application->ReportCorruptData("FldLst:Extr:E001", buffer->Describe(), buffer->GetFile());
      return 0;
    }
    Fields.Add(field);
  }
  return 1;
}

int FFieldList::WriteToFile(FFile* file, LONG anchorPosition) const {
  if (!file) return 0;
  const FBlockDescriptor descriptor(FBlockDescriptor::kFormatKind, Name);
  int length = FBlockHeader32::kStoredLength + descriptor.GetItemBufferLength();
  for (POSITION at = Fields.GetHeadPosition(); at;)
    length += static_cast<const FFieldItem*>(Fields.GetNext(at))->GetItemBufferLength();
  FBuffer buffer(length, file);
  // The new block points at the former first block of the chain.
  FBlockHeader32 first;
  if (!first.ReadAt(file, anchorPosition) || !first.WriteToBuffer(buffer, FALSE) || !descriptor.AssignItemTo(&buffer))
    return 0;
  for (POSITION at = Fields.GetHeadPosition(); at;)
    if (!static_cast<const FFieldItem*>(Fields.GetNext(at))->AssignItemTo(&buffer)) return 0;
  if (!buffer.WriteToFile(file, TRUE, TRUE)) return 0;
  FBlockHeader32 link;
  link.SetFromBuffer(buffer);
  return link.WriteAt(file, anchorPosition);
}

const FFieldList* FFormatList::Find(const CString& name) const {
  for (POSITION at = GetHeadPosition(); at;) {
    const auto* format = static_cast<const FFieldList*>(GetNext(at));
    if (format->GetNameRef() == name) return format;
  }
  return nullptr;
}
