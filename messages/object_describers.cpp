/*
 * Builds one-line texts of objects from small pieces: each part is rendered by a StrTrace helper,
 * the parts are joined with blanks and the result is enclosed. Where a describer comes as a pair,
 * the pointer form only picks the text for a missing object and hands a present one to the form
 * taking a reference, so the layout stands in one place. That null text is not the same for all
 * types, and callers see the difference. Texts that can grow long are cut, each by its own limit.
 * Nothing is kept between calls.
 */
#include "messages/object_describers.h"

#include "foundation/definition_set.h"
#include "foundation/condition.h"
#include "foundation/container.h"
#include "foundation/digit_picture.h"
#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/mutex_lock.h"
#include "foundation/object_map.h"
#include "foundation/record_format.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"
#include "foundation/void_hash.h"
#include "foundation/void_list.h"
#include "messages/col_str.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/str_units.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

CString StrDescribeNull() { return StrAngleBracket(StrLoad(kIdsNullWord), CString()); }

CString StrDescribeObject(const FObject* object) {
  if (!object) return StrDescribeNull();
  return StrAngleBracket(StrJoin(StrTracePointer(object), StrTraceText(object->GetDisplayName())), CString());
}

CString StrDescribeItem(const FItem* item) { return item ? StrDescribeItemFields(*item) : StrDescribeNull(); }

CString StrDescribeItemFields(const FItem& item) {
  return StrAngleBracket(
      StrJoin(StrTraceHex(static_cast<DWORD>(item.GetId())), StrTraceInt(item.GetId()), StrTraceText(item.GetName())),
      CString());
}

CString StrDescribeCondition(const FCondition* condition) {
  return condition ? StrDescribeConditionFields(*condition) : StrDescribeNull();
}

CString StrDescribeConditionFields(const FCondition& condition) {
  // The word pair shows the high half first: 0x00010002 gives "[1 2]".
  const DWORD id = static_cast<DWORD>(condition.GetId());
  return StrAngleBracket(
      StrJoin(StrTraceWordPair(id), StrTraceText(condition.GetName()), StrTraceText(condition.GetText())), CString());
}

CString StrDescribePointerList(const FPointerList* list) {
  return list ? StrDescribePointerListFields(*list) : StrDescribeNull();
}

CString StrDescribePointerListFields(const FPointerList& list) {
  return StrAngleBracket(StrJoin(StrTraceText(list.GetDisplayName()), StrTraceInt(static_cast<int>(list.GetCount()))),
                         CString());
}

CString StrDescribeStringList(const FStringList& list) {
  FStringList quoted;
  int used = 0;  // 1 + the lengths of the quoted entries, 0 before the first
  POSITION pos = list.GetHeadPosition();
  while (pos) {
    const CString& entry = list.GetAt(pos);
    // The entry is measured without quotes against a sum that counts them but not the commas. With
    // entries of 8 letters, 10 when quoted, used is 71 after seven; 71 + 8 = 79 lets the eighth
    // in, and 81 + 8 = 89 stops the ninth.
    if (entry.GetLength() + used > 80) break;
    const CString shown = StrQuoted(entry, true);
    quoted.AddTail(shown);
    used += (used == 0 ? 1 : 0) + shown.GetLength();
    // The position moves on only after the entry was taken, so after a break it still points at
    // the first entry left out.
    list.GetNext(pos);
  }
  // A position left over means entries were left out; it is null when the list was shown to its
  // end. An overlong first entry leaves the marker alone: "(...)".
  if (pos) quoted.AddTail("...");
  return StrAngleBracket(StrJoin(StrTraceInt(static_cast<int>(list.GetCount())), quoted.GetCSVLine(TRUE, FALSE)), CString());
}

CString StrDescribeStringListOrNull(const FStringList* list) { return list ? StrDescribeStringList(*list) : CString("''"); }

CString StrDescribeDefinitionSetFields(const FDefinitionSet& set) {
  return StrAngleBracket(StrJoin(StrTraceHex(static_cast<DWORD>(set.GetId())), StrTraceInt(set.GetId()),
                                 StrTraceText(set.GetName()), StrTraceInt(set.GetCount())),
                         CString());
}

CString StrDescribeDefinitionSet(const FDefinitionSet* set) {
  return set ? StrDescribeDefinitionSetFields(*set) : StrParenthesised(StrLoad(kIdsNullWord), false);
}
// Lengths here are characters, while Left and Mid take bytes, so both cut points are converted to
// byte offsets that fall between characters. A text of 79 characters becomes 37 + 3 + 37 = 77.
CString StrDescribeStringListJoined(const FStringList& list) {
  constexpr int kWidth = 78;
  constexpr int kShown = 37;
  CString joined = list.Join(TRUE);
  // This view looks into the buffer of joined, so both offsets must be worked out before joined is
  // assigned below, and the view must not be used after that.
  const std::string_view text = joined.view();
  const int characters = platform::Utf8CharCount(text);
  if (characters > kWidth) {
    const int headEnd = str_units::Offset(text, kShown);
    const int tailStart = str_units::Offset(text, characters - kShown);
    joined = joined.Left(headEnd) + "..." + joined.Mid(tailStart);
  }
  return StrAngleBracket(joined, CString());
}

