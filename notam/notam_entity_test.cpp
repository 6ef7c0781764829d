// The NOTAM entity: its shape drawings and bounds, hiding and the test mode, the reason and
// summary texts, nominal circles and label placement.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <algorithm>
#include <string>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "shapes/command.h"
#include "geo/gridpoint_list.h"
#include "messages/update_hints.h"
#include "notam/notam_entity.h"
#include "notam/notam_test_support.h"

namespace {

// The tests build NOTAM entities, either standing alone or added to the fixture's airspace, change
// them through their setters and compare what they report. Lists walked by POSITION and rectangles
// are first turned into vectors by the helpers, so that one comparison covers both content and
// order. Several tests carry one NOTAM through a chain of states, so a step often depends on the
// reasons, drawings or message counts left by the steps before it.
std::vector<std::string> EntityTexts(const FStringList& list) {
  std::vector<std::string> texts;
  for (POSITION pos = list.GetHeadPosition(); pos;) texts.emplace_back(list.GetNext(pos).GetString());
  return texts;
}

// Keeps the bare addresses, so a comparison with the result asks for the very same objects in the
// same order, not for equal ones.
std::vector<const void*> Elements(const FPointerList& list) {
  std::vector<const void*> elements;
  for (POSITION pos = list.GetHeadPosition(); pos;) elements.push_back(list.GetNext(pos));
  return elements;
}

// The labels of a drawing, in command order.
std::vector<FGridPoint> Labels(const FDrawingEntity& drawing) {
  std::vector<FGridPoint> labels;
  const FCommandList& commands = drawing.GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(commands.GetNext(pos));
    // Only these commands are asked for a label; the others, such as the lines of a boundary, are
    // passed over. An empty result therefore means no labels, not an empty drawing.
    if (command->GetType() == 301) labels.push_back(command->GetLabel().GetPosition());
  }
  return labels;
}

// West, south, east, north.
std::vector<double> Corners(const FGridRect& rect) {
  // Taking the smaller and larger of each pair makes the result independent of whether the
  // rectangle holds its top as the larger or the smaller y. A square from (1000, 1000) with sides
  // of 2000 gives 1000, 1000, 3000, 3000 either way.
  return {std::min(rect.Left(), rect.Right()), std::min(rect.Top(), rect.Bottom()), std::max(rect.Left(), rect.Right()),
          std::max(rect.Top(), rect.Bottom())};
}

using V = std::vector<std::string>;
using NotamEntityTest = NotamAirspaceTest;

TEST_F(NotamEntityTest, StartsAsAShownNotamZone) {
  FNotamEntity notam;
  EXPECT_EQ(notam.GetTitle(), "NOTAM");
  EXPECT_TRUE(notam.HasType(airspace_types::kNotam));
  EXPECT_EQ(notam.GetEntityKind(), airspace_kinds::kZone);
  EXPECT_FALSE(notam.IsHidden());
  EXPECT_FALSE(notam.HasQLine());
  // Without a Q line the level and the radius hold marker values instead of 0, which would be a
  // real level or radius.
  EXPECT_EQ(notam.GetQLowerLevel(), FNotamEntity::kNoLevel);
  EXPECT_EQ(notam.GetQRadius(), -1);
  EXPECT_TRUE(notam.GetQCentre().IsUndefined());
  EXPECT_FALSE(notam.GetValidFromDate().IsDefined());
  EXPECT_EQ(FNotamList().GetItem().GetName(), "NOTAMs");
}

