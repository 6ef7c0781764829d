#pragma once
// FInstrumentClusterWindow: the instruments of a further open flight, and FInstrumentScrollWindow,
// the scroll window that holds one cluster per open flight after the current one.
#include "flight/flight_handle.h"
#include "replay/instrument_set.h"
#include "ui/vscroll_window.h"

class CFlight;
class FTime;

class FInstrumentClusterWindow : public FContainerWindow {
 public:
  static constexpr UINT kId = 128;
  // Numbered by the count of clusters when it is made.
  explicit FInstrumentClusterWindow(int number) : number_(number) {}
  // "Instrument Cluster <number>" (child, visible, clip-children) and its four instruments.
  int Create(UINT id, CWnd* parent, const RECT& rect);
  // The cursor's flight (open in the document) becomes the cluster's; every instrument takes
  // the cursor.
  void SetFix(const FFixCursor& cursor);
  void GetReadingLines(FStringList& lines) { instruments_.GetReadingLines(lines); }
  // The cluster's flight while the document's list holds it.
  CFlight* GetFlight() const { return flight_.Get(); }
  int GetNumber() const { return number_; }
  FInstrumentSet& GetInstruments() { return instruments_; }

 protected:
  // A click on the flight label (0, 132) makes the cluster's flight current; nothing once it closed.
  LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam) override;

 private:
  using FWindow::Create;
  FInstrumentSet instruments_;
  FFlightHandle flight_;
  int number_;
};

class FInstrumentScrollWindow : public FVScrollWindow {
 public:
  static constexpr UINT kId = 127;
  // The scroll window, its content showing the instruments the clam's content shows.
  int Create(UINT id, CWnd* parent, const RECT& rect, FContainerWindow* clamContent);
  // One cluster for every open flight after the first, cluster k showing flight k + 1: the
  // surplus clusters go, missing ones are made; then fitted into the area.
  void SyncClusters(const FRect& area, FContainerWindow* clamContent);
  // Each cluster on its flight's fix closest in time; a count that differs from the flights'
  // is a logic error ("InstrScrlWnd:SetRdngs:E001" flights left, "E002" clusters left).
  void SetReadings(const FTime& time);
  int GetClusterCount() { return GetContent().GetChildCount(); }
  FInstrumentClusterWindow* GetCluster(int index);
};
