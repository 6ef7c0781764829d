/*
 * Manages one zero-filled heap block from allocation to release, with bounded reads, copying and a
 * round trip through a block buffer. Constructors, CopyFrom and ExtractFrom get their memory
 * through Allocate, which frees the old block first, so an object holds at most one. After a
 * failed allocation the size can be positive while the block is null, which is why the readers
 * test the pointer as well as the range. AssignTo and ExtractFrom mirror each other: size word
 * first, then the bytes.
 */
#include "foundation/virtual_block.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/block_buffer.h"
#include "foundation/file.h"
#include "foundation/reporting.h"
#include "messages/memory_describers.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/system_info.h"
#include "messages/trace_format.h"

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
  // Widened before multiplying: 0x10000 × 0x10000 is 2^32, which would wrap to 0 in 32 bits and
  // slip under the limit.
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
  std::free(block_);
  block_ = nullptr;
  size_ = 0;
}

BOOL FVirtual::Allocate(DWORD size) {
  Free();
  // The old block is already gone here, so a refused size leaves the object empty with size 0,
  // whereas a failed calloc below keeps the requested size.
  if (size > kMaxSize) {
    ReportLogic("Virt:Allc:E001", StrJoin(Describe(), StrTraceHex(size)));
    return 0;
  }
  size_ = static_cast<LONG>(size);
  if (size == 0) return 0;
  // From the heap rather than fresh pages: a block freed is reused by the next of its size (an
  // analysis after each import) without a page fault on every page first written.
  block_ = static_cast<BYTE*>(std::calloc(size, 1));
  if (block_) return 1;
  if (FRunLog* runLog = GetRunLog()) {
    FMemoryStatus status;
    runLog->ReportMemoryError("Virt:Allc:E002", StrJoin(Describe(), StrDescribeMemoryStatus(status)));
  }
  return 0;
}

BOOL FVirtual::CopyFrom(const FVirtual& other) {
  if (&other == this) return block_ != nullptr;
  if (!other.block_ || other.size_ == 0) return 0;
  // A block of the same size is reused without a new allocation. The test that follows catches a
  // failed Allocate, where the sizes already match but the block is null.
  if (size_ != other.size_ || !block_) Allocate(static_cast<DWORD>(other.size_));
  if (!block_ || size_ != other.size_) return 0;
  std::memcpy(block_, other.block_, static_cast<std::size_t>(size_));
  return 1;
}

BYTE* FVirtual::GetAddress(LONG offset) const {
  return block_ && offset >= 0 && offset < size_ ? block_ + offset : nullptr;
}

BOOL FVirtual::Contains(const void* address) const {
  if (!block_) return FALSE;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  const auto first = reinterpret_cast<std::uintptr_t>(block_);
  // The subtraction cannot wrap once at >= first, and the strict comparison leaves out the address
  // one past the end.
  return at >= first && at - first < static_cast<std::uintptr_t>(size_);
}

CString FVirtual::GetText(LONG offset, LONG count) const {
  if (!GetAddress(offset) || count < 1) return CString();
  // GetAddress has accepted the offset, so at least one byte is available. With size 8 and offset
  // 4, a count of 10 is cut to 4.
  const LONG available = size_ - offset;
  return TextOf(block_ + offset, static_cast<std::size_t>(count < available ? count : available));
}

CString FVirtual::GetTextBetween(const void* from, const void* to) const {
  if (!Contains(from)) return CString();
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  auto end = reinterpret_cast<std::uintptr_t>(to);
  const auto last = reinterpret_cast<std::uintptr_t>(block_) + static_cast<std::uintptr_t>(size_);
  if (end > last) end = last;
  if (start >= end) return CString();
  return TextOf(static_cast<const BYTE*>(from), static_cast<std::size_t>(end - start));
}

BOOL FVirtual::AssignTo(FBuffer* buffer, int mode) const {
  if (!IsStorageMode(mode)) {
    ReportLogic("Virt:Assgn:E001", CString());
    return 0;
  }
  if (!buffer || !buffer->WriteDword(static_cast<DWORD>(size_))) {
    ReportLogic("Virt:Assgn:E002", CString());
    return 0;
  }
  if (size_ > 0 && (!block_ || !buffer->WriteBytes(block_, size_))) {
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
    if (FRunLog* runLog = GetRunLog()) runLog->ReportCorruptData("Virt:Extr:E002", where, buffer->GetFile());
    return 0;
  }
  // A length is checked against the bytes really there before up to 256 MiB is allocated.
  if (size > static_cast<DWORD>(buffer->GetRemaining())) {
    if (FRunLog* runLog = GetRunLog())
      runLog->ReportCorruptData("Virt:Extr:E004", StrJoin(where, StrTraceHex(size)), buffer->GetFile());
    return 0;
  }
  // Handled before Allocate, which returns 0 for size 0 and would turn a validly stored empty
  // block into a failure.
  if (size == 0) {
    Free();
    return 1;
  }
  if (!Allocate(size)) return 0;
  if (!buffer->ReadBytes(block_, size_)) {
    ReportLogic("Virt:Extr:E003", StrJoin(Describe(), where));
    return 0;
  }
  return 1;
}
