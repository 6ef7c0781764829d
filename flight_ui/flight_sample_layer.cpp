/*
 * Lets a flight layer draw a style sample from a flight made up for the purpose. Construction runs
 * Populate, which sizes the flight to the transform's pixels, adds it to the layer's own list,
 * picks the nearest track colour and then sends the layer its own rebuild hint, so the layer is
 * prepared before the constructor returns.
 */
#include "flight_ui/flight_sample_layer.h"

#include <cstdint>
#include <memory>
#include <new>

#include "flight_ui/active_flight_document.h"
#include "flight/flight_document.h"
#include "flight/flight_list.h"
#include "flight_ui/flight_sample.h"
#include "foundation/reporting.h"
#include "geo/oro_transform.h"
#include "graphics/oro_context.h"
#include "foundation/colour_pair_lists.h"
#include "map/map_document.h"

namespace {

constexpr DWORD kSampleContext = 0x40;
constexpr DWORD kNoLayerEntry = 0x80000000;
constexpr LPARAM kFlightsChanged = 32;

}  // namespace

FFlightSampleLayer::FFlightSampleLayer(const ROroTransform* transform, COLORREF colour) : FFlightLayer(nullptr, 0) {
  SetLayerFlags(GetLayerFlags() | kNoLayerEntry);
  Populate(transform, colour);
}

FFlightSampleLayer::~FFlightSampleLayer() = default;

// Any missing link in the chain from document to flight list to colour table gives index 0, so
// callers need no check of their own.
int FFlightSampleLayer::FindColourIndex(COLORREF colour) {
  const FFlightDocument* document = GetFlightDocument();
  const FFlightList* flights = document ? document->GetFlightList() : nullptr;
  const FTrackColours* table = flights ? flights->GetTrackColours() : nullptr;
  return table ? table->FindNearest(colour) : 0;
}

void FFlightSampleLayer::Populate(const ROroTransform* transform, COLORREF colour) {
  if (!transform) {
    ReportLogic("FliSmplLyr:Pplte:E001", CString());
    return;
  }
  ROroContext context(nullptr, transform, kSampleContext);
  std::unique_ptr<FFlightSample> sample(new (std::nothrow)
                                            FFlightSample(GetActiveMapChart(), transform->GetPixelRect(), transform->GetMetresPerPixelX()));
  if (!sample) {
    ReportMemory("FliSmplLyr:Pplte:E002", CString());
    return;
  }
  // Released first, so that leaving the function does not delete a flight the list still points
  // to.
  CFlight* flight = sample.release();
  GetOwnFlights().AddFlight(flight);
  // After joining the list, which gives it the least used colour.
  flight->SetTrackColourIndex(FindColourIndex(colour));
  // The override below handles this hint by preparing the layer and ignores the data argument.
  OnUpdateHint(&context, kFlightsChanged, reinterpret_cast<CObject*>(static_cast<std::uintptr_t>(1)));
}

int FFlightSampleLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  return context ? FFlightLayer::DrawFeatures(context, pixels) : 0;
}

// Without a context every hint is dropped, including those the base class would otherwise get.
DWORD FFlightSampleLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  if (!context) return 0;
  if (hint != kFlightsChanged) return FFlightLayer::OnUpdateHint(context, hint, data);
  Prepare(context);
  return 0;
}
