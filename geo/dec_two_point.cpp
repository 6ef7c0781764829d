#include "geo/dec_two_point.h"

FDecTwoPoint& FDecTwoPoint::operator=(const FDecTwoPoint& other) {
  if (this != &other) {
    FItem::operator=(other);
    First = other.First;
    Second = other.Second;
  }
  return *this;
}
