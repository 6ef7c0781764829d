/*
 * Assigns the item part and both points, skipping self-assignment.
 */
#include "geo/dec_two_point.h"

FDecTwoPoint& FDecTwoPoint::operator=(const FDecTwoPoint& other) {
  if (this != &other) {
    FItem::operator=(other);
    first_ = other.first_;
    second_ = other.second_;
  }
  return *this;
}
