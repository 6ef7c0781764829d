#pragma once
// CZkvTopChild: the base of the barograph and panel frames. A top child registers with the
// main frame under its index while it exists, opens in its stored show state, docks instead
// of maximising, keeps itself above the frames it overlaps unless they are smaller, and after
// each move or size re-docks the other top child against itself and refits the map.
#include "foundation/rect.h"
#include "platform/core/cstring.h"
#include "shell/skorvelan_child.h"

class CZkvTopChild : public FSkorvelanChild {
 public:
  CZkvTopChild(int index, int kind, const char* placementName)
      : FSkorvelanChild(kind), index_(index), placementName_(placementName) {}

  int GetTopChildIndex() const { return index_; }
  const CString& GetPlacementName() const { return placementName_; }
  LONG GetRightDistance() const { return rightDistance_; }
  LONG GetBottomDistance() const { return bottomDistance_; }
  BOOL IsDockedFlag() const { return docked_; }
  // Whether the distances were recorded since the frame was made.
  BOOL HasEdgeDistances() const { return edgesRecorded_; }

  // Moves the frame to its default rectangle (restoring it when minimised); 0.
  virtual int Dock();
  // WM_FIT_MAP_FRAME to the MDI client's direct children.
  virtual void RefitMap();
  // The docked rectangle in MDI-client coordinates.
  virtual FRect GetDefaultRect() const = 0;
  // The frame's rectangle cut back so as not to cover the other top child with that id.
  virtual FRect GetDockedRect(int otherId) const = 0;
  virtual BOOL IsDocked() const = 0;

  // On the first activation the stored show state (minimised or normal) replaces the given one.
  void ActivateFrame(int showCommand = -1) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // The frame's window rectangle in the MDI client's coordinates.
  FRect GetRectInClient() const;
  FRect GetClientArea() const;
  // Another direct child of the MDI client by its id, or null.
  HWND FindSibling(int id) const;

 private:
  void OnPlacementChanged();
  void OnTopChildActivated(int id);
  void Register(CWnd* frame) const;

  int index_;
  CString placementName_;
  BOOL placementApplied_ = FALSE;
  LONG rightDistance_ = 0;
  LONG bottomDistance_ = 0;
  BOOL edgesRecorded_ = FALSE;
  BOOL docked_ = FALSE;
};
