#pragma once
// FSkorvelanView: the view base of the flight document's drawn views (the main map, the
// barograph, the instrument panel). So far it gives the extent that shows the document's work.
#include "ui/view.h"

class FGridRect;

class FSkorvelanView : public FView {
 public:
  // Every open flight and the current task, widened by 2000 m on each side; without either the
  // current chart's rectangle, and undefined without a chart.
  FGridRect GetDocumentExtent() const;
};
