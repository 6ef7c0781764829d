/*
 * Implements checked binary file access on top of a platform handle, turning failures into message
 * boxes and failure results. The open methods differ only in flags, message and whether the size
 * is recorded, and share one routine; positioned reads and writes are built from a seek followed
 * by the sequential call. The length last found is shared state: seeks record it, writes extend
 * it, and opening or closing forgets it, so that a positioned read inside it can skip the size
 * query. Free functions at the end give the program folder and rename files.
 */
#include "foundation/file.h"

#include "foundation/paths.h"
#include "foundation/range_list.h"
#include "foundation/string_ids.h"
#include "messages/message.h"
#include "messages/run_log.h"
#include "platform/sys/paths.h"

using platform::CFile;
using platform::CFileException;

namespace {

constexpr UINT kReadFlags = CFile::typeBinary | CFile::shareExclusive | CFile::modeRead;
constexpr UINT kSourceReadFlags = CFile::typeBinary | CFile::shareDenyNone | CFile::modeRead;
constexpr UINT kUpdateFlags = CFile::typeBinary | CFile::shareExclusive | CFile::modeReadWrite;
constexpr UINT kCreateFlags = CFile::typeBinary | CFile::modeCreate | CFile::shareExclusive | CFile::modeReadWrite;

// Indexed directly by the exception's cause code, so the order must match those codes: 2 gives the
// missing file text and 11 the locked region text.
constexpr const char* kCauseTexts[] = {
    "No error occurred",
    "An unspecified error occurred",
    "The file was not found",
    "Invalid file path",
    "Too many open files",
    "File cannot be accessed",
    "Attempt to use an invalid file handle",
    "Attempt to remove the current directory",
    "No more directory entries",
    "Error trying to set the file pointer",
    "Hardware error",
    "Shared region is locked",
    "Attempt to lock region already locked",
    "The disk is full",
    "The end of file was reached",
};

// The status query copies the path into a buffer of this many bytes.
constexpr int kStatusPathBuffer = 260;

}  // namespace

FFile::FFile(const CString& path, const CString& description) : description_(description) { TakePath(path); }

// A virtual call in a destructor reaches this class's own Close. A derived class whose override
// must run has to close the file in its own destructor.
FFile::~FFile() {
  if (IsOpen()) Close();
}

CString FFile::GetFileName() const { return PathGetFileName(path_); }

int FFile::MarkEndOfFile() {
  endOfFile_ = 1;
  return 0;
}

void FFile::TakePath(const CString& path) { path_ = platform::NormalizePath(path); }

CString FFile::GetCauseText(int cause) {
  if (cause < 0 || cause >= static_cast<int>(std::size(kCauseTexts))) return "Unknown exception cause code";
  return kCauseTexts[cause];
}

// The result is a constant 0, so callers can report and fail in one return statement.
int FFile::ReportError(UINT stringId, const CFileException* cause) {
  const CString& named = GetPathInMessages();
  if (cause)
    FMessage::WithTwoArguments(stringId, named, GetCauseText(cause->m_cause)).ShowWarning();
  else
    FMessage::WithArgument(stringId, named).ShowWarning();
  return 0;
}

// With no path given or stored, the open fails, and a message appears only if a description can
// name the file. The length starts as unknown, so the first positioned read goes through the
// checked seek, which finds it.
BOOL FFile::OpenWith(const CString& path, UINT flags, UINT failureId, BOOL readStatus) {
  if (!path.IsEmpty()) TakePath(path);
  if (path_.IsEmpty()) {
    if (!description_.IsEmpty()) FMessage::WithArgument(kIdsNoPath, description_).ShowWarning();
    return 0;
  }
  openMode_ = kBinaryOpen;
  openError_ = CFileException();
  knownLength_ = -1;
  timed_ = IsTimingOn();
  if (!handle_.Open(path_, flags, &openError_)) return ReportError(failureId, &openError_);
  if (readStatus) statusSize_ = handle_.GetLengthAtOpen();
  return 1;
}

BOOL FFile::OpenForReading(const CString& path) { return OpenWith(path, kReadFlags, kIdsOpenFailed, TRUE); }

