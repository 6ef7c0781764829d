#pragma once
// The waypoint table's labels as FindByLabel compares them (leading zeros left out, case
// ignored), with the names holding each, so a merge finds a free label without walking the table
// for every try; the next number to try is kept for each label start.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"

class FWaypoints;

// The text from its first character that is not a zero.
CString WithoutLeadingZeros(const CString& text);

class FWaypointLabelIndex {
 public:
  // The labels of the table's records, read whole.
  explicit FWaypointLabelIndex(FWaypoints& table);

  // As FreeLabelFor on the table the index stands for.
  CString FreeLabelFor(const CString& name);
  // The record of the name (replacing one of that name) now holds the label.
  void Put(const CString& name, const CString& label);

 private:
  // A waypoint of another name is the first, in name order, to hold the label.
  bool IsTakenFor(const CString& label, const CString& name) const;
  void Remove(const std::string& name);

  std::map<std::string, std::set<std::string>> holders_;
  std::unordered_map<std::string, std::string> labelOfName_;
  // Below it, every numbered label of the start is held.
  std::unordered_map<std::string, int> nextNumber_;
  // The starts whose next number passed over the label, with the number it had.
  std::unordered_map<std::string, std::vector<std::pair<std::string, int>>> passedBy_;
};
