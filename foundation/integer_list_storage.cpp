// The stored forms of integer lists: the plain column and the difference-coded packed column
// (docs/integer-list-storage.md). Every count read from a buffer is checked before values are
// made from it, so a corrupt column is refused instead of expanded without bound.
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

constexpr int kModePlain = 0;
constexpr int kModeList = 257;
constexpr int kModePacked = 513;

// More values than this in one column (two days of fixes at 100 a second) is corrupt data:
// one packed block of 8 bytes may stand for any number of values.
constexpr LONG kMaxColumnValues = 1 << 24;

// Values of a type 2 block and the repeated value of a type 1 block are stored in 16 bits, so only
// these may enter shorts or run.
bool FitsShort(LONG value) { return value >= -32768 && value <= 32767; }

// Subtracts modulo 2^32, which the reader's wrapping addition undoes exactly. A step from
// 0x7FFFFFFF to 0x80000000 is stored as the small difference 1.
LONG WrappingDifference(LONG a, LONG b) { return static_cast<LONG>(static_cast<DWORD>(a) - static_cast<DWORD>(b)); }

std::vector<LONG> ValuesOf(const FIntegerList& list) {
  std::vector<LONG> values;
  values.reserve(static_cast<std::size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    values.push_back(FIntegerList::FromElement(FPointerList::ElementAt(list.GetNext(pos))));
  }
  return values;
}

// The first value is measured against 0 and so stands as it is: 10, 12, 12 becomes 10, 2, 0.
std::vector<LONG> DifferencesOf(const std::vector<LONG>& values) {
  std::vector<LONG> differences(values.size());
  LONG previous = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    differences[i] = WrappingDifference(values[i], previous);
    previous = values[i];
  }
  return differences;
}

// Each block has a 2-byte type and a 4-byte count, then one short for type 1 or all its values for
// 2 and 4. The sizes must match what WritePackedBlock writes, because the stored length word is
// computed from them.
int BlockSize(int type, int count) {
  switch (type) {
    case 1: return 8;
    case 2: return 6 + 2 * count;
    case 4: return 6 + 4 * count;
    default: return 0;
  }
}

// Splits the differences into blocks and hands each, in stored order, to emit(type, values,
// count), which answers whether it succeeded. Three pending lists: run (equal values, type 1),
// shorts (type 2) and longs (type 4). False when emit fails or the lists end inconsistent
// (inconsistent is then set; the steps below never get there).
template <class Emit>
bool PlanBlocks(const std::vector<LONG>& differences, Emit&& emit, bool& inconsistent) {
  // While run holds values, shorts and longs are empty; and pending longs are older than pending
  // shorts. Flushing longs before shorts therefore keeps the stored order. For 10, 5, 5, 5, 5,
  // 70000 the third 5 moves the three fives to run and flushes 10 as type 2; the fourth joins the
  // run; 70000 flushes it as type 1 with count 4 and ends as type 4. That makes 8 + 8 + 10 = 26
  // bytes.
  std::vector<LONG> run, shorts, longs;
  auto flush = [&emit](std::vector<LONG>& pending, int type) {
    // An empty list counts as written, so no block with count 0 is produced.
    if (pending.empty()) return true;
    const bool written = emit(type, pending.data(), static_cast<int>(pending.size()));
    pending.clear();
    return written;
  };
  auto moveShortsToLongs = [&shorts, &longs] {
    longs.insert(longs.end(), shorts.begin(), shorts.end());
    shorts.clear();
  };
  for (LONG d : differences) {
    if (FitsShort(d)) {
      if (!run.empty() && d == run.front()) {
        run.push_back(d);
        continue;
      }
      // The value does not continue the run, so the run must go out before anything newer is
      // collected.
      if (!flush(run, 1)) return false;
      shorts.push_back(d);
      // Counts the equal values at the tail, the new one included. From three on they leave shorts
      // and become a run.
      std::size_t equal = 1;
      while (equal < shorts.size() && shorts[shorts.size() - 1 - equal] == d) ++equal;
      if (equal >= 3) {
        run.assign(shorts.end() - static_cast<std::ptrdiff_t>(equal), shorts.end());
        shorts.resize(shorts.size() - equal);
      }
      if (!run.empty()) {
        // A few shorts behind pending longs are cheaper to widen than to give a block of their
        // own: each costs 2 more bytes, a new block 6, so three break even.
        if (shorts.size() <= 3 && !longs.empty()) moveShortsToLongs();
        if (!flush(longs, 4) || !flush(shorts, 2)) return false;
      }
    } else {
      if (!flush(run, 1)) return false;
      // Between longs, a separate block of shorts costs two headers, its own and that of the next
      // longs, 12 bytes together. Widening six shorts costs the same 12, and a seventh makes the
      // split cheaper.
      if (shorts.size() < 7) {
        moveShortsToLongs();
      } else if (!flush(longs, 4) || !flush(shorts, 2)) {
        return false;
      }
      longs.push_back(d);
    }
  }
  // The same widening rule as before a run, for what is left at the end.
  if (shorts.size() <= 3 && !longs.empty()) moveShortsToLongs();
  if (!run.empty() && (!shorts.empty() || !longs.empty())) {
    inconsistent = true;
    return false;
  }
  return flush(run, 1) && flush(longs, 4) && flush(shorts, 2);
}

