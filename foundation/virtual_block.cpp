#include "foundation/virtual_block.h"

#include <cstdint>
#include <cstring>

#include "foundation/reporting.h"
#include "messages/application.h"
#include "messages/memory_describers.h"
#include "messages/str_build.h"
#include "messages/system_info.h"
#include "messages/trace_format.h"
#include "platform/sys/virtual_memory.h"
#include "storage/block_buffer.h"
#include "storage/file.h"

namespace {

// The text of the bytes up to the first NUL.
CString TextOf(const BYTE* bytes, std::size_t count) {
  const void* nul = std::memchr(bytes, 0, count);
  if (nul) count = static_cast<std::size_t>(static_cast<const BYTE*>(nul) - bytes);
  return CString(reinterpret_cast<const char*>(bytes), static_cast<int>(count));
}

bool IsStorageMode(int mode) { return mode == 0 || mode == 257; }

}  // namespace

FVirtual::FVirtual(DWORD size) {
  if (size != 0) Allocate(size);
}

FVirtual::FVirtual(DWORD rowSize, DWORD rowCount) {
  const std::uint64_t size = static_cast<std::uint64_t>(rowSize) * rowCount;
  if (size > kMaxSize) {
    ReportLogic("Virt:Cstr2:E001", StrJoin(StrTraceHex(rowSize), StrTraceHex(rowCount)));
    return;
  }
  if (size != 0) Allocate(static_cast<DWORD>(size));
}

FVirtual::~FVirtual() { Free(); }

CString FVirtual::Describe() const { return StrDescribeVirtual(this); }

void FVirtual::Free() {
  if (Block) platform::VirtualFree(Block, 0, platform::MEM_RELEASE);
  Block = nullptr;
  Size = 0;
}

BOOL FVirtual::Allocate(DWORD size) {
  Free();
  if (size > kMaxSize) {
    ReportLogic("Virt:Allc:E001", StrJoin(Describe(), StrTraceHex(size)));
    return 0;
  }
  Size = static_cast<LONG>(size);
  if (size == 0) return 0;
  Block = static_cast<BYTE*>(
      platform::VirtualAlloc(nullptr, size, platform::MEM_RESERVE | platform::MEM_COMMIT, platform::PAGE_READWRITE));
  if (Block) return 1;
  if (FApplication* app = GetApplication()) {
    FMemoryStatus status;
    app->ReportMemoryError("Virt:Allc:E002", StrJoin(Describe(), StrDescribeMemoryStatus(status)));
  }
  return 0;
}

BOOL FVirtual::CopyFrom(const FVirtual& other) {
  if (&other == this) return Block != nullptr;
  if (!other.Block || other.Size == 0) return 0;
  if (Size != other.Size || !Block) Allocate(static_cast<DWORD>(other.Size));
  if (!Block || Size != other.Size) return 0;
  std::memcpy(Block, other.Block, static_cast<std::size_t>(Size));
  return 1;
}

BYTE* FVirtual::GetAddress(LONG offset) const {
  return Block && offset >= 0 && offset < Size ? Block + offset : nullptr;
}

BOOL FVirtual::Contains(const void* address) const {
  if (!Block) return FALSE;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  const auto first = reinterpret_cast<std::uintptr_t>(Block);
  return at >= first && at - first < static_cast<std::uintptr_t>(Size);
}

CString FVirtual::GetText(LONG offset, LONG count) const {
  if (!GetAddress(offset) || count < 1) return CString();
  const LONG available = Size - offset;
  return TextOf(Block + offset, static_cast<std::size_t>(count < available ? count : available));
}

CString FVirtual::GetTextBetween(const void* from, const void* to) const {
  if (!Contains(from)) return CString();
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  auto end = reinterpret_cast<std::uintptr_t>(to);
  const auto last = reinterpret_cast<std::uintptr_t>(Block) + static_cast<std::uintptr_t>(Size);
  if (end > last) end = last;
  if (start >= end) return CString();
  return TextOf(static_cast<const BYTE*>(from), static_cast<std::size_t>(end - start));
}

BOOL FVirtual::AssignTo(FBuffer* buffer, int mode) const {
  if (!IsStorageMode(mode)) {
    ReportLogic("Virt:Assgn:E001", CString());
    return 0;
  }
  if (!buffer || !buffer->WriteDword(static_cast<DWORD>(Size))) {
    ReportLogic("Virt:Assgn:E002", CString());
    return 0;
  }
  if (Size > 0 && (!Block || !buffer->WriteBytes(Block, Size))) {
    ReportLogic("Virt:Assgn:E003", CString());
    return 0;
  }
  return 1;
}

BOOL FVirtual::ExtractFrom(FBuffer* buffer, int mode) {
  if (!buffer) return 0;
  const CString where = StrJoin(buffer->Describe(), StrTraceHex(static_cast<DWORD>(mode)));
  if (!IsStorageMode(mode)) {
    ReportLogic("Virt:Extr:E001", where);
    return 0;
  }
  DWORD size = 0;
  if (!buffer->ReadDword(size)) {
    if (FApplication* app = GetApplication()) app->ReportCorruptData("Virt:Extr:E002", where, buffer->GetFile());
    return 0;
  }
  // A length is checked against the bytes really there before up to 256 MiB is allocated.
  if (size > static_cast<DWORD>(buffer->GetRemaining())) {
    if (FApplication* app = GetApplication())
      app->ReportCorruptData("Virt:Extr:E004", StrJoin(where, StrTraceHex(size)), buffer->GetFile());
    return 0;
  }
  if (size == 0) {
    Free();
    return 1;
  }
  if (!Allocate(size)) return 0;
  if (!buffer->ReadBytes(Block, Size)) {
    ReportLogic("Virt:Extr:E003", StrJoin(Describe(), where));
    return 0;
  }
  return 1;
}
