// The Str functions that search lists of texts and items or make lists out of a text.
#include <cmath>
#include <string>

#include "foundation/integer_list.h"
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "messages/str_edit.h"
#include "messages/str_search.h"
#include "platform/core/text_format.h"

namespace {

// Half away from zero. A number beyond 32 bits gives 0x80000000, the undefined integer.
int RoundToInt(double value) {
  if (!(std::fabs(value) < 2147483647.5)) return static_cast<int>(0x80000000u);
  if (value > 0) return static_cast<int>(value + 0.5);
  if (value < 0) return static_cast<int>(value - 0.5);
  return 0;
}

}  // namespace

int StrFindFirstOfList(const CString& text, const FStringList& list, int& index, bool caseSensitive) {
  int result = text.GetLength();
  index = -1;
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
    int at = StrFind(text, list.GetNext(pos), caseSensitive);
    if (at != -1 && at < result) {
      result = at;
      index = i;
    }
  }
  return result;
}

int StrFindFirstOfItems(const CString& text, const FItemList& items, FItem& item, bool caseSensitive) {
  int result = text.GetLength();
  item = FItem();
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    const FItem* candidate = static_cast<const FItem*>(items.GetNext(pos));
    if (!candidate) continue;
    int at = StrFind(text, candidate->GetName(), caseSensitive);
    if (at != -1 && at < result) {
      result = at;
      item = *candidate;
    }
  }
  return result;
}

FStringList StrSplitDigitRuns(const CString& text) {
  FStringList runs;
  CString kept = StrAlphanumericOnly(text);
  if (kept.IsEmpty()) return runs;
  CString run;
  for (char c : kept.view()) {
    bool isDigit = platform::IsAsciiDigit(static_cast<unsigned char>(c));
    if (StrLastIsDigit(run) != isDigit) {
      // An empty run is added too: a text that starts with a digit gives an empty first entry.
      runs.Add(run, false, true);
      run.Empty();
    }
    run += c;
  }
  if (!run.IsEmpty()) runs.Add(run, false, true);
  return runs;
}

FIntegerList StrParseIntegers(const CString& text) {
  FIntegerList values;
  std::string digits;
  auto flush = [&]() {
    if (digits.empty()) return;
    values.AddValue(RoundToInt(platform::ParseDouble(digits)));
    digits.clear();
  };
  for (char c : text.view()) {
    if (platform::IsAsciiDigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else {
      flush();
    }
  }
  flush();
  return values;
}