// One block: the type word, the count and the values. The failing site, or null.
const char* WritePackedBlock(FBuffer* buffer, int type, const LONG* values, int count) {
  // The type is checked before the first write, so a wrong one leaves the buffer untouched.
  if (type != 1 && type != 2 && type != 4) return "IntLst:XferTo:E005";
  if (!buffer->WriteWord(static_cast<WORD>(type), kKindWord)) return "IntLst:XferTo:E001A";
  if (!buffer->WriteInt(count, kKindInt)) return "IntLst:XferTo:E001B";
  // Stores only the first value, so the caller must pass at least one value and all of them equal.
  // The casts to SHORT here and below do not check the range either; that is left to the caller.
  if (type == 1) return buffer->WriteShort(static_cast<SHORT>(values[0]), kKindShort) ? nullptr : "IntLst:XferTo:E002";
  for (int i = 0; i < count; ++i) {
    const bool written = type == 2 ? buffer->WriteShort(static_cast<SHORT>(values[i]), kKindShort)
                                   : buffer->WriteInt(values[i], kKindInt);
    if (!written) return type == 2 ? "IntLst:XferTo:E003" : "IntLst:XferTo:E004";
  }
  return nullptr;
}

CString ListAndBuffer(const FPointerList& list, const FBuffer* buffer) {
  return StrJoin(StrDescribePointerListFields(list), DescribeBuffer(buffer));
}

// Reads one block's count and values after its type word, appending at most room values.
// 1, or 0 after reporting; the check against room and the bytes left comes before any value
// is made.
int ReadBlockValues(FBuffer* buffer, int type, LONG room, std::vector<LONG>& out, const FPointerList& list) {
  LONG count = 0;
  if (!buffer->ReadInt(count, kKindInt)) {
    ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm2:E001", ListAndBuffer(list, buffer));
    return 0;
  }
  if (type != 1 && type != 2 && type != 4) {
    ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm2:E005", StrJoin(ListAndBuffer(list, buffer), StrTraceWord(type)));
    return 0;
  }
  if (type == 1) {
    SHORT value = 0;
    if (!buffer->ReadShort(value, kKindShort)) {
      ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm2:E002", ListAndBuffer(list, buffer));
      return 0;
    }
    // The run's value has already been read, so the buffer stands at the next block even when the
    // count yields nothing.
    if (count < 1) return 1;
    // The bytes left say nothing about a run, as 8 bytes can claim any count; room is the only
    // bound here.
    if (count > room) {
      ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm1:E003",
                      StrJoin(ListAndBuffer(list, buffer), StrTraceInt(count), StrTraceInt(room)));
      return 0;
    }
    out.insert(out.end(), static_cast<std::size_t>(count), value);
    return 1;
  }
  if (count < 1) return 1;
  const int width = type == 2 ? 2 : 4;
  // Dividing the bytes left by the width, instead of multiplying the count, cannot overflow. With
  // 10 bytes left, at most five shorts or two longs are accepted.
  if (count > room || count > buffer->GetRemaining() / width) {
    ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm1:E003",
                    StrJoin(ListAndBuffer(list, buffer), StrTraceInt(count), StrTraceInt(room)));
    return 0;
  }
  for (LONG i = 0; i < count; ++i) {
    SHORT shortValue = 0;
    LONG value = 0;
    const bool read = type == 2 ? buffer->ReadShort(shortValue, kKindShort) : buffer->ReadInt(value, kKindInt);
    if (!read) {
      ReportCorruptIn(buffer, type == 2 ? "IntDiffLst:DcmprsFrm2:E003" : "IntDiffLst:DcmprsFrm2:E004",
                      ListAndBuffer(list, buffer));
      // Values read before the failure remain in out, so callers collect into a temporary vector
      // and drop it on 0.
      return 0;
    }
    out.push_back(type == 2 ? shortValue : value);
  }
  return 1;
}

