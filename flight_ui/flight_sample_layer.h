#pragma once
// FFlightSampleLayer: a flight layer holding the legend flight, for the flight style samples.
// The sample's map context brings the previewed style with flag 0x40, so the layer reads no
// profile style and draws the whole legend track with the position symbol at its end.
#include "flight_ui/flight_layer.h"

class ROroTransform;

class FFlightSampleLayer : public FFlightLayer {
 public:
  // The transform gives the sample's pixels and metres per pixel; the colour is the previewed
  // line colour.
  FFlightSampleLayer(const ROroTransform* transform, COLORREF colour);
  ~FFlightSampleLayer() override;

  // Without a transform "FliSmplLyr:Pplte:E001"; without a legend flight "FliSmplLyr:Pplte:E002";
  // either leaves the layer empty.
  void Populate(const ROroTransform* transform, COLORREF colour);
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  // The rebuild (32) is done here and posts nothing: the sample is no view of the document.
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;

  // The track-colour index of the pair whose first colour is nearest the colour; 0 without the
  // document's colour list.
  static int FindColourIndex(COLORREF colour);
};
