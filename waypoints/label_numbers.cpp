/*
 * Builds a sorted array of labels and finds record numbers in it by binary search. Add only
 * appends, so Finish must run after the last Add and before the first Find.
 */
#include "waypoints/label_numbers.h"

#include <algorithm>
#include <cstring>

std::string_view FWaypointLabelNumbers::Entry::Label() const {
  return std::string_view(label, strnlen(label, sizeof label));
}

void FWaypointLabelNumbers::Add(const char* field, LONG number) {
  Entry entry{};
  // Copies the full field width, so the source must hold that many bytes; a label filling it has
  // no NUL.
  std::memcpy(entry.label, field, sizeof entry.label);
  entry.number = number;
  entries_.push_back(entry);
}

void FWaypointLabelNumbers::Finish() {
  const auto before = [](const Entry& a, const Entry& b) { return a.Label() < b.Label(); };
  std::stable_sort(entries_.begin(), entries_.end(), before);
  // Of equal labels, in table order after the stable sort, the last stays.
  std::size_t kept = 0;
  for (const Entry& entry : entries_) {
    if (kept > 0 && entries_[kept - 1].Label() == entry.Label())
      entries_[kept - 1] = entry;
    else
      entries_[kept++] = entry;
  }
  entries_.resize(kept);
  entries_.shrink_to_fit();
}

LONG FWaypointLabelNumbers::Find(std::string_view label) const {
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), label,
                                      [](const Entry& entry, std::string_view text) { return entry.Label() < text; });
  // lower_bound gives the first label not below the text, which may be another one or the end.
  return found != entries_.end() && found->Label() == label ? found->number : 0;
}