// The count and the blocks of a packed column, as differences. 1, or 0 after reporting.
int ReadDifferences(FBuffer* buffer, std::vector<LONG>& differences, const FPointerList& list) {
  LONG n = 0;
  if (!buffer->ReadInt(n, kKindInt)) {
    ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm1:E001", ListAndBuffer(list, buffer));
    return 0;
  }
  if (n < 0 || n > kMaxColumnValues) {
    ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm1:E003", StrJoin(ListAndBuffer(list, buffer), StrTraceInt(n)));
    return 0;
  }
  // Room is what is still missing from n, so the loop ends with exactly n differences. A block
  // with count 0 adds nothing but uses up at least 6 bytes, so a row of them ends in a read
  // failure, not an endless loop.
  while (static_cast<LONG>(differences.size()) < n) {
    WORD type = 0;
    if (!buffer->ReadWord(type, kKindWord)) {
      ReportCorruptIn(buffer, "IntDiffLst:DcmprsFrm1:E002", ListAndBuffer(list, buffer));
      return 0;
    }
    if (!ReadBlockValues(buffer, type, n - static_cast<LONG>(differences.size()), differences, list)) return 0;
  }
  return 1;
}

}  // namespace

int FIntegerList::GetBufferLength(int mode) const {
  // The 4 bytes added are the leading length word, which GetCompressedLength does not include.
  if (mode == kModePacked) return GetCompressedLength() + 4;
  return 4 * static_cast<int>(GetCount()) + 4;
}

int FIntegerList::AssignTo(FBuffer* buffer, int mode) const {
  if (mode == kModePlain || mode == kModeList) return AssignColumnTo(buffer);
  if (mode == kModePacked) return CompressTo(buffer);
  // An unknown mode is a caller's mistake and is reported as a logic error before anything is
  // written.
  ReportLogic("IntLst:AssgnTo:E001", StrJoin(StrDescribePointerListFields(*this), StrTraceInt(mode)));
  return 0;
}

int FIntegerList::ExtractFrom(FBuffer* buffer, int mode) {
  if (mode == kModePlain || mode == kModeList) return ExtractColumnFrom(buffer);
  if (mode == kModePacked) return DecompressFrom(buffer);
  ReportLogic("IntLst:ExtrFrm:E001", StrJoin(StrDescribePointerListFields(*this), StrTraceInt(mode)));
  return 0;
}

int FIntegerList::AssignColumnTo(FBuffer* buffer) const {
  if (!buffer || !buffer->WriteInt(static_cast<LONG>(GetCount()), kKindInt)) {
    ReportLogic("IntLst:AssgnColTo:E001", CString());
    return 0;
  }
  for (POSITION pos = GetHeadPosition(); pos;) {
    // A failure part way leaves the count and the earlier values in the buffer.
    if (!buffer->WriteInt(FromElement(ElementAt(GetNext(pos))), kKindInt)) {
      ReportLogic("IntLst:AssgnColTo:E002", CString());
      return 0;
    }
  }
  return 1;
}

// Appends to what the list holds, unlike DecompressFrom, which empties it first.
int FIntegerList::ExtractColumnFrom(FBuffer* buffer) {
  LONG count = 0;
  if (!buffer || !buffer->ReadInt(count, kKindInt)) {
    ReportCorruptIn(buffer, "IntLst:ExtrColFrm:E001", ListAndBuffer(*this, buffer));
    return 0;
  }
  // Every value takes 4 bytes, so a count the rest of the buffer cannot hold is refused before a
  // value is added.
  if (count < 0 || count > buffer->GetRemaining() / 4) {
    ReportCorruptIn(buffer, "IntLst:ExtrColFrm:E001", StrJoin(ListAndBuffer(*this, buffer), StrTraceInt(count)));
    return 0;
  }
  for (LONG i = 0; i < count; ++i) {
    LONG value = 0;
    if (!buffer->ReadInt(value, kKindInt)) {
      // The count was checked against the bytes left, so a failed read here is reported as a logic
      // error and not as corrupt data.
      ReportLogic("IntLst:ExtrColFrm:E002", ListAndBuffer(*this, buffer));
      return 0;
    }
    AddValue(value);
  }
  return 1;
}

// Runs the same planner as CompressTo with an emit that only adds sizes, so both arrive at the
// same blocks. It starts at 4 for the count word: 10, 15, 20, 25 has the differences 10, 5, 5, 5,
// one type 2 and one type 1 block, and so the length 4 + 8 + 8 = 20.
int FIntegerList::GetCompressedLength() const {
  int length = 4;
  bool inconsistent = false;
  auto add = [&length](int type, const LONG*, int count) {
    length += BlockSize(type, count);
    return true;
  };
  if (!PlanBlocks(DifferencesOf(ValuesOf(*this)), add, inconsistent)) {
    ReportLogic("IntLst:GetCmpLen1:E001", StrDescribePointerListFields(*this));
    return 0;
  }
  return length;
}

int FIntegerList::GetCompressedLengthOfType(int type) const {
  if (type != 1 && type != 2 && type != 4) {
    ReportLogic("IntLst:GetCmpLen2:E001", StrJoin(StrDescribePointerListFields(*this), StrTraceWord(type)));
    return 0;
  }
  // Gives the size of the single block TransferTo would write; an empty list writes none.
  return IsEmpty() ? 0 : BlockSize(type, static_cast<int>(GetCount()));
}

