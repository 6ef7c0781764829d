// Drawing entities in a block file: each a 52-byte record followed by its command block, its
// attribute block and its children, depth first; everything appended, links rewritten in place.
// Reading checks every link against the file before following it (docs/drawing.md).
#include <algorithm>
#include <cstring>
#include <vector>

#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "drawing/command_from_record.h"
#include "shapes/drawing_entity.h"
#include "shapes/drawings.h"
#include "drawing/entity_block_storage.h"
#include "drawing/read_ahead.h"
#include "drawing/visited_positions.h"
#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_header.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "graphics/application.h"
#include "messages/object_describers.h"
#include "messages/private_messages.h"
#include "messages/storage_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/mfc/frame_wnd.h"
#include "storage/stored_text.h"

namespace {

constexpr DWORD kNoPosition = 0xFFFFFFFFu;
constexpr WORD kRecordLinkType = 14;
constexpr LONG kCommandBlockType = 3;
constexpr int kCommandBlockHead = 12;
constexpr int kChildLinkOffset = 8;
constexpr int kCommandLinkOffset = 16;
constexpr int kAttributeLinkOffset = 24;
// Deeper trees come only from damaged files: a cycle the visited positions did not catch
// would otherwise exhaust the stack.
constexpr int kMaxDepth = 256;

FBlockHeader32 LinkAt(const BYTE* record, int offset) {
  FBlockHeader32 link;
  link.LoadFrom(record + offset);
  return link;
}

// The block lies wholly within a file of the size (-1: unknown).
bool Fits(LONGLONG size, DWORD position, DWORD length) {
  return size >= 0 && static_cast<LONGLONG>(position) + length <= size;
}

// The window given, else the main window while it shows a document; null for none.
CWnd* ReloadProgressWindow(CWnd* progress) {
  if (progress) return progress;
  FApplication* application = GetApplication();
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!application || !frame || !frame->MDIGetActive() || !application->GetActiveDocument()) return nullptr;
  return frame;
}

}  // namespace

// The file's bytes read ahead, the positions of the records read in one load, so that a link
// back never loops, the file's size (asked once: a load only reads), and the progress steps of
// the entities read: a bar moves by whole percents, so the steps go out gathered, a percent of
// the whole at a time, and what is left when the load ends.
struct FDrawingEntity::Load {
  Load(FReadAhead& bytes, CWnd* progress, LONG steps)
      : bytes(bytes),
        size(bytes.GetLength()),
        window(ReloadProgressWindow(progress)),
        stride(std::max<LPARAM>(1, steps / 100)) {}
  ~Load() { Flush(); }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

  void Step() {
    if (window && ++pending >= stride) Flush();
  }
  void Flush() {
    if (window && pending > 0) window->SendMessage(WM_PROGRESS_STEP, 0, pending);
    pending = 0;
  }

  FReadAhead& bytes;
  FVisitedPositions records;
  const LONGLONG size;
  CWnd* const window;
  const LPARAM stride;
  LPARAM pending = 0;
};

LONG FDrawingEntity::WriteTree(FBinaryFile* file, LONG linkPosition) {
  ResetRecordLinks();
  const LONGLONG end = file->SeekToEnd();
  if (end == -1) return -1;
  const LONG position = static_cast<LONG>(end);
  FBuffer attributes(0, file);
  const int gathered = FillAttributeBlock(attributes, LinkAt(record_.data(), kAttributeLinkOffset));
  if (gathered == 0 || !WriteRecordAndBlocks(file, position, gathered == 1 ? &attributes : nullptr)) return -1;
  if (!FBlockHeader(kRecordLinkType, kRecordLength, position).WriteAt(*file, linkPosition)) return -1;
  if (gathered == -1 && !WriteAttributes(file, position + kAttributeLinkOffset)) return -1;
  if (!WriteChildren(file, position)) return -1;
  SendProgressStep(1);
  return position;
}

