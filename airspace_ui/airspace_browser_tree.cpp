/*
 * Fills the browser's tree with the airspace's entities, sorted into groups. Build empties the
 * tree, renews the group names and calls the Add methods in the order the groups are to appear.
 * Each of these gets its entities, returns without a branch when there are none, and otherwise
 * adds its items between BeginBranch and EndBranch. Nodes carry pointers to members of groups_ or
 * to entities of the airspace, so the tree has to be rebuilt when those entities change.
 */
#include "airspace_ui/airspace_browser_tree.h"

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_group.h"
#include "airspace/string_ids.h"
#include "charts/chart.h"
#include "foundation/csv_list.h"
#include "foundation/paths.h"
#include "foundation/string_list.h"
#include "geo/grid_rect.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_prefix.h"
#include "messages/title_case.h"
#include "waypoints/string_ids.h"

namespace {

constexpr char kAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";
constexpr UINT kIdsNotamNoun = 300;  // "NOTAM"
constexpr char kRefdataFolder[] = "Refdata";
constexpr char kAliasesFile[] = "notam aerodrome aliases.csv";
constexpr DWORD kTypeWindow = 53;
constexpr DWORD kTypeOther = 63;
constexpr DWORD kWaypointTypes[] = {203, 204, 205};

// The rows of the group table in tree order: the noun's id and whether its plural is shown.
enum Group : int {
  // These values index kGroupNames and groups_ alike. A row added or moved here needs the same
  // change in the table, and kGroupCount has to follow.
  kAerodromes, kAirways, kDangerAreas, kLocations, kParachuteSites, kProhibitedAreas, kRestrictedAreas,
  kTrafficZones, kWaypoints, kWindows, kAxes, kOthers, kNotams,
};
constexpr struct {
  UINT noun;
  // False for the axes and the others, whose words are shown as loaded instead of going through
  // StrPluralFromId.
  bool plural;
} kGroupNames[] = {
    {kIdsAerodromeWord, true},     {kIdsAirwayWord, true},         {kIdsDangerAreaWord, true}, {kIdsLocationWord, true},
    {kIdsParachuteSiteWord, true}, {kIdsProhibitedAreaWord, true}, {kIdsRestrictedAreaWord, true},
    {kIdsTrafficZoneWord, true},   {kIdsWaypointWord, true},       {kIdsWindowWord, true},     {kIdsAxesWord, false},
    {kIdsOtherWord, false},        {kIdsNotamNoun, true},
};

CString GroupName(UINT noun, bool plural) {
  return StrTitleCase(plural ? StrPluralFromId(noun) : StrLoad(noun), kAcronyms, CString());
}

// Converts to the FItem base in one place. Nodes are later recognised by comparing FItem
// addresses, and a base pointer need not equal the pointer to the derived object.
FItem* Item(FDrawingEntity* entity) { return entity; }

template <class Visit>
void ForEach(const FPointerList& list, Visit&& visit) {
  // GetNext moves the position on before the visit, and elements that are not airspace entities
  // are passed over.
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* entity = dynamic_cast<FAirspaceEntity*>(FPointerList::ElementAt(list.GetNext(pos)))) visit(entity);
}

// The chart's aerodrome alias file; empty without a current chart.
CString AliasesPath() {
  const FChart* chart = FAirspace::CurrentChart();
  return chart ? PathCombine(chart->GetFolderPath(kRefdataFolder), kAliasesFile) : CString();
}

}  // namespace

FAirspaceBrowserTree::FAirspaceBrowserTree() {
  // Names are set here as well as in Build, so GetGroup returns named items even before the first
  // Build.
  for (int i = 0; i < kGroupCount; ++i) groups_[static_cast<std::size_t>(i)].SetName(GroupName(kGroupNames[i].noun, kGroupNames[i].plural));
}

BOOL FAirspaceBrowserTree::IsGroupItem(const FItem* item) const {
  // The item is not dereferenced, which lets the view ask about a node whose entity may already be
  // gone.
  for (const FItem& group : groups_)
    if (&group == item) return TRUE;
  return FALSE;
}