BOOL FFile::OpenSourceForReading(const CString& path) {
  return OpenWith(path, kSourceReadFlags, kIdsOpenFailed, TRUE);
}

BOOL FFile::OpenForUpdate(const CString& path) { return OpenWith(path, kUpdateFlags, kIdsOpenFailed, TRUE); }

BOOL FFile::Create(const CString& path) { return OpenWith(path, kCreateFlags, kIdsCreateFailed, FALSE); }

BOOL FFile::Read(void* buffer, int count) {
  // A count of 0 succeeds without touching the file, while a negative count, or a null buffer with
  // a positive count, fails with no message.
  if (count <= 0 || !buffer) return count == 0;
  if (timed_) StartTiming();
  const UINT done = handle_.Read(buffer, static_cast<UINT>(count));
  if (timed_) AddTiming(count);
  // The handle's error is looked at before the byte count, because a failed read also comes short
  // and would otherwise be shown without its cause.
  if (handle_.GetLastError().m_cause != CFileException::none) return ReportError(kIdsReadFailed, &handle_.GetLastError());
  if (done < static_cast<UINT>(count)) return ReportError(kIdsShortRead);
  return 1;
}

BOOL FFile::Write(const void* buffer, int count) {
  if (count <= 0) return ReportError(kIdsZeroLengthWrite);
  if (!buffer) return ReportError(kIdsNullWrite);
  // Stored links are signed 32-bit: a file that grew past them could no longer be walked.
  const LONGLONG at = handle_.GetPosition();
  // The sum is 64-bit and cannot wrap. At 0x7FFFFFF0 a write of 15 bytes ends exactly on the limit
  // and passes; one more byte is refused. The exception is made here because no system call has
  // failed.
  if (at >= 0 && at + count > kMaxFileLength) {
    const CFileException tooLarge(CFileException::genericException, -1, path_);
    return ReportError(kIdsWriteFailed, &tooLarge);
  }
  // This must come before the write, while the bytes about to be replaced are still in the file.
  if (!BeforeWriteAt(at, count)) return 0;
  if (!handle_.Write(buffer, static_cast<UINT>(count))) return ReportError(kIdsWriteFailed, &handle_.GetLastError());
  // With 16 known, 4 bytes written at 16 make it 20, while 4 bytes written at 0 leave it at 16. If
  // the position was unknown, so is the new length, and the next positioned read asks again.
  if (at < 0) knownLength_ = -1;
  else if (knownLength_ >= 0 && at + count > knownLength_) knownLength_ = at + count;
  return 1;
}

BOOL FFile::BeforeWriteAt(LONGLONG, int) { return 1; }

BOOL FFile::ReadAt(LONG position, void* buffer, int count) {
  if (ReadWithinKnownLength(position, buffer, count)) return 1;
  // Another writer may have cut the file: the checked path tells a read outside it from a
  // short one, as ever.
  if (Seek(position) == -1) return 0;
  return Read(buffer, count);
}

BOOL FFile::ReadWithinKnownLength(LONG position, void* buffer, int count) {
  // The widening keeps a position near the 2 GB limit from overflowing in 32 bits. An unknown
  // length of -1 is smaller than any such sum, so it sends the read to the checked path.
  if (position < 0 || count <= 0 || !buffer || position + static_cast<LONGLONG>(count) > knownLength_) return FALSE;
  // What the size query of a checked seek would have recorded.
  statusSize_ = knownLength_;
  if (handle_.Seek(position, CFile::begin) != position) return FALSE;
  if (timed_) StartTiming();
  const UINT done = handle_.Read(buffer, static_cast<UINT>(count));
  // A failure here adds no timing, since the caller repeats the read through Read, which adds its
  // own entry.
  if (done < static_cast<UINT>(count) || handle_.GetLastError().m_cause != CFileException::none) return FALSE;
  if (timed_) AddTiming(count);
  return TRUE;
}

BOOL FFile::WriteAt(LONG position, const void* buffer, int count) {
  if (Seek(position) == -1) return 0;
  return Write(buffer, count);
}

