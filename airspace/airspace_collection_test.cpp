/*
 * Drives an airspace collection through adds, replacements, deletions, rebuilds and lookups, and
 * checks what its lists, maps and views then hold. A shared fixture attaches a recording view to
 * the document, and its Add helper names a square zone, hands it over and counts the result in one
 * import status. The indexed lookups are checked by asking the same questions while the indexes
 * are held and again when they are not, and comparing the whole answer vectors. Because zones pass
 * to the collection, tests keep plain pointers to them, and after a replacement or deletion such a
 * pointer is good for comparison only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_group.h"
#include "airspace/airspace_test_support.h"
#include "airspace/test_airspace.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/import_status.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"
#include "messages/update_hints.h"
#include "platform/mfc/view.h"
#include "ui/status_bar_progress.h"

namespace {

// Records each update as a pair of hint and object value, in order of arrival. The object is kept
// as an integer and not dereferenced, since the expected values below are small numbers and a
// layer id rather than real objects.
class HintView : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.emplace_back(hint, reinterpret_cast<uintptr_t>(object));
  }
  std::vector<std::pair<LPARAM, uintptr_t>> hints;
};

// Adds a view and an import status to the base fixture. The view is attached once the base has set
// up and detached before the base tears down, so the document is there for both calls and keeps no
// pointer to the view member afterwards.
class AirspaceCollectionTest : public ChartAirspaceTest {
 protected:
  void SetUp() override {
    ChartAirspaceTest::SetUp();
    document.AddView(&view);
  }
  void TearDown() override {
    document.RemoveView(&view);
    ChartAirspaceTest::TearDown();
  }
  // The point (x, y) is the corner with the smallest coordinates, so 40000, 20000, 10000 covers x
  // 40000 to 50000 and y 20000 to 30000. MakeIdentifier runs before AddEntity because an entity is
  // replaced by identifier. The returned pointer serves only until the zone is replaced or
  // deleted.
  FAirspaceZone* Add(const CString& title, DWORD type, double x = 0, double y = 0, double size = 10000) {
    auto zone = MakeSquareZone(nullptr, title, type, "SFC", "65,FL", x, y, size);
    zone->MakeIdentifier();
    FAirspaceZone* added = zone.release();
    Airspace().AddEntity(added, status);
    return added;
  }
  // Keeps the list's order, so comparing with a vector checks order as well as content. The cast
  // from the untyped pointer checks nothing: the list must hold drawing entities. An empty list
  // gives an empty vector.
  std::vector<CString> Names(const FPointerList& list) const {
    std::vector<CString> names;
    for (POSITION pos = list.GetHeadPosition(); pos;) names.push_back(static_cast<FDrawingEntity*>(list.GetNext(pos))->GetName());
    return names;
  }

  HintView view;
  FImportStatus status;
};

// The second LONDON CTA lies 50 km from the first and still replaces it, so position plays no part
// in the match. Three adds count as two inserted and one replaced, and the newcomer takes the old
// entity's place at the head instead of going to the tail.
TEST_F(AirspaceCollectionTest, AnEntityReplacesTheOneOfItsIdentifier) {
  FAirspaceZone* first = Add("LONDON CTA", airspace_types::kCta);
  EXPECT_EQ(Airspace().GetControlledZones().GetCount(), 1);
  Add("EGD123 DANGER AREA", airspace_types::kDanger);
  FAirspaceZone* second = Add("LONDON CTA", airspace_types::kCta, 50000);
  EXPECT_EQ(Airspace().CountEntities(), 2);
  EXPECT_EQ(FEntityList::EntityAt(Airspace().GetEntities().GetHeadOrNull()), second);
  EXPECT_EQ(status.GetInserted(), 2);
  EXPECT_EQ(status.GetReplaced(), 1);
  EXPECT_EQ(Airspace().FindAirspaceEntity(second), second);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second->GetAirspace(), &Airspace());
}

TEST_F(AirspaceCollectionTest, AControlledZoneReplacedByAnotherKindLeavesTheIndexes) {
  Add("LONDON CTA", airspace_types::kCta);
  ASSERT_EQ(Airspace().GetControlledZones().GetCount(), 1);
  Add("LONDON CTA", airspace_types::kDanger);
  // One replacement shows that the identifiers matched although the type changed, so the empty
  // list below comes from the index dropping the old zone.
  EXPECT_EQ(status.GetReplaced(), 1);
  EXPECT_TRUE(Airspace().GetControlledZones().IsEmpty());
}

// A reader adding zone after zone holds the indexes: they are rebuilt once, on release.
TEST_F(AirspaceCollectionTest, HeldIndexesAreRebuiltOnRelease) {
  Airspace().HoldIndexes(TRUE);
  Add("LONDON CTA", airspace_types::kCta);
  Add("BRISTOL CTA", airspace_types::kCta);
  // Both zones are already in the collection here, but the list still shows its state from before
  // the hold. Code that holds the indexes must not rely on this list until it releases them.
  EXPECT_TRUE(Airspace().GetControlledZones().IsEmpty());
  Airspace().HoldIndexes(FALSE);
  EXPECT_EQ(Names(Airspace().GetControlledZones()).size(), 2u);
  // With the hold released, a single add reaches the index at once again, taking the count from 2
  // to 3.
  Add("CARDIFF CTA", airspace_types::kCta);
  EXPECT_EQ(Airspace().GetControlledZones().GetCount(), 3);
}

// While held, outlines near a point and zones holding it are looked up by bounds: the answers are
// those of a walk of every entity, for zones small and large, across cell borders and after a
// replacement.
TEST_F(AirspaceCollectionTest, HeldOutlineLookupsAnswerAsAWalkOfEveryEntity) {
  // The coarse grid gives 30 by 23 points, 690 in all, reaching past the small squares and over
  // the place MOVED goes to.
  std::vector<FGridPoint> probes;
  for (double x = -20500; x <= 60500; x += 2750)
    for (double y = -20500; y <= 40500; y += 2750) probes.emplace_back(x, y);
  // Sixty finer points lie along both axes, around the sides and corners of MOVED's first square;
  // 499 and 501 fall either side of the 500 limit. Once MOVED is replaced no outline passes within
  // 500 of them, so an outline left behind in the index would show up here.
  for (double along : {0.0, 9999.5, 10000.0, 10000.4, 19999.0, 30000.0})
    for (double across : {-400.0, 0.0, 250.0, 499.0, 501.0}) {
      probes.emplace_back(along, across);
      probes.emplace_back(across, along);
    }
  // Gives three answers a probe, in probe order. Comparing with 0 turns each BOOL into a plain
  // true or false, so that two runs can be compared as whole vectors.
  auto answers = [&] {
    std::vector<bool> near;
    for (const FGridPoint& point : probes) {
      near.push_back(Airspace().HasOutlineNear(point, 500) != 0);
      near.push_back(Airspace().ZoneOfTypeContains(airspace_types::kDanger, point) != 0);
      near.push_back(Airspace().ZoneOfTypeContains(airspace_types::kCta, point) != 0);
    }
    return near;
  };
  // Added before the hold, so the indexes have to take in an entity that was already there and
  // then let it go when its namesake arrives.
  Add("MOVED", airspace_types::kDanger, 0, 0, 10000);
  Airspace().HoldIndexes(TRUE);
  FAirspaceZone* small = Add("SMALL", airspace_types::kDanger, 2000, 3000, 4000);
  // Spans 9000 to 21500 on both axes, while WIDE below reaches from -1000000 to 1000000: it holds
  // every probe although its sides are far from all of them.
  Add("ACROSS CELLS", airspace_types::kCta, 9000, 9000, 12500);
  Add("WIDE", airspace_types::kCta, -1000000, -1000000, 2000000);
  // Added before this reading, so replaced.
  Add("MOVED", airspace_types::kDanger, 40000, 20000, 10000);
  const std::vector<bool> held = answers();
  // This point lay on the left side of the old MOVED. The nearest outline left is SMALL's side at
  // x = 2000, well beyond 500, so a hit could come only from the replaced zone.
  EXPECT_FALSE(Airspace().HasOutlineNear(FGridPoint(0, 5000), 500)) << "the replaced outline is gone";
  EXPECT_TRUE(Airspace().HasOutlineNear(FGridPoint(40000, 25000), 500));
  Airspace().HoldIndexes(FALSE);
  EXPECT_EQ(held, answers());
  // An entity deleted while held is gone from the held lookups too.
  Airspace().HoldIndexes(TRUE);
  // The point is on SMALL's left side, which runs from y = 3000 to 7000. Finding it first proves
  // that the miss after the deletion is due to the deletion.
  ASSERT_TRUE(Airspace().HasOutlineNear(FGridPoint(2000, 5000), 100));
  ASSERT_EQ(Airspace().DeleteEntity(small, nullptr), 1);
  EXPECT_FALSE(Airspace().HasOutlineNear(FGridPoint(2000, 5000), 100));
  Airspace().HoldIndexes(FALSE);
  // Guards the comparison above: two vectors holding nothing but false would also be equal.
  EXPECT_GT(std::count(held.begin(), held.end(), true), 0);
}

// While a merge holds its indexes, labels near a point and roots by name answer as a walk of
// every root: across the label cells' borders, at exactly the distance, for a label of a
// child, where the root's bounds do not hold the point, after a replacement and a deletion.
TEST_F(AirspaceCollectionTest, MergeIndexesAnswerAsAWalkOfEveryRoot) {
  // The first three labels go to FIRST and the last three to a child of SECOND. Two lie outside
  // the square of their root: (-0.5, -0.5) for FIRST, and (9999, 100) for SECOND, whose square
  // starts at y = 2000.
  const std::vector<FGridPoint> labels{FGridPoint(999.5, 0),      FGridPoint(1000, 1000), FGridPoint(-0.5, -0.5),
                                       FGridPoint(2500, 9800),    FGridPoint(3000, 3000), FGridPoint(9999, 100)};
  std::vector<FGridPoint> probes;
  for (double x = -1500; x <= 11500; x += 125)
    for (double y = -1500; y <= 11500; y += 125) probes.emplace_back(x, y);
  // The offsets run along x alone, so each one is the distance to its label: 499.9 is just inside
  // the limit, 500 exactly on it and 500.1 just outside.
  for (const FGridPoint& label : labels)
    for (double dx : {-500.0, -499.9, 0.0, 353.5, 500.0, 500.1}) probes.emplace_back(label.GetX() + dx, label.GetY());
  // Captures the probes by reference, so a probe appended later is part of the next run.
  auto answers = [&] {
    std::vector<bool> near;
    for (const FGridPoint& point : probes) near.push_back(Airspace().HasLabelNear(point, 500) != 0);
    return near;
  };
  FAirspaceZone* first = Add("FIRST", airspace_types::kDanger, 0, 0, 10000);
  for (size_t i = 0; i < 3; ++i) first->AddLabel(labels[i]);
  FAirspaceZone* second = Add("SECOND", airspace_types::kDanger, 2000, 2000, 8000);
  // The labels hang on a child drawing, not on the root, so a lookup that read only the roots' own
  // labels would miss them.
  auto* child = new FAirspaceDrawing(second, air_drawing_types::kNotamCoordinates);
  child->AddCircle(FGridPoint(3000, 3000), 7000);
  for (size_t i = 3; i < labels.size(); ++i) child->AddLabel(labels[i]);
  second->AddChild(child);
  Add("TWIN", airspace_types::kCta, 40000, 0, 1000);
  // Added under a name of its own and renamed afterwards. Adding a second TWIN directly would have
  // replaced the first, and the test needs two roots that share a name.
  FAirspaceZone* twin = Add("TWIN2", airspace_types::kCta, 50000, 0, 1000);
  twin->SetName("TWIN");
  // Taken with no indexes held, as the reference for the indexed answers.
  const std::vector<bool> walked = answers();
  ASSERT_GT(std::count(walked.begin(), walked.end(), true), 0);

  Airspace().HoldMergeIndexes(TRUE);
  EXPECT_EQ(answers(), walked);
  FDrawingEntity* firstTwin = Airspace().FindEntityByName("TWIN");
  // A replacement takes the first of the name's place; its labels go with it.
  auto replacement = MakeSquareZone(nullptr, "FIRST", airspace_types::kDanger, "SFC", "65,FL", 20000, 0, 1000);
  replacement->MakeIdentifier();
  replacement->AddLabel(FGridPoint(20500, 500));
  Airspace().AddEntity(replacement.release(), status);
  EXPECT_EQ(status.GetReplaced(), 1);
  // Appended last so that held.back() is the answer for the replacement's own label, checked at
  // the end.
  probes.emplace_back(20500, 500);
  const std::vector<bool> held = answers();
  ASSERT_EQ(Airspace().DeleteEntity(firstTwin, nullptr), 1);
  // TWIN2 was added last, so finding it still at the tail shows that FindEntityByName gave the
  // earlier of the two namesakes.
  EXPECT_EQ(static_cast<const FDrawingEntity*>(FEntityList::EntityAt(Airspace().GetEntities().GetTail())), twin);
  const std::vector<bool> afterDeletion = answers();
  // With the first TWIN deleted, the name must lead to the renamed zone. The add replaces that one
  // and the count goes from 1 to 2; an index that had lost the name would have led to an
  // insertion.
  auto again = MakeSquareZone(nullptr, "TWIN", airspace_types::kCta, "SFC", "65,FL", 60000, 0, 1000);
  again->MakeIdentifier();
  FAirspaceZone* third = again.release();
  Airspace().AddEntity(third, status);
  EXPECT_EQ(status.GetReplaced(), 2) << "the second TWIN is the first of its name now";
  Airspace().HoldMergeIndexes(FALSE);
  // The held answers may be compared this late because the changes since then touched only the
  // TWIN zones, to which the test gave no labels. For the same reason the deletion leaves the
  // answers as they were.
  EXPECT_EQ(held, answers());
  EXPECT_EQ(afterDeletion, held);
  EXPECT_TRUE(held.back());
  EXPECT_EQ(Airspace().FindEntityByName("TWIN"), third);
}

// Under a merge's indexes a replacement makes the controlled zones again when it brings or takes
// one away, as without them.
TEST_F(AirspaceCollectionTest, MergeIndexesKeepTheControlledZonesTrue) {
  Airspace().HoldMergeIndexes(TRUE);
  Add("DANGER", airspace_types::kDanger);
  Add("DANGER", airspace_types::kDanger);
  Add("LONDON CTA", airspace_types::kCta);
  EXPECT_EQ(Airspace().GetControlledZones().GetCount(), 1);
  Add("LONDON CTA", airspace_types::kDanger);
  EXPECT_TRUE(Airspace().GetControlledZones().IsEmpty());
  Add("DANGER", airspace_types::kCta);
  EXPECT_EQ(Airspace().GetControlledZones().GetCount(), 1);
  Airspace().HoldMergeIndexes(FALSE);
  EXPECT_EQ(status.GetReplaced(), 3);
}

// Zones stacked on one outline (of several types) and a ring of a hundred arcs, 20 km round:
// held or not, a parachute zone holds what it holds whatever is stacked with it, and an
// outline passes near a point exactly where the ring's rim or a square's side does.
TEST_F(AirspaceCollectionTest, HeldLookupsOfStackedZonesAndLongOutlinesAnswerAsTheGeometry) {
  Airspace().HoldIndexes(TRUE);
  for (int z = 0; z < 5; ++z) Add(CString("STACK ") + CString(std::to_string(z)), airspace_types::kDanger);
  // Shares its square with the controlled zone added next, so a lookup that settled for one zone
  // per outline could miss the parachute zone.
  Add("DROP ZONE", airspace_types::kPjz, 30000, 0, 10000);
  Add("UNDER THE DROP ZONE", airspace_types::kCta, 30000, 0, 10000);
  auto ring = MakeZone(nullptr, "RING", airspace_types::kCta, "SFC", "65,FL");
  const FGridPoint centre(0, 60000);
  constexpr double kRadius = 20000;
  constexpr double kPi = 3.14159265358979;
  ring->MoveTo(FGridPoint(centre.GetX() + kRadius, centre.GetY()));
  // Each arc covers 3.6 degrees about the same centre, and the one for k = 100 ends at a full
  // turn, back where MoveTo started. The ring stays above y = 40000, far from the squares.
  for (int k = 1; k <= 100; ++k) {
    const double angle = 2 * kPi * k / 100;
    ring->AddArcTo(FGridPoint(centre.GetX() + kRadius * std::cos(angle), centre.GetY() + kRadius * std::sin(angle)),
                   centre, kRadius, FALSE);
  }
  ring->MakeIdentifier();
  Airspace().AddEntity(ring.release(), status);
  auto answers = [&] {
    std::vector<bool> found;
    // Seventeen bearings with five offsets each probe both sides of the rim. An offset of 497 must
    // be near and 503 must not, and since the expectation sits in the lambda it is checked both
    // held and released.
    for (double bearing = 0.05; bearing < 2 * kPi; bearing += 0.37) {
      for (double off : {-503.0, -497.0, 0.0, 497.0, 503.0}) {
        const double r = kRadius + off;
        const FGridPoint point(centre.GetX() + r * std::cos(bearing), centre.GetY() + r * std::sin(bearing));
        const bool near = Airspace().HasOutlineNear(point, 500) != 0;
        EXPECT_EQ(near, std::fabs(off) < 500) << bearing << " " << off;
        found.push_back(near);
      }
    }
    // At y = 5000 the top and bottom sides are 5000 away, so only the upright sides at x = 0,
    // 10000, 30000 and 40000 can be near.
    for (double x : {2000.0, 9600.0, 10400.0, 29600.0, 31000.0, 35000.0, 41000.0}) {
      const FGridPoint point(x, 5000);
      found.push_back(Airspace().HasOutlineNear(point, 500) != 0);
      found.push_back(Airspace().ZoneOfTypeContains(airspace_types::kPjz, point) != 0);
      found.push_back(Airspace().ZoneOfTypeContains(airspace_types::kDanger, point) != 0);
    }
    return found;
  };
  const std::vector<bool> held = answers();
  // The last 21 answers are seven points of three: outline near, parachute zone, danger area. For
  // x = 9600 they are true, false, true, being 400 from the side at 10000 and inside the stack;
  // for 10400 they are true, false, false, as near but outside it.
  EXPECT_EQ(std::vector<bool>(held.end() - 21, held.end()),
            (std::vector<bool>{false, false, true, true, false, true, true, false, false, true, false, false,
                               false, true, false, false, true, false, false, false, false}));
  Airspace().HoldIndexes(FALSE);
  EXPECT_EQ(held, answers());
}

// The two zones meet at x = 10000, which lets them merge. Deleting west must then clear east's
// merge pointer, or east would go on pointing at a zone that is gone.
TEST_F(AirspaceCollectionTest, DeletingTellsTheViewsFirstAndForgetsTheZone) {
  FAirspaceZone* west = Add("WEST CTA", airspace_types::kCta);
  FAirspaceZone* east = Add("EAST CTA", airspace_types::kCta, 10000);
  ASSERT_EQ(west->MergeIfAdjoining(east, status), 1);
  EXPECT_EQ(Airspace().DeleteEntity(nullptr, nullptr), 0);
  // The test still owns this zone, so the collection has to refuse it and leave it alone. Neither
  // refusal may send the views a hint.
  auto stranger = MakeZone(nullptr, "STRANGER", airspace_types::kCta, "SFC", "65,FL");
  EXPECT_EQ(Airspace().DeleteEntity(stranger.get(), nullptr), 0);
  EXPECT_TRUE(view.hints.empty());

  EXPECT_EQ(Airspace().DeleteEntity(west, nullptr), 1);
  ASSERT_EQ(view.hints.size(), 1u);
  EXPECT_EQ(view.hints[0], std::make_pair(kHintLayerReloaded, uintptr_t{FAirspace::kLayerNameId}));
  EXPECT_TRUE(Airspace().GetChangedBits() & FAirspace::kChangedDelete);
  EXPECT_EQ(east->GetMergedInto(), nullptr);
  EXPECT_EQ(Airspace().GetControlledZones().GetCount(), 1);

  FAirspaceZone* child = AdoptZone(*east, "EAST CTA 2", 0, "", "");
  EXPECT_EQ(Airspace().DeleteZoneOf(child, nullptr), 1);  // the child is the first zone up its chain
  EXPECT_EQ(east->GetChildList().GetCount(), 0);
  EXPECT_EQ(Airspace().DeleteZoneOf(east, nullptr), 1);
  EXPECT_EQ(Airspace().CountEntities(), 0);
  EXPECT_TRUE(Airspace().GetControlledZones().IsEmpty());
  EXPECT_TRUE(Airspace().GetHierarchy().IsEmpty());
  EXPECT_EQ(Airspace().GetMaxKeyWords(9384), 0);
}

// Three kinds of pointer lead to the deleted zone: a reference in another entity's child drawing,
// an aerodrome entry and an identifier entry. The waypoint entry names the surviving NOTAM and
// must stay, so the maps are pruned by entity and not emptied.
TEST_F(AirspaceCollectionTest, NothingKeepsPointingAtADeletedEntity) {
  FAirspaceZone* gone = Add("EGD123 DANGER AREA", airspace_types::kDanger);
  FAirspaceZone* notam = Add("A1234/26", airspace_types::kNotam, 50000);
  auto* reference = new FAirspaceDrawing(notam, air_drawing_types::kNotamReference);
  notam->AddChild(reference);
  reference->AddReference(gone);
  Airspace().GetAerodromeMap().Set("lydd", gone);
  Airspace().GetIdentifierMap().Set("EGD123", gone);
  Airspace().GetWaypointMap().Set("LYD", notam);
  ASSERT_EQ(Airspace().DeleteEntity(gone, nullptr), 1);
  EXPECT_TRUE(reference->GetReferences().IsEmpty());
  EXPECT_EQ(reference->GetCommandList(), nullptr);
  EXPECT_EQ(Airspace().FindAerodrome("lydd"), nullptr);
  EXPECT_EQ(Airspace().GetIdentifierMap().Find("EGD123"), nullptr);
  EXPECT_EQ(Airspace().GetWaypointMap().Find("LYD"), notam);
}

TEST_F(AirspaceCollectionTest, TheRebuildHidesTypesAndIndexesTitlesAndCodes) {
  // The doubled spaces and capitals are deliberate: the lookup below finds the zone by its title
  // in small letters with single spaces, even though the rebuild has hidden it.
  FAirspaceZone* tcas = Add("Lakenheath  TCAS  Zone", airspace_types::kTcas);
  FAirspaceZone* atz = Add("SHOREHAM ATZ", 33);
  FStringList notes;
  // The note supplies the code by which FindLocation finds the zone; its title has no EGKA in it.
  notes.AddTail("EGKA Shoreham");
  atz->SetNotes(notes);
  Add("BIGGIN HILL CTA", airspace_types::kCta);
  Airspace().Rebuild();
  EXPECT_FALSE(tcas->GetFlags() & FDrawingEntity::kFlagBuilt);
  EXPECT_TRUE(tcas->IsHidden());
  EXPECT_TRUE(atz->GetFlags() & FDrawingEntity::kFlagBuilt);
  EXPECT_EQ(Airspace().FindTemporary("lakenheath tcas zone"), tcas);
  EXPECT_EQ(Airspace().GetMaxKeyWords(306), 3);
  EXPECT_EQ(Airspace().GetMaxKeyWords(9384), 2);  // "biggin hill"
  EXPECT_EQ(Airspace().GetTrafficKeyMap().Find("biggin hill"), 3u);
  EXPECT_EQ(Airspace().GetMaxKeyWords(1), 0);
  EXPECT_EQ(Airspace().FindLocation("EGKA"), atz);
  EXPECT_EQ(Airspace().FindLocation(""), nullptr);
  EXPECT_EQ(Airspace().GetAerodromeToken("anything"), 1u);
  FPointerList locations;
  Airspace().ListLocationsByName(locations, TRUE);
  EXPECT_EQ(Names(locations), (std::vector<CString>{"SHOREHAM ATZ"}));
}

// A word in front of the shared name moves behind it and the closing CTA goes, so NORTHX PEMBREY
// CTA gives PEMBREY NORTHX. The rebuild then files that zone under a NORTHX subgroup of PEMBREY.
// The brackets of (WESTY) stay in the group name but are not needed to find the subgroup, and the
// danger area makes no group.
TEST_F(AirspaceCollectionTest, GroupNamesThatExtendAnotherBecomeItsSubgroups) {
  FAirspaceZone* plain = Add("PEMBREY CTA", airspace_types::kCta);
  FAirspaceZone* north = Add("NORTHX PEMBREY CTA", airspace_types::kCta, 20000);
  FAirspaceZone* west = Add("(WESTY) PEMBREY CTA", airspace_types::kCta, 40000);
  Add("OTHER DANGER", airspace_types::kDanger, 60000);
  ASSERT_EQ(north->GetGroupName(FALSE), "PEMBREY NORTHX");
  ASSERT_EQ(west->GetGroupName(FALSE), "PEMBREY (WESTY)");
  Airspace().Rebuild();
  const FEntityOblist& hierarchy = Airspace().GetHierarchy();
  ASSERT_EQ(hierarchy.GetCount(), 1);
  auto* group = static_cast<FAirspaceGroup*>(FEntityList::EntityAt(hierarchy.GetHeadOrNull()));
  EXPECT_EQ(group->GetName(), "PEMBREY");
  EXPECT_EQ(group->GetEntityKind(), airspace_kinds::kGroup);
  EXPECT_EQ(Names(group->GetReferences()), (std::vector<CString>{plain->GetName()}));
  ASSERT_EQ(group->GetChildList().GetCount(), 2);
  FAirspaceGroup* x = group->FindGroup("NORTHX");
  FAirspaceGroup* y = group->FindGroup("WESTY");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(Names(x->GetReferences()), (std::vector<CString>{north->GetName()}));
  EXPECT_EQ(Names(y->GetReferences()), (std::vector<CString>{west->GetName()}));
}

TEST_F(AirspaceCollectionTest, LookupsByLabelTitleWordsTypeAndArea) {
  Add("LONDON CTA", airspace_types::kCta);
  Add("EGD123 DANGER AREA", airspace_types::kDanger, 50000);
  Add("EGD124 DANGER AREA", airspace_types::kDanger, 100000);
  EXPECT_EQ(Airspace().FindEntityByLabel("cta")->GetName(), "LONDON CTA");
  EXPECT_EQ(Airspace().FindEntityByLabel("egd124")->GetName(), "EGD124 DANGER AREA");
  EXPECT_EQ(Airspace().FindEntityByKindAndName(airspace_types::kDanger, "d124")->GetName(), "EGD124 DANGER AREA");
  // The same text finds a danger area above, so the type alone rules it out here.
  EXPECT_EQ(Airspace().FindEntityByKindAndName(airspace_types::kCta, "d124"), nullptr);
  EXPECT_EQ(Airspace().FindEntityByNameWord("london")->GetName(), "LONDON CTA");
  // The word lookup passes over CTA, although the label lookup above finds the zone by it.
  EXPECT_EQ(Airspace().FindEntityByNameWord("CTA"), nullptr);
  EXPECT_EQ(Airspace().ListLastTitleWords(airspace_types::kDanger).GetLines(), "AREA");
  FPointerList found;
  EXPECT_EQ(Airspace().CollectEntitiesByName(found, FAirTrafficTypes(), "lon"), 1);
  FPointerList dangers;
  Airspace().CollectEntitiesOfType(dangers, airspace_types::kDanger, TRUE, FGridRect());
  EXPECT_EQ(dangers.GetCount(), 2);
  // The same list is passed again and ends with one name, so the call replaces earlier contents
  // instead of adding to them. The default rectangle above set no limit; this one spans x 40000 to
  // 60000 and leaves out EGD124 at 100000.
  Airspace().CollectEntitiesOfType(dangers, airspace_types::kDanger, TRUE,
                                   FGridRect(FGridPoint(40000, 20000), FGridPoint(60000, 0)));
  EXPECT_EQ(Names(dangers), (std::vector<CString>{"EGD123 DANGER AREA"}));
}

TEST_F(AirspaceCollectionTest, RequestsReachTheControlledZonesAndPaths) {
  Add("LOW CTA", airspace_types::kCta);
  Add("EGD123 DANGER AREA", airspace_types::kDanger, 2000, 2000, 1000);
  FPointerList candidates;
  Airspace().CollectTransitCandidates(candidates, FGridRect(FGridPoint(0, 10000), FGridPoint(10000, 0)), 3000);
  EXPECT_EQ(candidates.GetCount(), 2);
  // The point is 100 from the lower side of LOW CTA and gets its outline. The middle of the zone,
  // tried next, is far from any side and gets an empty one.
  const FGridPolyline sides = Airspace().FindOutlineAt(FGridPoint(5000, 100), FAirspaceLevel("SFC", 0));
  EXPECT_EQ(sides.GetCount(), 4);
  EXPECT_EQ(Airspace().FindOutlineAt(FGridPoint(5000, 5000), FAirspaceLevel("SFC", 0)).GetCount(), 0);
  BOOL above = FALSE, below = FALSE;
  EXPECT_EQ(Airspace().CheckCover(above, below, FGridLine(FGridPoint(2000, 2000), FGridPoint(3000, 2000)), nullptr), 0);
}

TEST_F(AirspaceCollectionTest, TheCursorStopsAtAirspaceEntitiesByKind) {
  FAirspaceZone* zone = Add("LONDON CTA", airspace_types::kCta);
  // Put straight into the entity list, between two zones, to give the cursor an item it has to
  // step over.
  Airspace().GetEntities().Add(new FAirspaceGroup("not airspace"));
  FAirspaceZone* danger = Add("EGD123 DANGER AREA", airspace_types::kDanger, 50000);
  FAirspaceCursor cursor(Airspace().GetEntities());
  ASSERT_TRUE(cursor.NextAirspaceEntity());
  EXPECT_EQ(cursor.GetCurrentEntity(), zone);
  ASSERT_TRUE(cursor.NextAirspaceEntity());
  EXPECT_EQ(cursor.GetCurrentEntity(), danger);
  EXPECT_TRUE(cursor.CurrentHasType(airspace_types::kDanger));
  EXPECT_FALSE(cursor.NextAirspaceEntity());
  // NextOfKind resets the cursor when it refuses a kind, which is why the next step finds the
  // first zone again instead of staying at the end.
  EXPECT_FALSE(cursor.NextOfKind(11));
  ASSERT_TRUE(cursor.NextAirspaceEntity());  // back at the head
  EXPECT_EQ(cursor.GetCurrentName(), "LONDON CTA");
  EXPECT_EQ(FindFirstOfKind(Airspace().GetEntities(), airspace_kinds::kPath), nullptr);
  EXPECT_EQ(FindFirstOfKind(Airspace().GetEntities(), airspace_kinds::kZone), zone);
}

TEST_F(AirspaceCollectionTest, NotamsAreListedFoundAndRemoved) {
  FAirspaceZone* shown = Add("A1234/26", airspace_types::kNotam);
  FAirspaceZone* filtered = Add("A1235/26", airspace_types::kNotam, 20000);
  filtered->SetFlags(0);
  Add("LONDON CTA", airspace_types::kCta, 40000);
  FPointerList visible;
  // Starts at -1, a value no count can have, so the check for 1 proves that the call set it.
  int filteredOut = -1;
  Airspace().CollectVisibleNotams(visible, filteredOut);
  EXPECT_EQ(Names(visible), (std::vector<CString>{"A1234/26"}));
  EXPECT_EQ(filteredOut, 1);
  EXPECT_EQ(Airspace().FindNotam("A1235/26"), filtered);
  EXPECT_EQ(Airspace().FindNotam("LONDON CTA"), nullptr);
  EXPECT_TRUE(Airspace().HasVisibleEntityOfType(airspace_types::kNotam));
  EXPECT_TRUE(Airspace().HasEntityOfKindWithTypeIn(airspace_kinds::kZone, FAirTrafficTypes()));
  EXPECT_FALSE(Airspace().HasEntityOfKindWithTypeIn(airspace_kinds::kPath, FAirTrafficTypes()));

  Airspace().GetNotamStatusTexts().AddTail("A1234/26,seen");
  // The set is keyed by the entity's address, so the entry has to go together with the NOTAM or
  // its key would outlive the zone.
  Airspace().GetShownSet().Insert(reinterpret_cast<DWORD_PTR>(filtered), filtered);
  Airspace().RemoveNotams(TRUE);
  EXPECT_EQ(Airspace().CountEntities(), 1);
  EXPECT_TRUE(Airspace().GetNotamStatusTexts().IsEmpty());
  EXPECT_FALSE(Airspace().GetShownSet().Contains(reinterpret_cast<DWORD_PTR>(filtered)));
  // The order counts too: the notice carrying 8 must reach the view before the one carrying 2.
  EXPECT_EQ(view.hints, (std::vector<std::pair<LPARAM, uintptr_t>>{{kHintNotamNotice, 8},
                                                                   {kHintNotamNotice, 2}}));
  EXPECT_FALSE(Airspace().HasVisibleEntityOfType(airspace_types::kNotam));
  EXPECT_NE(shown, nullptr);
}

// A deletion prepares the levels for the flight its caller hands in, and for none without one.
TEST_F(AirspaceCollectionTest, DeletingPreparesTheLevelsForTheFlightHandedIn) {
  FAirspaceZone* first = Add("FIRST CTA", airspace_types::kCta);
  FAirspaceZone* second = Add("SECOND CTA", airspace_types::kCta, 20000);
  CFlight flight;
  // The first fix is at 180.4, which comes back below as a take-off altitude of 180, while the 200
  // set on the flight comes back as the corrected one.
  flight.AddFix(std::make_unique<FFlightFix>(&flight, FGeoPoint(51, -1), 180.4, FTime::FromSeconds(36000)));
  flight.AddFix(std::make_unique<FFlightFix>(&flight, FGeoPoint(51.01, -1), 500, FTime::FromSeconds(36060)));
  flight.AnalyseImport(0, StatusBarProgress());
  flight.SetTakeOffAltitude(200);
  ASSERT_EQ(Airspace().DeleteEntity(first, &flight), 1);
  EXPECT_EQ(Airspace().GetTakeOffAltitude(), 180);
  EXPECT_EQ(Airspace().GetCorrectedTakeOffAltitude(), 200);
  // Deleting without a flight must reset the corrected altitude, so that the 200 from the previous
  // deletion does not linger.
  ASSERT_EQ(Airspace().DeleteZoneOf(second, nullptr), 1);
  EXPECT_EQ(Airspace().GetCorrectedTakeOffAltitude(), FAirspace::kUnsetAltitude);
}

}  // namespace