// The command and attribute blocks follow their record: all go out in one write, the record's
// links already pointing at its blocks, as later rewrites of the links would have left them. The
// bytes are one array made at their whole length, the commands filled in place: an entity is
// written for every tile and every place of a chart.
int FDrawingEntity::WriteRecordAndBlocks(FBinaryFile* file, LONG position, const FBuffer* attributes) {
  const int commandLength = commands_.IsEmpty() ? 0 : DataSize();
  const int attributeLength = attributes ? attributes->GetPosition() : 0;
  std::vector<BYTE> bytes(record_.size() + static_cast<std::size_t>(commandLength + attributeLength));
  std::copy(record_.begin(), record_.end(), bytes.begin());
  std::size_t end = record_.size();
  const auto link = [&](int length, int linkOffset) {
    FBlockHeader32(position + static_cast<LONG>(end), length).StoreTo(bytes.data() + linkOffset);
    end += static_cast<std::size_t>(length);
  };
  if (!commands_.IsEmpty()) {
    FBuffer commands(0, file);
    commands.View(bytes.data() + end, commandLength);
    if (!FillCommandBlock(commands, LinkAt(record_.data(), kCommandLinkOffset))) return 0;
    link(commandLength, kCommandLinkOffset);
  }
  if (attributes) {
    if (attributeLength > 0) std::memcpy(bytes.data() + end, attributes->GetData(), static_cast<std::size_t>(attributeLength));
    link(attributeLength, kAttributeLinkOffset);
  }
  return file->Write(bytes.data(), static_cast<int>(bytes.size()));
}

int FDrawingEntity::WriteChildren(FBinaryFile* file, LONG recordPosition) {
  // Each later child is linked through the record of the child before it.
  LONG link = recordPosition + kChildLinkOffset;
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    link = FEntityList::EntityAt(children_.GetNext(pos))->Write(file, link);
    if (link == -1) return 0;
  }
  return 1;
}

int FDrawingEntity::WriteCommands(FBinaryFile* file, LONG linkPosition) {
  if (commands_.IsEmpty()) return 1;
  // The link stored there now becomes the new block's own: older blocks stay behind it.
  FBlockHeader32 older;
  if (!older.ReadAt(file, linkPosition)) return 0;
  FBuffer buffer(DataSize(), file);
  if (!FillCommandBlock(buffer, older) || !buffer.WriteToFile(file, TRUE, FALSE)) return 0;
  FBlockHeader32 link;
  link.SetFromBuffer(buffer);
  return link.WriteAt(file, linkPosition);
}

int FDrawingEntity::FillCommandBlock(FBuffer& buffer, const FBlockHeader32& older) const {
  if (!buffer.GetData()) return 0;
  if (!older.WriteToBuffer(buffer, FALSE) || !buffer.WriteInt(kCommandBlockType)) {
    ReportLogic("DrawEnt:WriCmds:E001", StrJoin(StrDescribeObject(this), buffer.Describe()));
    return 0;
  }
  FCommandCursor cursor(&commands_);
  for (int k = commands_.GetCount(); k > 0 && cursor.Next(); --k) {
    if (!cursor.WriteCurrent(&buffer)) {
      ReportLogic("DrawEnt:WriCmds:E002", StrJoin(StrTraceHex(static_cast<DWORD>(cursor.GetCurrentType())),
                                                  StrDescribeGridRect(cursor.GetCurrentBounds()),
                                                  cursor.GetCurrentScale().Describe()));
      return 0;
    }
  }
  return 1;
}

int FDrawingEntity::Reload(FBinaryFile* file, CWnd* progress, LONG steps) {
  FReadAhead bytes(file);
  return Reload(bytes, progress, steps);
}

int FDrawingEntity::Reload(FReadAhead& bytes, CWnd* progress, LONG steps) {
  Load load(bytes, progress, steps);
  return ReloadTree(load, 0);
}

int FDrawingEntity::ReloadTree(Load& load, int depth) {
  FBinaryFile* file = load.bytes.GetFile();
  if (!ReloadAttributesFrom(load.bytes, LinkAt(record_.data(), kAttributeLinkOffset))) return 0;
  if (!ReloadCommands(load.bytes, LinkAt(record_.data(), kCommandLinkOffset))) return 0;
  RecomputeGeometryAndDirectionFlags();
  load.Step();
  FBlockHeader link = FBlockHeader::FromStored(record_.data() + kChildLinkOffset);
  // Only "no position" ends the children; every other link must lead to a record.
  while (static_cast<DWORD>(link.GetPosition()) != kNoPosition) {
    const DWORD position = static_cast<DWORD>(link.GetPosition());
    if (link.GetLength() != kRecordLength || !Fits(load.size, position, kRecordLength)) {
      ReportCorrupt("DrawEnt:RLoad:E002", StrJoin(StrTraceText(GetName()), StrTraceHex(position)), file);
      return 0;
    }
    if (!load.records.Add(position) || depth + 1 >= kMaxDepth) {
      ReportCorrupt("DrawEnt:RLoad:E003", StrJoin(StrTraceText(GetName()), StrTraceHex(position), StrTraceInt(depth)),
                    file);
      return 0;
    }
    const BYTE* record = load.bytes.Read(static_cast<LONG>(position), kRecordLength);
    if (!record) return 0;
    FDrawings* container = GetContainer();
    FDrawingEntity* child = container ? container->CreateEntityFromBlock(record, this) : nullptr;
    if (!child) {
      ReportCorrupt("DrawEnt:RLoad:E001",
StrJoin(StrTraceText(GetName()), StrTraceHex(KindOfRecord(record))), file);
      return 0;
    }
    // In the tree before it is read, so that a failure keeps what was read and loses nothing.
    children_.Add(child);
    if (!child->ReloadTree(load, depth + 1)) return 0;
    link = FBlockHeader::FromStored(child->record_.data());
  }
  return 1;
}