BOOL FFile::WriteInt32(LONG value) {
  // Shifting the unsigned form makes the stored order little-endian on any host: -2 is written as
  // FE FF FF FF.
  const DWORD v = static_cast<DWORD>(value);
  const BYTE bytes[4] = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16),
                         static_cast<BYTE>(v >> 24)};
  return Write(bytes, 4);
}

BOOL FFile::WriteInt32At(LONG position, LONG value) {
  if (Seek(position) == -1) return 0;
  return WriteInt32(value);
}

LONG FFile::ReadInt32At(LONG position) {
  BYTE bytes[4] = {};
  if (!ReadAt(position, bytes, 4)) return 0;
  return static_cast<LONG>(static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                           static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24);
}

LONGLONG FFile::SeekToBegin() {
  if (handle_.Seek(0, CFile::begin) == -1) {
    ReportError(kIdsSeekFailed, &handle_.GetLastError());
    return -1;
  }
  return 0;
}

LONGLONG FFile::Seek(LONGLONG position) {
  // A position of -1 is the failure result of an earlier seek handed on, so it fails here without
  // a second message.
  if (position == -1) return -1;
  // Only the size, from the open handle: a whole status resolves and stats the path, at every
  // positioned read of a chart's files.
  const LONGLONG size = handle_.GetLength();
  if (size == -1) return -1;
  statusSize_ = size;
  knownLength_ = size;
  // A position equal to the size is allowed, as that is where an append starts: in a file of 16
  // bytes, 16 passes and 17 is refused.
  if (position > size) {
    ReportError(kIdsSeekOutside);
    return -1;
  }
  const LONGLONG at = handle_.Seek(position, CFile::begin);
  if (at == -1) {
    ReportError(kIdsSeekFailed, &handle_.GetLastError());
    return -1;
  }
  return at;
}

LONGLONG FFile::SeekToEnd() {
  const LONGLONG length = handle_.Seek(0, CFile::end);
  if (length == -1) {
    ReportError(kIdsSeekFailed, &handle_.GetLastError());
    return -1;
  }
  knownLength_ = length;
  return static_cast<LONG>(length);
}

LONGLONG FFile::GetPosition() {
  if (!IsOpen()) return -1;
  const LONGLONG at = handle_.GetPosition();
  if (at == -1) {
    ReportError(kIdsPositionFailed, &handle_.GetLastError());
    return -1;
  }
  return at;
}

LONGLONG FFile::GetLength() { return IsOpen() ? handle_.GetLength() : -1; }

BOOL FFile::Flush() {
  if (!handle_.Flush()) return ReportError(kIdsWriteFailed, &handle_.GetLastError());
  return 1;
}

void FFile::Close() {
  // Forgotten before the handle closes, so that even a failed close leaves no stale length for the
  // fast read path.
  knownLength_ = -1;
  if (!handle_.Close()) {
    ReportError(kIdsCloseFailed, &handle_.GetLastError());
    return;
  }
  if (IsTimingOn()) WriteTimingsReport();
  // The next file's corrupt data is reported even at the same site.
  if (FRunLog* runLog = GetRunLog()) runLog->ClearLastErrorSite();
}

LONGLONG FFile::GetModifiedTime() const {
  platform::CFileStatus status;
  // A path of 259 characters still fits the buffer with its terminating null; one of 260 is turned
  // away before the query runs.
  if (path_.GetLength() >= kStatusPathBuffer || !CFile::GetStatus(path_, status)) return 0;
  return status.m_mtime;
}

LONGLONG FFile::GetAccessTime() const {
  platform::CFileStatus status;
  if (path_.GetLength() >= kStatusPathBuffer || !CFile::GetStatus(path_, status)) return 0;
  return status.m_atime;
}

CString GetProgramFolder() { return platform::GetProgramFolder(); }

BOOL RenameFile(const CString& source, const CString& target) {
  platform::CFileStatus status;
  // A target that does not exist yields no status, so it does not count as refused and the rename
  // goes ahead.
  const bool refused = CFile::GetStatus(target, status) && (status.m_attribute & CFile::readOnly);
  if (refused || !CFile::Rename(source, target)) {
    FMessage::WithTwoArguments(kIdsRenameRefused, source, target).ShowWarning();
    return 0;
  }
  return 1;
}