TEST_F(NotamEntityTest, CoordinatesOrReferencesGiveTheShapeUnlessTheCircleIsChosen) {
  FNotamEntity* notam = AddNotam("A0001/26");
  FAirspaceDrawing* circle = notam->AddDrawing(air_drawing_types::kNotamCircle);
  circle->AddCircle(FGridPoint(0, 0), 5000);
  FAirspaceDrawing* coordinates = notam->AddDrawing(air_drawing_types::kNotamCoordinates);
  ::AddSquare(*coordinates, 1000, 1000, 2000);
  // The label is there to be left out: the boundary made below must take the lines of this drawing
  // and nothing else.
  coordinates->AddLabel(FGridPoint(2000, 2000));

  FPointerList collected;
  notam->CollectShapeDrawings(collected);
  // The NOTAM itself comes first, then the drawing chosen for its shape; the circle added before
  // the coordinates is left out.
  EXPECT_EQ(Elements(collected), (std::vector<const void*>{notam, coordinates}));
  EXPECT_EQ(Corners(notam->GetChildBounds()), (std::vector<double>{1000, 1000, 3000, 3000}));
  FEntityOblist boundaries;
  notam->MakeBoundaryDrawing(boundaries);
  ASSERT_EQ(boundaries.GetCount(), 1);
  const FDrawingEntity* boundary = FEntityList::EntityAt(boundaries.GetHead());
  EXPECT_EQ(boundary->GetCommandCount(), 4);  // the lines, not the label
  EXPECT_TRUE(Labels(*boundary).empty());

  // The flag is added to those already set, so that the choice of the circle is the only thing
  // that changes.
  notam->SetFlags(notam->GetFlags() | FNotamEntity::kFlagUseQCircle);
  // Emptied first, so the next comparison sees only what the second call collects.
  collected.RemoveAll();
  notam->CollectShapeDrawings(collected);
  EXPECT_EQ(Elements(collected), (std::vector<const void*>{notam, circle}));
  // The square from 1000 to 3000 lies inside this circle, so the bounds would be the same with
  // both drawings counted. The list compared just above is what proves that the square is out.
  EXPECT_EQ(Corners(notam->GetChildBounds()), (std::vector<double>{-5000, -5000, 5000, 5000}));

  // References alone make the shape, with the referenced zone's bounds.
  FAirspaceZone* zone = AddZone("LYDD ATZ", airspace_types::kAtz, 10000, 10000, 4000);
  FNotamEntity* referring = AddNotam("A0002/26");
  // The circle gives the reference something to win against: had it been counted, the bounds would
  // reach to -5000.
  referring->AddDrawing(air_drawing_types::kNotamCircle)->AddCircle(FGridPoint(0, 0), 5000);
  FAirspaceDrawing* reference = referring->AddDrawing(air_drawing_types::kNotamReference);
  reference->AddReference(zone);
  collected.RemoveAll();
  referring->CollectShapeDrawings(collected);
  EXPECT_EQ(Elements(collected), (std::vector<const void*>{referring, reference}));
  EXPECT_EQ(Corners(referring->GetChildBounds()), Corners(zone->GetBounds()));

  // With no drawings there is nothing to measure, and the bounds are undefined instead of an empty
  // rectangle at the origin.
  FNotamEntity bare;
  EXPECT_TRUE(bare.GetChildBounds().IsUndefined());
}

TEST_F(NotamEntityTest, HiddenUnlessShownProtectedOrInTestMode) {
  FNotamEntity* notam = AddNotam("A0003/26");
  // Hide answers TRUE only when it turns a shown NOTAM into a hidden one. A repeated reason and a
  // second, different one both answer FALSE, and the filter relies on this to count a NOTAM once.
  EXPECT_TRUE(notam->Hide(7));
  EXPECT_FALSE(notam->Hide(7));
  EXPECT_FALSE(notam->Hide(9));
  EXPECT_EQ(notam->GetHideReasons().GetCount(), 2);  // a reason added twice is listed once
  EXPECT_TRUE(notam->IsHidden());

  // Protection overrides the hiding without removing the reasons: once it is taken off, the NOTAM
  // is hidden again, as the test mode check below needs.
  notam->SetProtected(TRUE);
  EXPECT_FALSE(notam->IsHidden());
  notam->SetProtected(FALSE);

  Airspace().ToggleNotamTestMode(FAirspace::kNotamTestMode);
  EXPECT_FALSE(notam->IsHidden());
  // The same call switches the mode off again, after which the NOTAM is hidden as before and no
  // flag is left.
  Airspace().ToggleNotamTestMode(FAirspace::kNotamTestMode);
  EXPECT_TRUE(notam->IsHidden());
  EXPECT_EQ(Airspace().GetNotamFlags(), 0u);
  // Each of the two switches sends one notice hint to the views, so both turning the mode on and
  // turning it off are announced.
  EXPECT_EQ(view.hints, (std::vector<std::pair<LPARAM, uintptr_t>>{{kHintNotamNotice, 1},
                                                                   {kHintNotamNotice, 1}}));

  notam->Unhide(9);
  // Taking back one reason shows the NOTAM although reason 7 is still listed. The hidden state is
  // thus kept apart from the list and can't be worked out from its count.
  EXPECT_FALSE(notam->IsHidden());
  EXPECT_EQ(notam->GetHideReasons().GetCount(), 1);  // the other reason stays
  notam->Hide(8);
  // Unlike Unhide, Show clears the whole list as well as the hidden state.
  notam->Show();
  EXPECT_FALSE(notam->IsHidden());
  EXPECT_EQ(notam->GetHideReasons().GetCount(), 0);
}

