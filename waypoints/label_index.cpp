/*
 * Finds a free label for a name from maps kept in memory. holders_ and labelOfName_ are the two
 * directions of one relation, changed together by Put and Remove. FreeLabelFor searches upward
 * from a remembered number and notes in passedBy_ the labels it skipped; Remove uses these notes
 * to lower the number again when a label is let go. A label found is not reserved until it is
 * passed to Put.
 */
#include "waypoints/label_index.h"

#include <algorithm>

#include "messages/str_edit.h"
#include "storage/table_cursor.h"
#include "waypoints/free_label.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

std::string KeyOf(const CString& label) { return platform::ToLowerText(WithoutLeadingZeros(label).view()); }

// The number the label ends with, when it could be a numbered try (no leading zero, at least 2).
std::vector<int> TrailingNumbers(const std::string& label) {
  std::vector<int> numbers;
  long value = 0;
  long scale = 1;
  for (std::size_t d = 1; d <= label.size() && d <= 9; ++d) {
    const char c = label[label.size() - d];
    if (c < '0' || c > '9') break;
    value += (c - '0') * scale;
    scale *= 10;
    // A label AB120 gives 20 and 120: the 0 alone is no try, and a number may not begin with a
    // zero.
    if (c != '0' && value >= 2) numbers.push_back(static_cast<int>(value));
  }
  return numbers;
}

}  // namespace

CString WithoutLeadingZeros(const CString& text) {
  int skip = 0;
  while (skip < text.GetLength() && text[skip] == '0') ++skip;
  return text.Mid(skip);
}

FWaypointLabelIndex::FWaypointLabelIndex(FWaypoints& table) {
  CTableCursor cursor(&table, 0);
  while (cursor.Next()) {
    const FWaypoint waypoint = CWaypointRecord::ReadWaypoint(cursor.GetRecord());
    Put(waypoint.GetName(), waypoint.GetLabel());
  }
}

bool FWaypointLabelIndex::IsTakenFor(const CString& label, const CString& name) const {
  const auto found = holders_.find(KeyOf(label));
  // The set is never empty here, since Remove erases a label with its last name. If A and B share
  // a label, it is taken for B but not for A.
  return found != holders_.end() && *found->second.begin() != name.view();
}

CString FWaypointLabelIndex::FreeLabelFor(const CString& name) {
  const CString text = StrTrimmed(name);
  const CString first = LabelTry(text, 1);
  if (first.IsEmpty() || !IsTakenFor(first, name)) return first;
  const std::string start(first.view());
  int& next = nextNumber_.try_emplace(start, 2).first->second;
  // Below next every try is held: by another name, save the label this name holds itself.
  const auto own = labelOfName_.find(std::string(name.view()));
  if (own != labelOfName_.end()) {
    const CString ownLabel(own->second);
    int best = next;
    // A name may already hold a label below next, say number 3 while next is 5; it then gets that
    // label back rather than a new one.
    for (const int n : TrailingNumbers(own->second))
      if (n < best && KeyOf(LabelTry(text, n)) == own->second && !IsTakenFor(ownLabel, name)) best = n;
    if (best < next) return LabelTry(text, best);
  }
  for (int n = next;; ++n) {
    const CString label = LabelTry(text, n);
    if (!IsTakenFor(label, name)) {
      next = n;
      return label;
    }
    passedBy_[KeyOf(label)].emplace_back(start, n);
  }
}

void FWaypointLabelIndex::Put(const CString& name, const CString& label) {
  const std::string key = KeyOf(label);
  std::string held(name.view());
  Remove(held);
  holders_[key].insert(held);
  labelOfName_[std::move(held)] = key;
}

void FWaypointLabelIndex::Remove(const std::string& name) {
  const auto own = labelOfName_.find(name);
  if (own == labelOfName_.end()) return;
  const auto holders = holders_.find(own->second);
  holders->second.erase(name);
  if (holders->second.empty()) {
    // A label let go: the starts that passed over it try it again.
    if (const auto passed = passedBy_.find(own->second); passed != passedBy_.end()) {
      for (const auto& [start, n] : passed->second) {
        // With next at 6, letting go of number 3 sets it back to 3; the search then goes up from
        // there and notes again what it passes.
        int& next = nextNumber_[start];
        next = std::min(next, n);
      }
      passedBy_.erase(passed);
    }
    holders_.erase(holders);
  }
  labelOfName_.erase(own);
}