void FAirspaceBrowserTree::Build(FAirspace* airspace, BOOL withNotams) {
  // Without a window nothing is touched. A null airspace returns only after the clearing, which
  // leaves an empty tree.
  if (!m_hWnd) return;
  DeleteAllItems();
  if (!airspace) return;
  // The names follow the string table of the moment.
  for (int i = 0; i < kGroupCount; ++i) groups_[static_cast<std::size_t>(i)].SetName(GroupName(kGroupNames[i].noun, kGroupNames[i].plural));
  // The order of these calls is the order of the branches and follows the Group enum; moving a
  // call moves its group on screen.
  AddAerodromes(*airspace);
  AddAirways(*airspace);
  AddTypeGroup(*airspace, kDangerAreas, kDangerIcon, airspace_types::kDanger, FALSE);
  AddLocations(*airspace);
  AddTypeGroup(*airspace, kParachuteSites, kParachuteIcon, airspace_types::kPjz, FALSE);
  AddTypeGroup(*airspace, kProhibitedAreas, kProhibitedIcon, airspace_types::kProhibited, FALSE);
  AddTypeGroup(*airspace, kRestrictedAreas, kRestrictedIcon, airspace_types::kRestricted, FALSE);
  AddTrafficZones(*airspace);
  AddWaypoints(*airspace);
  AddTypeGroup(*airspace, kWindows, kWindowIcon, kTypeWindow, TRUE);
  AddTypeGroup(*airspace, kAxes, kAxisIcon, airspace_types::kAxis, FALSE);
  AddTypeGroup(*airspace, kOthers, kOtherIcon, kTypeOther, TRUE);
  if (withNotams) AddNotams(*airspace);
}

// Covers the groups that hold a single entity type. The windows and the others pass TRUE for
// byName and show the name; the remaining five show the short name.
void FAirspaceBrowserTree::AddTypeGroup(FAirspace& airspace, int group, int icon, DWORD type, BOOL byName) {
  FPointerList entities;
  airspace.CollectEntitiesOfType(entities, type, TRUE, FGridRect());
  if (entities.IsEmpty()) return;
  BeginBranch(&groups_[static_cast<std::size_t>(group)], icon, CString());
  ForEach(entities, [&](FAirspaceEntity* entity) {
    AddItem(Item(entity), byName ? entity->GetName() : entity->GetShortName(), FALSE);
  });
  EndBranch();
}

void FAirspaceBrowserTree::AddAerodromes(FAirspace& airspace) {
  // Without a current chart the whole group is left out, and not only the aliases, whose path
  // depends on the chart.
  if (!FAirspace::CurrentChart()) return;
  FPointerList aerodromes;
  airspace.ListAerodromesByName(aerodromes, TRUE);
  if (aerodromes.IsEmpty()) return;
  BeginBranch(&groups_[kAerodromes], kAerodromeIcon, CString());
  ForEach(aerodromes, [&](FAirspaceEntity* entity) { AddItem(Item(entity), entity->GetShortName(), FALSE); });
  // An alias that only repeats the start of the short name would list the aerodrome twice.
  FStringList lines;
  // When the file cannot be read only the aliases are missing; the aerodromes added above stay.
  if (lines.ReadFile(AliasesPath(), FALSE)) {
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      const FCSVList fields(lines.GetNext(pos), TRUE);
      // The alias is the second field, so a line with fewer than two has nothing to offer. The
      // first field plays no part here.
      if (fields.GetCount() < 2) continue;
      const CString alias = fields.GetAt(1);
      // The alias itself is turned into the key. An aerodrome found under it gets a further node
      // that carries the same entity as its main one; an alias the map does not know adds nothing.
      auto* aerodrome = static_cast<FAirspaceEntity*>(airspace.GetAerodromeMap().Find(FAerodromeNameKey(alias).GetKey()));
      // With the short name "MILTOWN EAST", the alias "MILTOWN" is skipped as its beginning, while
      // "EASTFIELD" gets a node.
      if (aerodrome && !StrStartsWith(aerodrome->GetShortName(), alias, false, CString())) AddItem(Item(aerodrome), alias, TRUE);
    }
  }
  EndBranch();
}

