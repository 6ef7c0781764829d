#pragma once
// The record number of each label of the waypoint table (case counts), the last record that
// holds it: the labels kept in place in one sorted array, since a national table's labels in a
// map made a node and a text each at every load.
#include <cstddef>
#include <string_view>
#include <vector>

#include "geo/waypoint.h"

class FWaypointLabelNumbers {
 public:
  // Emptied, with room for count labels.
  void Clear(std::size_t count) {
    entries_.clear();
    entries_.reserve(count);
  }
  // The stored label field (up to its first NUL) of record number, added in table order; the
  // numbers are found once every record was added and Finish called.
  void Add(const char* field, LONG number);
  void Finish();
  // 0 when no record holds the label.
  LONG Find(std::string_view label) const;

 private:
  struct Entry {
    char label[FWaypoint::kLabelLength];
    LONG number;
    std::string_view Label() const;
  };
  std::vector<Entry> entries_;
};
