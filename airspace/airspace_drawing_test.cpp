/*
 * Exercises drawing children on real zones: the redirected outline of a reference drawing, copies
 * and automatic names, the removal of small pieces, and a round trip through a layer file.
 * Drawings are created with new and handed to their zone through AddChild. The fixture supplies
 * the chart airspace and the folder for the file.
 */
#include "airspace/airspace_drawing.h"

#include <gtest/gtest.h>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_test_support.h"
#include "airspace/test_airspace.h"
#include "shapes/command_list.h"
#include "geo/grid_rect.h"

namespace {

using AirspaceDrawingTest = ChartAirspaceTest;

TEST_F(AirspaceDrawingTest, AReferenceDrawingShowsTheEntityItRefersTo) {
  auto zone = MakeSquareZone(nullptr, "EGD123 DANGER AREA", airspace_types::kDanger, "SFC", "2000,ALT", 0, 0, 10000);
  zone->SetName("EGD123");
  auto* reference = new FAirspaceDrawing(zone.get(), air_drawing_types::kNotamReference);
  zone->AddChild(reference);
  EXPECT_EQ(reference->GetName(), "NOTAM-REFERENCE");
  EXPECT_EQ(reference->GetCommandList(), nullptr);  // nothing referred to yet
  EXPECT_TRUE(reference->GetBounds().IsUndefined());
  reference->AddReference(zone.get());
  EXPECT_EQ(reference->GetName(), "NOTAM-REFERENCE(EGD123)");
  EXPECT_EQ(reference->GetCommandList(), zone->GetCommandList());
  EXPECT_EQ(reference->GetBounds().Width(), 10000);
  EXPECT_FALSE(reference->IsHidden());
  // Clearing the flags removes kFlagBuilt, which had kept the zone visible, and the drawing must
  // follow without a change of its own.
  zone->SetFlags(0);
  EXPECT_TRUE(reference->IsHidden());  // its owner's answer
}

TEST_F(AirspaceDrawingTest, CopiesAndIdentifiers) {
  auto zone = MakeSquareZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000);
  auto* drawing = new FAirspaceDrawing(zone.get(), CString());
  zone->AddChild(drawing);
  drawing->MakeIdentifier();
  // The drawing is already in the zone's child list, so it counts itself and gets number 1.
  EXPECT_EQ(drawing->GetName(), "DW0001");
  drawing->CopyCommands(*zone->GetCommandList(), nullptr);
  // One command for each side of the square.
  EXPECT_EQ(drawing->GetCommandCount(), 4);
  FEntityList copies;
  drawing->MakeDrawingCopies(copies);
  ASSERT_EQ(copies.GetCount(), 1);
  const auto* copy = static_cast<FAirspaceDrawing*>(FEntityList::EntityAt(copies.GetHeadOrNull()));
  EXPECT_EQ(copy->GetType(), air_drawing_types::kBoundary);
  EXPECT_EQ(copy->GetName(), "TYPE-BOUNDARY");
  EXPECT_EQ(copy->GetCommandCount(), 4);
  // The copy hangs under the drawing it was made from, not under the zone, and the caller's list
  // points to the same object.
  EXPECT_EQ(copy->GetParent(), drawing);
}

TEST_F(AirspaceDrawingTest, SmallPiecesOfTheOutlineAreDropped) {
  auto zone = MakeZone(nullptr, "PIECES", airspace_types::kCta, "SFC", "65,FL");
  auto* drawing = new FAirspaceDrawing(zone.get(), CString("DRAWCLIP"));
  zone->AddChild(drawing);
  drawing->AddLine(FGridLine(FGridPoint(0, 0), FGridPoint(250, 0)));             // with the last: 500 m
  drawing->AddLine(FGridLine(FGridPoint(300, 1000), FGridPoint(300, 2000)));     // 1000 m high
  drawing->AddLine(FGridLine(FGridPoint(1000, 5000), FGridPoint(1400, 5010)));   // exactly 400 m wide
  drawing->AddLine(FGridLine(FGridPoint(2000, 5000), FGridPoint(2100, 5050)));   // small
  drawing->AddLine(FGridLine(FGridPoint(-250, 0), FGridPoint(0, 0)));            // closes on the first
  // The last line ends at (0, 0), where the first begins, so the two are measured together as 500
  // m wide. Only the 100 m by 50 m piece is under 400 m both ways, which leaves four of the five
  // lines.
  drawing->DropSmallPieces();
  EXPECT_EQ(drawing->GetCommandCount(), 4);
  // The removed piece must also leave the bounds, which shows that the geometry was recomputed.
  EXPECT_FALSE(drawing->GetBounds().Contains(FGridPoint(2100, 5050)));

  auto* open = new FAirspaceDrawing(zone.get(), CString("OPEN"));
  zone->AddChild(open);
  open->AddLine(FGridLine(FGridPoint(0, 0), FGridPoint(250, 0)));
  open->AddLine(FGridLine(FGridPoint(300, 1000), FGridPoint(300, 2000)));
  // This line ends 10 m short of the start, beyond the 0.1 m allowed, so nothing is joined. The
  // pieces 250 m and 240 m wide both go, and the 1000 m high line remains.
  open->AddLine(FGridLine(FGridPoint(-250, 0), FGridPoint(-10, 0)));
  open->DropSmallPieces();
  EXPECT_EQ(open->GetCommandCount(), 1);
}

TEST_F(AirspaceDrawingTest, ADrawingChildComesBackWithoutAnAttributeBlock) {
  const std::string path = programFolder.File("drawn.lyr");
  {
    FAirspace writer(path.c_str());
    writer.BuildFormats();
    auto zone = MakeSquareZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000);
    zone->SetName("LONDON CTA");
    auto* drawing = new FAirspaceDrawing(zone.get(), air_drawing_types::kBoundary);
    drawing->CopyCommands(*zone->GetCommandList(), nullptr);
    zone->AddChild(drawing);
    zone->SetContainer(&writer);
    // The unique pointer gives up the zone before the writer's list gets it, or it would delete an
    // entity the list still points to.
    FAirspaceZone* written = zone.release();
    writer.GetEntities().Add(written);
    FLayerFile file(&writer);
    ASSERT_TRUE(file.Create());
    ASSERT_NE(written->Write(&file, file.GetHeaderPosition()), -1);
    // The file is closed, and the writer goes out of scope, before the reader opens the same path.
    file.Close();
  }
  FAirspace reader(path.c_str());
  ASSERT_TRUE(reader.Reload(FALSE, nullptr));
  const FDrawingEntity* zone = FEntityList::EntityAt(reader.GetEntities().GetHeadOrNull());
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->GetName(), "LONDON CTA");
  // The cast proves that the reload built the drawing class itself and not just some entity of
  // that kind.
  const auto* drawing = dynamic_cast<const FAirspaceDrawing*>(zone->FindChildOfKind(airspace_kinds::kDrawing));
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->GetCommandCount(), 4);
  EXPECT_EQ(drawing->GetType(), 0u);  // no attribute block: the type is not stored
}

}  // namespace
