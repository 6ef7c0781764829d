/*
 * Copies a DIB's colour table into a fixed block of 256 four-byte entries and answers from that
 * copy, so the DIB is needed only during construction. Single entries are read through At, which
 * handles a bad index; the average, the black test, the summary and the dump build on those
 * readers. Entries the DIB does not fill stay zero and count as black in the average.
 */
#include "graphics/colour_table.h"

#include <algorithm>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/digit_picture.h"
#include "foundation/rounded_division.h"
#include "graphics/di_bitmap.h"
#include "graphics/string_ids.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/trace.h"

namespace {
constexpr char kCount[] = "9999999990";
}  // namespace

FColourTable::FColourTable(FDIBitmap* dib) {
  if (!dib) return;
  // The table pointer belongs to the locked block, so the copying is done before Unlock.
  dib->LockBitmap();
  if (const BYTE* table = dib->GetColourTable()) {
    // Capped so that a larger count cannot write past entries_.
    const DWORD count = std::min<DWORD>(dib->GetColourCount(), kEntries);
    std::memcpy(entries_, table, static_cast<std::size_t>(count) * 4);
  }
  dib->Unlock();
}

const BYTE* FColourTable::At(int index) const {
  // As unsigned, -1 becomes 4294967295, so one comparison catches negative and too large indices
  // alike.
  return entries_ + 4 * (static_cast<unsigned>(index) < static_cast<unsigned>(kEntries) ? index : 0);
}

DWORD FColourTable::GetEntry(int index) const {
  const BYTE* entry = At(index);
  // Put together byte by byte, so the result depends on neither alignment nor the machine's byte
  // order.
  return entry[0] | (static_cast<DWORD>(entry[1]) << 8) | (static_cast<DWORD>(entry[2]) << 16) |
         (static_cast<DWORD>(entry[3]) << 24);
}

BYTE FColourTable::GetBlue(int index) const { return At(index)[0]; }
BYTE FColourTable::GetGreen(int index) const { return At(index)[1]; }
BYTE FColourTable::GetRed(int index) const { return At(index)[2]; }

COLORREF FColourTable::GetColour(int index) const {
  return 0x02000000u + GetBlue(index) * 65536u + GetGreen(index) * 256u + GetRed(index);
}

void FColourTable::CopyEntries(void* destination, int count) const {
  if (!destination || count <= 0) return;
  std::memcpy(destination, entries_, static_cast<std::size_t>(std::min(count, kEntries)) * 4);
}

int FColourTable::SumOfChannels(int index) const { return GetRed(index) + GetGreen(index) + GetBlue(index); }

int FColourTable::GetAverageBrightness(int count) const {
  if (count <= 0) return 0;
  const int n = std::min(count, kEntries);
  LONG sum = 0;
  for (int i = 0; i < n; ++i) sum += SumOfChannels(i);
  // Divides by the entries really summed: a count of 1000 divides by 256.
  return RoundedIntegerDivision(sum, n, FALSE);
}

BOOL FColourTable::IsBlack() const {
  for (int i = 0; i < kEntries; ++i) {
    // GetColour sets the high byte to 2, so black is 0x02000000 and not 0. The reserved byte of an
    // entry plays no part.
    if (GetColour(i) != 0x02000000u) return FALSE;
  }
  return TRUE;
}

CString FColourTable::GetSummary() const {
  CString text = FormatByPicture(kEntries, kCount);
  StrAppendWord(text, StrParenthesised(FormatByPicture(GetAverageBrightness(kEntries), kCount), false));
  if (IsBlack()) StrAppendJoinedFromId(text, kIdsBlack, " - ");
  return text;
}

CString FColourTable::Dump(const CString& detail) {
  FApplication* app = GetApplication();
  FTrace* trace = app ? app->GetTrace() : nullptr;
  if (!trace) return detail;
  trace->Write(FMessage::WithNumber(kIdsColourTable, kEntries).Text, 0);
  for (int i = 0; i < kEntries; ++i) {
    trace->Write(FormatByPicture(i, kCount) + " - " + FColour(GetColour(i), 255).Format(TRUE), 0);
  }
  return detail;
}
