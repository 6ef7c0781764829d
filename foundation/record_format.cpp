#include "foundation/record_format.h"

#include <vector>

#include "messages/application.h"
#include "messages/trace_format.h"
#include "platform/core/text_format.h"
#include "storage/block_buffer.h"
#include "storage/block_descriptor.h"
#include "storage/block_header.h"
#include "storage/file.h"

namespace {

// The parts of a definition text, each trimmed.
std::vector<CString> SplitParts(const CString& text) {
  std::vector<CString> parts;
  int start = 0;
  for (;;) {
    const int comma = text.Find(',', start);
    CString part = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
    parts.push_back(part.Trim());
    if (comma < 0) return parts;
    start = comma + 1;
  }
}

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

CString FFieldItem::GetDisplayName() const { return SplitParts(Name)[0]; }

void FFieldItem::TakeParts() {
  const std::vector<CString> parts = SplitParts(Name);
  Kind = parts.size() > 1 ? static_cast<int>(static_cast<DWORD>(platform::ParseInteger(parts[1].view()))) : 0;
  Detail = parts.size() > 2 ? parts[2] : CString();
  Size = parts.size() > 4 ? static_cast<int>(platform::ParseInteger(parts[4].view())) : 0;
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
