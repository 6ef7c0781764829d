/*
 * Turns a list of value runs into bytes, compressed or expanded, and edits the tail run while a
 * list is being built. Compression has two steps: PiecesOf cuts the runs to lengths a byte can
 * hold, then WalkStream decides which pieces become literal groups and which become run words.
 * GetCompressedLength and CompressTo share both steps and differ in their callbacks alone, so the
 * size counted and the bytes written agree.
 */
#include "foundation/rle_list.h"

#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

constexpr DWORD kMaxStoredRun = 255;

// A run as the stream holds it: length 1 to 255, and the run of the list it came from.
struct Piece {
  BYTE value;
  BYTE length;
  // Index into the list, not into the pieces; CompressTo puts it in its error reports.
  int run;
};

// The runs cut to stored lengths: longer runs become several pieces, empty ones none.
std::vector<Piece> PiecesOf(const FRLEList& list) {
  std::vector<Piece> pieces;
  pieces.reserve(static_cast<std::size_t>(list.GetCount()));
  int index = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++index) {
    const DWORD run = FDWORDList::FromElement(FPointerList::ElementAt(list.GetNext(pos)));
    const BYTE value = static_cast<BYTE>(FRLEList::RunValue(run));
    // A run of 600 becomes pieces of 255, 255 and 90. A length of 0 skips this loop, yet index
    // still moves on, so reported indexes match the list.
    for (DWORD left = FRLEList::RunLength(run); left > 0;) {
      const DWORD length = left < kMaxStoredRun ? left : kMaxStoredRun;
      pieces.push_back({value, static_cast<BYTE>(length), index});
      left -= length;
    }
  }
  return pieces;
}

// Walks the pieces as the stream holds them: literal(first, count) for a group of length-1
// pieces, word(piece) for a run word. Either answers whether it succeeded.
template <class Literal, class Word>
bool WalkStream(const std::vector<Piece>& pieces, Literal&& literal, Word&& word) {
  for (std::size_t i = 0; i < pieces.size();) {
    std::size_t ones = 0;
    while (i + ones < pieces.size() && pieces[i + ones].length == 1) ++ones;
    // Three pieces cost 2 + 3 = 5 bytes as a group but 6 as run words; two cost 4 either way, so a
    // group starts to pay at three.
    if (ones >= 3) {
      for (std::size_t done = 0; done < ones;) {
        // The count has to fit one byte. Whatever is left stays literal even when short: 256 ones
        // give groups of 255 and 1.
        const std::size_t group = ones - done < kMaxStoredRun ? ones - done : kMaxStoredRun;
        if (!literal(i + done, group)) return false;
        done += group;
      }
      i += ones;
    } else if (ones > 0) {
      for (std::size_t k = 0; k < ones; ++k) {
        if (!word(pieces[i + k])) return false;
      }
      i += ones;
    } else {
      if (!word(pieces[i])) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

// The length fills the high 16 bits and the value is masked, so a wide value cannot spill into the
// length.
void FRLEList::AddRun(DWORD value, DWORD length) { AddValue(length << 16 | (value & 0xFFFFu)); }

BOOL FRLEList::TailValueIs(DWORD value) const {
  if (IsEmpty()) return FALSE;
  return RunValue(FromElement(GetTailOrNull())) == (value & 0xFFFFu);
}

BOOL FRLEList::TailRunAtMost(int limit) const {
  if (IsEmpty()) return FALSE;
  const int length = static_cast<SHORT>(static_cast<WORD>(RunLength(FromElement(GetTailOrNull()))));
  return length >= 0 && length <= limit;
}

void FRLEList::ExtendLastRun() {
  if (IsEmpty()) return;
  const DWORD run = FromElement(GetTailOrNull());
  // Adding 0x10000 raises the length by one and leaves the value bits alone.
  SetAt(GetTailPosition(), ToElement(run + 0x10000u));
}

int FRLEList::GetCompressedLength() const {
  int length = 0;
  WalkStream(
      PiecesOf(*this),
      [&length](std::size_t, std::size_t count) {
        length += 2 + static_cast<int>(count);
        return true;
      },
      [&length](const Piece&) {
        length += 2;
        return true;
      });
  return length;
}

int FRLEList::CompressTo(FBuffer* buffer) const {
  const std::vector<Piece> pieces = PiecesOf(*this);
  // Returns false so that a callback can report and stop the walk in one statement.
  auto fail = [this](const char* site, int run) {
    ReportLogic(site, StrJoin(StrDescribePointerListFields(*this), StrTraceInt(run)));
    return false;
  };
  auto literal = [&](std::size_t first, std::size_t count) {
    // The word goes out low byte first, so count << 8 puts the 0 marker ahead of the count. A null
    // buffer fails here or in word; an empty list calls neither and succeeds.
    if (!buffer || !buffer->WriteWord(static_cast<WORD>(count << 8))) {
      return fail("RLELst:CmprsTo:E001A", pieces[first].run);
    }
    for (std::size_t k = first; k < first + count; ++k) {
      if (!buffer->WriteFill(pieces[k].value, 1)) return fail("RLELst:CmprsTo:E001B", pieces[k].run);
    }
    return true;
  };
  auto word = [&](const Piece& piece) {
    if (!buffer || !buffer->WriteWord(static_cast<WORD>(piece.value << 8 | piece.length))) {
      return fail(piece.length == 1 ? "RLELst:CmprsTo:E002" : "RLELst:CmprsTo:E003", piece.run);
    }
    return true;
  };
  // A failed write ends the walk at once, but bytes written before it are not taken back.
  return WalkStream(pieces, literal, word) ? 1 : 0;
}

int FRLEList::AssignTo(FBuffer* buffer) const {
  int index = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++index) {
    const DWORD run = FromElement(ElementAt(GetNext(pos)));
    if (!buffer || !buffer->WriteFill(static_cast<int>(RunValue(run)), static_cast<int>(RunLength(run)))) {
      ReportLogic("RLELst:AsgnTo:E001", StrJoin(StrDescribePointerListFields(*this), StrTraceInt(index)));
      return 0;
    }
  }
  return 1;
}