int FDrawingEntity::ReloadCommandBlocks(FReadAhead& bytes, const FBlockHeader32& first) {
  FBinaryFile* file = bytes.GetFile();
  if (!file) return 0;
  if (!commands_.IsEmpty()) {
    ReportLogic("DrawEnt:RLoadCmds:E001", StrJoin(StrTraceText(GetQualifiedName()), StrTraceInt(commands_.GetCount()),
                                                  StrDescribeBinaryFile(file), StrDescribeBlockHeader32(first)));
    return 0;
  }
  const CString label = GetInheritedLabel();
  FVisitedPositions visited;
  FBlockHeader32 link = first;
  while (static_cast<DWORD>(link.GetTarget()) != kNoPosition) {
    const DWORD position = static_cast<DWORD>(link.GetTarget());
    const DWORD length = static_cast<DWORD>(link.GetLength());
    // The block's length and place come from the file: checked before anything is allocated.
    if (length < kCommandBlockHead || !Fits(bytes.GetLength(), position, length)) {
      ReportCorrupt("DrawEnt:RLoadCmds:E006", StrJoin(StrTraceText(GetName()), StrDescribeBlockHeader32(link)), file);
      return 0;
    }
    if (!visited.Add(position)) {
      ReportCorrupt("DrawEnt:RLoadCmds:E007", StrJoin(StrTraceText(GetName()), StrDescribeBlockHeader32(link)), file);
      return 0;
    }
    BYTE* block = bytes.Read(link.GetTarget(), static_cast<int>(length));
    if (!block) return 0;
    FBuffer buffer(0, file);
    buffer.View(block, static_cast<int>(length), link.GetTarget());
    if (!link.ReadFromBuffer(buffer)) {
      ReportCorrupt("DrawEnt:RLoadCmds:E002", StrDescribeBinaryFile(file), file);
      return 0;
    }
    LONG type = 0;
    if (!buffer.ReadInt(type)) {
      ReportCorrupt("DrawEnt:RLoadCmds:E003", StrDescribeBinaryFile(file), file);
      return 0;
    }
    if (type != kCommandBlockType) continue;
    while (buffer.GetRemaining() > 4) {
      const int before = buffer.GetPosition();
      LONG code = 0;
      buffer.PeekInt(code);
      if (!IsStoredCommandType(code)) {
        ReportCorrupt("DrawEnt:RLoadCmds:E004", StrJoin(StrTraceText(GetName()), StrTraceIntHex(static_cast<DWORD>(code))),
                      file);
        return 0;
      }
      FCommand* command = NewCommandFromRecord(&buffer, code, label, this);
      if (!command) {
        ReportMemory("DrawEnt:RLoadCmds:E008", StrTraceText(GetName()));
        return 0;
      }
      if (buffer.GetPosition() == before) {
        delete command;
        ReportCorrupt("DrawEnt:RLoadCmds:E005", StrJoin(StrTraceText(GetName()), StrTraceInt(before)), file);
        return 0;
      }
      commands_.Add(command);
    }
  }
  return 1;
}

// What every entity's storage members hand themselves to (shapes/entity_storage_hook.h).
class FEntityBlockStorage final : public FEntityStorage {
 public:
  LONG Write(FDrawingEntity& entity, FBinaryFile* file, LONG linkPosition) override {
    return entity.WriteTree(file, linkPosition);
  }
  int ReloadCommands(FDrawingEntity& entity, FReadAhead& bytes, const FBlockHeader32& first) override {
    return entity.ReloadCommandBlocks(bytes, first);
  }
  int ReloadAttributesFrom(FDrawingEntity& entity, FReadAhead& bytes, const FBlockHeader32& link) override {
    return entity.ReloadAttributes(bytes.GetFile(), link);
  }
};

void InstallEntityBlockStorage() {
  static FEntityBlockStorage storage;
  InstallEntityStorage(&storage);
}

namespace {

// Installed as the drawings load, so that an entity written or read before any container is
// made (a free-standing outline) finds it too.
[[maybe_unused]] const bool installedAtLoad = (InstallEntityBlockStorage(), true);

}  // namespace
