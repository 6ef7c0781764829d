#pragma once
// FAirspaceSample: a small airspace the style previews draw, laid out over the transform's
// pixel rectangle: a drop zone, a danger area with its label, and an airway of one segment.
#include "airspace/airspace.h"

class ROroTransform;

class FAirspaceSample : public FAirspace {
 public:
  explicit FAirspaceSample(const ROroTransform* transform);

  // The sample entities; nothing without a transform.
  void Populate(const ROroTransform* transform);
};