CString StrTraceTextOrNull(const CString* text) {
  return text ? StrTraceText(*text) : StrInParentheses(StrLoad(kIdsNullWord));
}

// Only the count is read and no entry is visited; an empty list gives "<[0]>".
CString StrDescribeMFCListFields(const FMFCList& list) {
  return StrAngleBracket(StrTraceInt(static_cast<int>(list.GetCount())), CString());
}

CString StrDescribeMFCList(const FMFCList* list) { return list ? StrDescribeMFCListFields(*list) : StrDescribeNull(); }

CString StrDescribePointerMapFields(const FPointerHash& hash) {
  return StrAngleBracket(StrTraceInt(static_cast<int>(hash.GetCount())), CString());
}

CString StrDescribePointerMap(const FPointerHash* hash) {
  return hash ? StrDescribePointerMapFields(*hash) : StrDescribeNull();
}

CString StrDescribeIntegerListFields(const FIntegerList& list) {
  const int n = static_cast<int>(list.GetCount());
  if (n == 0) return StrAngleBracket(StrLoad(kIdsEmptyWord), CString());
  FStringList parts;
  parts.Append(StrTraceInt(n));
  for (int i = 0; i < n; ++i) {
    parts.Append(FormatByPicture(list.GetValueAt(i), kIntegerPicture));
    // After the fourth value the index jumps so that the loop's own ++i lands on n - 4, the first
    // of the last four: with n = 10, i becomes 5, then 6, and the values 7 to 10 follow. The limit
    // of 7 also keeps the loop finite: with n = 7 the jump would set i to 2, and it would reach 3
    // again without end.
    if (i == 3 && n > 7) {
      parts.Append("...");
      i = n - 5;
    }
  }
  return StrAngleBracket(parts.Join(TRUE), CString());
}

CString StrDescribeIntegerList(const FIntegerList* list) {
  return list ? StrDescribeIntegerListFields(*list) : StrInParentheses(StrLoad(kIdsNullWord));
}

CString StrDescribeObjectMap(const FObjectMap& map) {
  return StrAngleBracket(StrJoin(StrTraceText(map.GetDisplayName()), StrTraceInt(static_cast<int>(map.GetCount()))),
                         CString());
}

CString StrDescribeItemList(const FItemList* list) {
  if (!list) return StrInParentheses(StrLoad(kIdsNullWord));
  if (list->GetCount() == 0) return StrInParentheses(StrLoad(kIdsEmptyWord));
  CString text;
  // The loop stops once the text has passed 80, so a long list costs no more than its first few
  // items. The item that crosses the limit is appended whole and cut afterwards.
  for (int i = 0; i < list->GetCount() && text.GetLength() <= 80; ++i) {
    StrAppendWord(text, StrDescribeItem(list->GetItemAt(i)));
  }
  // The fit to 78 comes before the parentheses, which bring the result to 80 at most.
  return StrInParentheses(StrTrimmed(ColStrFit(text, 78, 0x1)));
}

CString StrDescribeContainerFields(const FContainer& container) {
  return StrAngleBracket(StrJoin(StrTraceInt(container.GetId()), StrTraceText(container.GetFileName())), CString());
}

CString StrDescribeContainer(const FContainer* container) {
  return container ? StrDescribeContainerFields(*container) : StrDescribeNull();
}

CString StrDescribeMutexFields(const FMutex& mutex) {
  FStringList parts;
  CString item = StrDescribeItem(&mutex);
  // The item's own brackets come off because StrDescribeStringListJoined puts one pair around the
  // whole; otherwise they would be nested.
  parts.Append(StrStripAngleBrackets(item));
  parts.Append(StrTracePointer(mutex.GetMutexObject()));
  return StrDescribeStringListJoined(parts);
}

CString StrDescribeMutex(const FMutex* mutex) { return mutex ? StrDescribeMutexFields(*mutex) : StrDescribeNull(); }

CString StrDescribeFieldCursor(const FFieldCursor& cursor) {
  return StrAngleBracket(StrJoin(StrTraceLong(cursor.GetCurrentId()), StrTraceHex(static_cast<DWORD>(cursor.GetCurrentKind())),
                                 StrTraceText(cursor.GetDisplayName())),
                         CString());
}
