// The list in a block file: one block per write, put at the head of a chain that starts at an
// anchor link. A block holds its link to the next (older) block, the descriptor item and the
// elements' records in list order, written and read by one record format of the file.
#include <algorithm>
#include <vector>

#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_header.h"
#include "foundation/pointer_list.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"

int FPointerList::WriteBlock(FBinaryFile* file, LONG anchorPosition, DWORD bufferFlags, const FItem& descriptor,
                             const CString& formatName) {
  if (!file) return 0;
  const FFieldList* format = file->FindFormat(formatName);
  if (!format) return 0;
  FBuffer buffer(0, file, bufferFlags);
  int length = descriptor.GetItemBufferLength() + FBlockHeader32::kStoredLength;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (FObject* element = ElementAt(GetNext(pos))) length += element->GetBufferLength(&buffer, format);
  }
  if (!buffer.Allocate(length)) return 0;
  // The new block links to the block that was first in the chain.
  FBlockHeader32 anchor;
  if (!anchor.ReadAt(file, anchorPosition) || !anchor.WriteToBuffer(buffer, FALSE)) return 0;
  if (!descriptor.AssignItemTo(&buffer)) return 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    FObject* element = ElementAt(GetNext(pos));
    if (element && !element->AssignTo(&buffer, format)) return 0;
  }
  if (!buffer.WriteToFile(file, TRUE, FALSE)) return 0;
  FBlockHeader32 first;
  first.SetFromBuffer(buffer);
  return first.WriteAt(file, anchorPosition) ? 1 : 0;
}

int FPointerList::Reload(FBinaryFile* file, LONG anchorPosition, DWORD bufferFlags, const FItem& item,
                         const CString& formatName) {
  if (!file) return 0;
  const FFieldList* format = file->FindFormat(formatName);
  if (!format) return 0;
  FBlockHeader32 link;
  if (!link.ReadAt(file, anchorPosition)) return 0;
  if (link.PointsNowhere()) return 1;
  std::vector<LONG> met{link.GetTarget()};
  for (;;) {
    // The link is checked against the file before the block is read through it.
    FBuffer buffer(0, file, bufferFlags);
    if (!buffer.LoadBlock(link, FALSE)) return 0;
    FBlockHeader32 next;
    if (!next.ReadFromBuffer(buffer)) {
      ReportCorrupt("PtrLst:Rload:E001A", StrJoin(link.Describe(), buffer.Describe()), file);
      return 0;
    }
    if (!next.PointsNowhere() && std::find(met.begin(), met.end(), next.GetTarget()) != met.end()) {
      ReportCorrupt("PtrLst:Rload:E001B", next.Describe(), file);
      return 0;
    }
    FItem blockItem;
    if (!blockItem.ExtractItemFrom(&buffer)) {
      ReportCorrupt("PtrLst:Rload:E002", StrJoin(link.Describe(), buffer.Describe()), file);
      return 0;
    }
    if (!blockItem.IsDifferent(item)) {
      while (buffer.GetRemaining() > 0) {
        FObject* element = CreateElement(format);
        if (!element) {
          if (FRunLog* runLog = GetRunLog()) runLog->ReportMemoryError("PtrLst:Rload:E003", StrDescribePointerList(this));
          return 0;
        }
        // An element that cannot be read leaves the rest of the block unread: that is corrupt
        // data, reported and failed, with the elements read so far kept.
        if (!element->ExtractFrom(&buffer, format)) {
          delete element;
          ReportCorrupt("PtrLst:Rload:E004", StrJoin(StrDescribePointerList(this), buffer.Describe()), file);
          return 0;
        }
        Add(element);
      }
    }
    if (next.PointsNowhere()) return 1;
    met.push_back(next.GetTarget());
    link = next;
  }
}
