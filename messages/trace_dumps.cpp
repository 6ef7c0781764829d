// The trace's diagnostic dumps of lists and raw bytes.
#include <algorithm>

#include "foundation/item_list.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "foundation/string_map.h"
#include "messages/labelled_text.h"
#include "messages/message.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "platform/core/windows_1252.h"
#include "messages/string_ids.h"

void FTrace::TraceItemList(const FItemList* list) {
  if (!list) return;
  Write(FMessage::WithNumber(kIdsItemList, static_cast<int>(list->GetCount())).Text, 1);
  // GetNext returns the current element and moves pos on, so the loop ends when pos becomes null.
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    CString text = StrDescribeItem(static_cast<const FItem*>(static_cast<const FObject*>(list->GetNext(pos))));
    Write(StrStripAngleBrackets(text), 1);
  }
}

void FTrace::TraceStringMap(const FStringMap* map) {
  if (!map) return;
  const CString name = map->GetDisplayName();
  CString heading = StrLabelledNumber(name.IsEmpty() ? StrLoad(kIdsStringMap) : name, static_cast<int>(map->GetCount()), false);
  StrAppendWord(heading, StrTraceText(name));
  Write(heading, 1);
  for (FStringMapCursor cursor(*map); cursor.Next();) Write(StrLabelled(cursor.GetKey(), cursor.GetValue(), false), 1);
}

void FTrace::TracePointerList(FPointerList* list) {
  if (!list) return;
  CString name = list->GetDisplayName();
  if (name.IsEmpty()) name = StrLoad(kIdsPointerList);
  Write(StrLabelledNumber(name, static_cast<int>(list->GetCount()), false), 1);
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    // Null elements are passed over. The others write their own lines through Dump, so the number
    // of lines per element is up to its class.
    if (auto* element = static_cast<FObject*>(list->GetNext(pos))) element->Dump(CString());
  }
}

int FTrace::TraceBytesLine(const BYTE* bytes, int length) {
  if (!bytes) return 0;
  CString line;
  int used = 0;
  for (int group = 0; group < 8; ++group) {
    // Three bytes give groups of 2, 1 and then 0. The lower clamp also makes a negative length
    // count as nothing left.
    int take = std::clamp(length - used, 0, 2);
    CString hex;
    for (int k = 0; k < take; ++k) hex.AppendFormat("%02X", bytes[used + k]);
    line += hex;
    // Pads each group to six columns: four digits and 2 blanks, two digits and 4, or 6 blanks for
    // an empty group. This keeps the quoted characters in the same column on short lines.
    line += CString(' ', 2 * (3 - take));
    used += take;
  }
  line += "  '";
  // The log stays UTF-8: a valid sequence shows as its character, any other byte from 0x80 up
  // as its Windows-1252 character.
  const std::string_view shown(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::clamp(length, 0, 16)));
  for (int i = 0; i < static_cast<int>(shown.size());) {
    const BYTE b = bytes[i];
    // The view ends with this line's bytes, so a character split over two lines is judged without
    // its remaining bytes.
    const int sequence = b >= 0x80 ? platform::Utf8CharLength(shown, i) : 1;
    if (sequence > 1) {
      line += CString(shown.substr(i, sequence));
      // The whole sequence is consumed here, which is why the single step at the loop's end is
      // skipped.
      i += sequence;
      continue;
    }
    // The order of the tests matters: 0 must come before the control codes, which show as blanks,
    // and 255 before the Windows-1252 branch.
    if (b == 0) {
      line += '_';
    } else if (b == 255) {
      line += '~';
    } else if (b < 32) {
      line += ' ';
    } else if (b >= 0x80) {
      line += platform::Windows1252CharToUtf8(b).c_str();
    } else {
      line += static_cast<char>(b);
    }
    ++i;
  }
  line += "'";
  Write(line, 1);
  // Counts the bytes shown in hexadecimal, at most 16, so that TraceBytes knows how far to move.
  return used;
}

void FTrace::TraceBytes(const BYTE* bytes, int length) {
  if (!bytes) return;
  for (int done = 0; done < length;) {
    int used = TraceBytesLine(bytes + done, length - done);
    // A line that used nothing would leave done unchanged and the loop would not end. Twenty bytes
    // take two rounds, 16 and then 4.
    if (used <= 0) break;
    done += used;
  }
}