int FIntegerList::CompressTo(FBuffer* buffer) const {
  const std::vector<LONG> differences = DifferencesOf(ValuesOf(*this));
  // The length stands in front of the blocks, so the plan is made once to measure and again to
  // write.
  const int length = GetCompressedLength();
  if (!buffer || !buffer->WriteInt(length, kKindInt)) {
    ReportLogic("IntLst:CmprsTo:E001", ListAndBuffer(*this, buffer));
    return 0;
  }
  if (!buffer->WriteInt(static_cast<LONG>(GetCount()), kKindInt)) {
    ReportLogic("IntLst:CmprsTo:EE002", ListAndBuffer(*this, buffer));
    return 0;
  }
  bool inconsistent = false;
  auto write = [this, buffer](int type, const LONG* values, int count) {
    // The failing site comes back as text and is reported here, and the false stops the planner at
    // that block.
    if (const char* site = WritePackedBlock(buffer, type, values, count)) {
      ReportLogic(site, StrJoin(ListAndBuffer(*this, buffer), StrTraceWord(type)));
      return false;
    }
    return true;
  };
  if (!PlanBlocks(differences, write, inconsistent)) {
    if (inconsistent) ReportLogic("IntLst:CmprsTo:E003", StrDescribePointerListFields(*this));
    return 0;
  }
  return 1;
}

// Writes the values as they stand, without taking differences, so the type has to suit them: all
// equal for 1, within 16 bits for 1 and 2. The list is emptied even when writing fails.
int FIntegerList::TransferTo(FBuffer* buffer, int type) {
  if (IsEmpty()) return 1;
  const std::vector<LONG> values = ValuesOf(*this);
  const char* site = buffer ? WritePackedBlock(buffer, type, values.data(), static_cast<int>(values.size()))
                            : "IntLst:XferTo:E001A";
  if (site) ReportLogic(site, StrJoin(ListAndBuffer(*this, buffer), StrTraceWord(type)));
  RemoveAll();
  return site ? 0 : 1;
}

int FIntegerList::DecompressFrom(FBuffer* buffer) {
  RemoveAll();
  LONG length = 0;
  if (!buffer || !buffer->ReadInt(length, kKindInt)) {
    ReportCorruptIn(buffer, "IntLst:DcmprsFrm:E001A", ListAndBuffer(*this, buffer));
    return 0;
  }
  if (length < 0) {
    ReportCorruptIn(buffer, "IntLst:DcmprsFrm:E001B", StrJoin(ListAndBuffer(*this, buffer), StrTraceInt(length)));
    return 0;
  }
  // A length of 0 stands for an empty list with no count word behind it. An empty list written by
  // CompressTo has length 4 and count 0 instead, and both read back as empty.
  if (length == 0) return 1;
  // Collected apart from the list, so a refused column leaves the list empty and not half filled.
  std::vector<LONG> differences;
  if (!ReadDifferences(buffer, differences, *this)) return 0;
  LONG value = 0;
  for (LONG d : differences) {
    // The running sum undoes the differences, wrapping as they did: 10, 5, 5 becomes 10, 15, 20.
    value = static_cast<LONG>(static_cast<DWORD>(value) + static_cast<DWORD>(d));
    AddValue(value);
  }
  return 1;
}

FIntegerDifferenceList::FIntegerDifferenceList(const FIntegerList& values) {
  for (LONG d : DifferencesOf(ValuesOf(values))) AddValue(d);
}

// Starts at the count word, so the caller must have read the length word already. The list holds
// the differences as stored; RebuildValues turns them into values.
int FIntegerDifferenceList::DecompressFrom(FBuffer* buffer) {
  RemoveAll();
  std::vector<LONG> differences;
  if (!buffer || !ReadDifferences(buffer, differences, *this)) return 0;
  for (LONG d : differences) AddValue(d);
  return 1;
}

// Expects the type word to have been read. The list is not emptied first, so successive blocks add
// up in it; on failure nothing is added.
int FIntegerDifferenceList::DecompressValues(FBuffer* buffer, int type, LONG room) {
  std::vector<LONG> values;
  if (!buffer || !ReadBlockValues(buffer, type, room, values, *this)) return 0;
  for (LONG v : values) AddValue(v);
  return 1;
}

// The sum starts at 0 whatever values already holds. It must be a different list, since this walk
// would otherwise meet the values it appends.
void FIntegerDifferenceList::RebuildValues(FIntegerList& values) const {
  LONG value = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    value = static_cast<LONG>(static_cast<DWORD>(value) + static_cast<DWORD>(FromElement(ElementAt(GetNext(pos)))));
    values.AddValue(value);
  }
}