TEST_F(NotamEntityTest, ReasonTextsNameTheQCodes) {
  FNotamEntity notam;
  notam.SetQCategory(10);  // R
  notam.SetQCriteria(15);  // CA
  notam.Hide(3);
  notam.Hide(7);
  notam.Hide(8);
  // Reason 3 has a fixed text, while 7 and 8 add the code and name that belong to the NOTAM's own
  // category and criteria.
  EXPECT_EQ(EntityTexts(notam.GetReasonTexts()), (V{"- outside task area", "- filtered on Q-line category (R - Restrictions)",
                                              "- filtered on Q-line selection criteria (CA - Activated)"}));
}

TEST_F(NotamEntityTest, TextAndSummaryLines) {
  FNotamEntity notam;
  notam.SetTitle("NOTAM A0004/26");
  // The lines cover the cases the summary treats apart: a first Q line, a blank line, a second Q
  // line holding the title, and a last line that is the title in lower case.
  for (const char* line : {"Q) EGTT/QRDCA/IV/BO/W/000/030/5130N00045W005", "B) 2601010800", "C) 2601011700",
                           "E) DANGER AREA D123 ACTIVE.", "  ", "LOWER: SFC", "UPPER: 3000FT AMSL",
                           "SCHEDULE: 0800-1700", "Q) SECOND Q LINE NOTAM A0004/26", "notam a0004/26"})
    notam.GetLines().AddTail(line);
  notam.GetReferenceLines().AddTail("SEE A0001/26");

  const FStringList text = notam.GetTextLines();
  EXPECT_EQ(text.GetCount(), 10);  // the last line (the title) goes, the reference line comes
  EXPECT_EQ(text.GetTail(), "SEE A0001/26");
  // The first Q line and the blank line are dropped, and B) and C) share a line. The second Q line
  // joins the E) text although it stands after SCHEDULE, so lines are gathered by kind and not by
  // position. Cutting the title out of it leaves the space at its end.
  EXPECT_EQ(EntityTexts(notam.GetSummaryLines()),
            (V{"B) 2601010800   C) 2601011700", "E) DANGER AREA D123 ACTIVE. Q) SECOND Q LINE ",
               "LOWER: SFC UPPER: 3000FT AMSL SCHEDULE: 0800-1700"}));
}