void FAirspaceBrowserTree::AddAirways(FAirspace& airspace) {
  FPointerList airways;
  airspace.CollectEntitiesOfType(airways, airspace_types::kRoute, TRUE, FGridRect());
  if (airways.IsEmpty()) return;
  BeginBranch(&groups_[kAirways], kAirwayIcon, CString());
  ForEach(airways, [&](FAirspaceEntity* airway) {
    // Each airway opens a branch inside the group's own, so the inner EndBranch has to come before
    // the next airway or that one would be nested below this.
    BeginBranch(Item(airway), kAirwayIcon, airway->GetInheritedLabel());
    const FEntityOblist& children = airway->GetChildList();
    for (POSITION pos = children.GetHeadPosition(); pos;) {
      FDrawingEntity* child = FEntityList::EntityAt(children.GetNext(pos));
      // A child without a name would leave a blank row, so it is shown as "note".
      if (child) AddItem(Item(child), child->GetName().IsEmpty() ? CString("note") : child->GetName(), FALSE);
    }
    EndBranch();
  });
  EndBranch();
}

void FAirspaceBrowserTree::AddLocations(FAirspace& airspace) {
  FPointerList locations;
  airspace.ListLocationsByName(locations, TRUE);
  if (locations.IsEmpty()) return;
  BeginBranch(&groups_[kLocations], kLocationIcon, CString());
  ForEach(locations, [&](FAirspaceEntity* entity) {
    AddItem(Item(entity), entity->GetLocationCode() + " " + entity->GetShortName(), FALSE);
  });
  EndBranch();
}

// Shows two levels of groups from the hierarchy: the top groups and their direct subgroups, with
// the members below each. Groups nested deeper than that are not walked.
void FAirspaceBrowserTree::AddTrafficZones(FAirspace& airspace) {
  const FEntityOblist& hierarchy = airspace.GetHierarchy();
  if (hierarchy.IsEmpty()) return;
  const auto addMembers = [this](const FAirspaceGroup& group) {
    // Members come from the group's reference list, while subgroups are its children, so the two
    // are read separately. References that are not drawing entities are skipped.
    const FPointerList& members = group.GetReferences();
    for (POSITION pos = members.GetHeadPosition(); pos;) {
      auto* member = dynamic_cast<FDrawingEntity*>(FPointerList::ElementAt(members.GetNext(pos)));
      if (member) AddItem(Item(member), member->GetInheritedLabel(), FALSE);
    }
  };
  BeginBranch(&groups_[kTrafficZones], kTrafficZoneIcon, CString());
  for (POSITION pos = hierarchy.GetHeadPosition(); pos;) {
    auto* group = dynamic_cast<FAirspaceGroup*>(FEntityList::EntityAt(hierarchy.GetNext(pos)));
    if (!group) continue;
    BeginBranch(Item(group), kTrafficZoneIcon, group->GetTitle());
    const FEntityOblist& subgroups = group->GetChildList();
    for (POSITION sub = subgroups.GetHeadPosition(); sub;) {
      auto* subgroup = dynamic_cast<FAirspaceGroup*>(FEntityList::EntityAt(subgroups.GetNext(sub)));
      if (!subgroup) continue;
      BeginBranch(Item(subgroup), kTrafficZoneIcon, subgroup->GetTitle());
      addMembers(*subgroup);
      EndBranch();
    }
    // The group's own members follow its subgroups, and are added while its branch is still open.
    addMembers(*group);
    EndBranch();
  }
  EndBranch();
}

void FAirspaceBrowserTree::AddWaypoints(FAirspace& airspace) {
  FPointerList waypoints;
  // The three types share one list, so a single group appears if any of them has entities. This
  // relies on CollectEntitiesOfType adding to the list and not emptying it first.
  for (DWORD type : kWaypointTypes) airspace.CollectEntitiesOfType(waypoints, type, FALSE, FGridRect());
  if (waypoints.IsEmpty()) return;
  BeginBranch(&groups_[kWaypoints], kWaypointIcon, CString());
  ForEach(waypoints, [&](FAirspaceEntity* entity) { AddItem(Item(entity), entity->GetName(), FALSE); });
  EndBranch();
}

// Build calls this last and only when asked to, so that no node is made for zones that are about
// to be deleted.
void FAirspaceBrowserTree::AddNotams(FAirspace& airspace) {
  FPointerList notams;
  int filteredOut = 0;
  airspace.CollectVisibleNotams(notams, filteredOut);
  if (notams.IsEmpty()) return;
  BeginBranch(&groups_[kNotams], kNotamIcon, CString());
  ForEach(notams, [&](FAirspaceEntity* entity) { AddItem(Item(entity), entity->GetName(), FALSE); });
  EndBranch();
}
