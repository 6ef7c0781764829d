#include "foundation/date_picture.h"

#include "platform/core/cstring.h"

namespace {

const char* const kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A one-or-two-digit field must follow a literal, "mon" or the start; a fixed-width field
// must not follow one.
void CheckOrder(const FItemList& pieces, FItemList& faults) {
  LONG previousId = kDateMonthName;  // as the start
  CString previousName;
  for (POSITION pos = pieces.GetHeadPosition(); pos;) {
    const auto* piece = static_cast<const FItem*>(FPointerList::ElementAt(pieces.GetNext(pos)));
    const LONG id = piece->GetId();
    CString faulty;
    if ((id == kDateDay || id == kDateMonth) && previousId <= kDateYearTwo) faulty = piece->GetName();
    if (id >= kDateDayTwo && id <= kDateYearTwo && (previousId == kDateDay || previousId == kDateMonth)) {
      faulty = previousName;
    }
    if (!faulty.IsEmpty()) faults.AddItem(kDatePictureFault, faulty, TRUE);
    previousId = id;
    previousName = piece->GetName();
  }
}

// The first specifier of the table that starts at the place, without regard to case.
const FItem* SpecifierAt(const FItemList& specifiers, const CString& picture, int at) {
  for (POSITION pos = specifiers.GetHeadPosition(); pos;) {
    const auto* specifier = static_cast<const FItem*>(FPointerList::ElementAt(specifiers.GetNext(pos)));
    const CString& name = specifier->GetNameRef();
    if (at + name.GetLength() > picture.GetLength()) continue;
    int i = 0;
    while (i < name.GetLength() && platform::AsciiToUpper(picture[at + i]) == platform::AsciiToUpper(name[i])) ++i;
    if (i == name.GetLength()) return specifier;
  }
  return nullptr;
}

}  // namespace

FDateSpecifiers::FDateSpecifiers() {
  AddItem(kDateDayTwo, "dd", FALSE);
  AddItem(kDateDay, "d", FALSE);
  AddItem(kDateMonthTwo, "mm", FALSE);
  AddItem(kDateMonthName, "mon", FALSE);
  AddItem(kDateMonth, "m", FALSE);
  AddItem(kDateYearFour, "yyyy", FALSE);
  AddItem(kDateYearTwo, "yy", FALSE);
}

FDatePicList::FDatePicList(const CString& picture) {
  static const FDateSpecifiers specifiers;
  // One walk of the picture: at each place the first specifier of the table that starts there
  // wins, which is the earliest specifier with the table's order deciding ties.
  const int length = picture.GetLength();
  int literalStart = 0;
  for (int at = 0; at < length;) {
    const FItem* found = SpecifierAt(specifiers, picture, at);
    if (!found) {
      ++at;
      continue;
    }
    if (at > literalStart) AddItem(kDateLiteral, picture.Mid(literalStart, at - literalStart), FALSE);
    AddItem(found->GetId(), found->GetName(), FALSE);
    at += found->GetNameRef().GetLength();
    literalStart = at;
  }
  if (length > literalStart) AddItem(kDateLiteral, picture.Mid(literalStart), FALSE);

  FItemList faults;
  CheckOrder(*this, faults);
  if (faults.IsEmpty()) return;
  RemoveAll();
  AddItem(kDatePictureFaulty, CString(), FALSE);
  for (POSITION pos = faults.GetHeadPosition(); pos;) {
    const auto* fault = static_cast<const FItem*>(ElementAt(faults.GetNext(pos)));
    AddItem(fault->GetId(), fault->GetName(), FALSE);
  }
}

BOOL FDatePicList::IsFaulty() const {
  const auto* head = static_cast<const FItem*>(GetHeadOrNull());
  return head && head->GetId() == kDatePictureFaulty;
}

CString MonthName(int month) { return month >= 1 && month <= 12 ? CString(kMonthNames[month - 1]) : CString(); }

int MonthOfName(const CString& name) {
  for (int i = 0; i < 12; ++i) {
    if (name.CompareNoCase(kMonthNames[i]) == 0) return i + 1;
  }
  return 0;
}