TEST_F(NotamEntityTest, NominalCircleAndItsLabels) {
  FNotamEntity* notam = AddNotam("A0005/26");
  notam->SetTitle("NOTAM A0005/26");
  // A radius of -1 means none is given. With no Q radius either, the nominal one is used, and the
  // status is told so.
  ASSERT_EQ(notam->GenerateCircle(status, FGridPoint(50000, 50000), -1, nullptr), 1);
  const FDrawingEntity* first = FEntityList::EntityAt(notam->GetChildList().GetTail());
  ASSERT_NE(first, nullptr);
  // The radius is on the ground: on the Mercator chart a ground metre at the centre is
  // 1 / cos(latitude) grid metres.
  const double latitude = 2 * std::atan(std::exp(50000 / 6371000.0)) - std::numbers::pi / 2;
  // At y = 50000 the latitude is about 0.45 degrees and the factor about 1.00003. That is far
  // above the tolerance of 1e-6 below, so a circle drawn without the correction would fail.
  const double r = FNotamEntity::kNominalRadius / std::cos(latitude);
  const std::vector<double> corners = Corners(first->GetBounds());
  const std::vector<double> expected{50000 - r, 50000 - r, 50000 + r, 50000 + r};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(corners[i], expected[i], 1e-6) << i;
  EXPECT_EQ(status.GetInformation(), 1);
  EXPECT_NE(status.GetReportLines().FindIdByName("Information - nominal circle added for 'NOTAM A0005/26'", TRUE), 0);
  EXPECT_EQ(Labels(*first), (std::vector<FGridPoint>{FGridPoint(50000, 50000)}));

  // The Q radius serves when none is given, without a message; the label moves off the first.
  notam->SetQRadius(9000);
  ASSERT_EQ(notam->GenerateCircle(status, FGridPoint(50000, 50000), -1, nullptr), 1);
  const FDrawingEntity* second = FEntityList::EntityAt(notam->GetChildList().GetTail());
  // Twice the Q radius of 9000, corrected for the latitude: about 18000.55 grid metres.
  EXPECT_NEAR(second->GetBounds().Width(), 18000 / std::cos(latitude), 1e-6);
  EXPECT_EQ(status.GetInformation(), 1);
  // The first circle's label already stands at the centre, so this one moves one step of 750 m
  // east and 750 m south.
  EXPECT_EQ(Labels(*second), (std::vector<FGridPoint>{FGridPoint(50750, 49250)}));

  FGridpointList points;
  points.AddPoint(FGridPoint(0, 0));
  points.AddPoint(FGridPoint(90000, 0));
  // With a list of points the labels go to those points, and none is put at the centre (45000, 0).
  ASSERT_EQ(notam->GenerateCircle(status, FGridPoint(45000, 0), 45000, &points), 1);
  const FDrawingEntity* third = FEntityList::EntityAt(notam->GetChildList().GetTail());
  EXPECT_EQ(Labels(*third), (std::vector<FGridPoint>{FGridPoint(0, 0), FGridPoint(90000, 0)}));
}

TEST_F(NotamEntityTest, LabelsStepFurtherOnLargeDrawingsAndStopAtTheReach) {
  // Labels every 750 m to the south-east from the point, farther than any step can pass.
  FAirspaceZone* crowd = AddZone("CROWD", airspace_types::kDanger, 0, -40000, 40000);
  // The row ends at 39 * 750 = 29250, well beyond both reaches tested below, so the search stops
  // because of its reach and not because it found a free place.
  for (int i = 0; i < 40; ++i) crowd->AddLabel(FGridPoint(i * 750.0, -i * 750.0));
  FNotamEntity* notam = AddNotam("A0006/26");

  FAirspaceDrawing* small = notam->AddDrawing(air_drawing_types::kNotamCoordinates);
  small->AddCircle(FGridPoint(0, 0), 1000);
  notam->MakeLabel(small, FGridPoint(0, 0));
  // Steps of 750 m east and south until the label stands 4500 m or more from the point.
  EXPECT_EQ(Labels(*small), (std::vector<FGridPoint>{FGridPoint(3750, -3750)}));

  FAirspaceDrawing* wide = notam->AddDrawing(air_drawing_types::kNotamCoordinates);
  wide->AddCircle(FGridPoint(0, 0), 40000);  // 80 km across: steps of 2250 m, reach 13500 m
  notam->MakeLabel(wide, FGridPoint(0, 0));
  // Steps of 2250 also land on the crowd's labels, being three of its intervals. Four steps are
  // about 12728 m away and the fifth about 15910 m, past the reach of 13500.
  EXPECT_EQ(Labels(*wide), (std::vector<FGridPoint>{FGridPoint(11250, -11250)}));

  // An undefined point gets no label, so the drawing keeps the single one made above.
  notam->MakeLabel(wide, FGridPoint());
  EXPECT_EQ(Labels(*wide).size(), 1u);
  // Clears message boxes raised so far, so that the one counted below can only come from the call
  // without a drawing.
  TakeBoxes();
  notam->MakeLabel(nullptr, FGridPoint(0, 0));
  const std::vector<std::string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("NtmNtty:MkeLbl2:E001"), std::string::npos);
}

}  // namespace
