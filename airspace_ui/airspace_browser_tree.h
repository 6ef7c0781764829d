#pragma once
// The airspace browser's tree: thirteen groups (aerodromes, airways, danger areas ...) in a fixed
// order, each shown only when it holds an entity, with the group's icon. Group nodes carry
// their group item, entity nodes the airspace entity; the tree owns neither the entities nor
// the alias file it reads.
#include <array>

#include "foundation/item.h"
#include "ui/tree_ctrl.h"

class FAirspace;

class FAirspaceBrowserTree : public FTreeCtrl {
 public:
  static constexpr int kGroupCount = 13;
  // Icon indexes of bitmap 1230.
  enum Icon : int {
    kAerodromeIcon = 0, kAirwayIcon = 1, kTrafficZoneIcon = 2, kDangerIcon = 3, kLocationIcon = 4,
    kParachuteIcon = 5, kProhibitedIcon = 6, kRestrictedIcon = 7, kWaypointIcon = 8, kNotamIcon = 9,
    kWindowIcon = 10, kAxisIcon = 11, kOtherIcon = 12,
  };

  FAirspaceBrowserTree();

  // Every node afresh from the airspace (null: an empty tree). The NOTAM group is left out
  // when asked: its zones are about to go.
  void Build(FAirspace* airspace, BOOL withNotams);
  // The group item of the table's row (0 to 12).
  const FItem& GetGroup(int index) const { return groups_[static_cast<std::size_t>(index)]; }
  // One of the thirteen group items (compared by address only).
  BOOL IsGroupItem(const FItem* item) const;

 private:
  void AddTypeGroup(FAirspace& airspace, int group, int icon, DWORD type, BOOL byName);
  void AddAerodromes(FAirspace& airspace);
  void AddAirways(FAirspace& airspace);
  void AddLocations(FAirspace& airspace);
  void AddTrafficZones(FAirspace& airspace);
  void AddWaypoints(FAirspace& airspace);
  void AddNotams(FAirspace& airspace);

  std::array<FItem, kGroupCount> groups_;
};
