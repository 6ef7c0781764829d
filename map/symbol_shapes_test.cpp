// The map document's symbol shapes: found by identifier, the first of the list winning.
#include <gtest/gtest.h>

#include "graphics/graphics_test_support.h"
#include "graphics/silhouette_set.h"
#include "map/map_document.h"

namespace {

// A second set under an identifier already taken must not displace the first, and the null entry
// added after both must not upset the lookups.
TEST(SymbolShapes, TheMapDocumentFindsTheFirstSetOfAnIdentifier) {
  // Declared before the document, so it is destroyed after it and GDI+ outlives the shapes.
  graphics_testing::GdiPlusApplication started;
  ROroDocument document;
  auto* first = new FSilhouetteSet(kSilhouetteDisc, "disc shape", 7, 3);
  document.AddSymbolShape(first);
  document.AddSymbolShape(new FSilhouetteSet(kSilhouetteDisc, "other disc", 5, 3));
  document.AddSymbolShape(nullptr);
  EXPECT_EQ(document.GetSymbolShape(kSilhouetteDisc), first);
  EXPECT_EQ(document.GetSymbolShape(kSilhouetteRing), nullptr);
  // The base document class answers null even for an identifier that the map document above does
  // find.
  const FDocument plain;
  EXPECT_EQ(plain.GetSymbolShape(kSilhouetteDisc), nullptr);

  document.BuildSymbolShapes();
  for (LONG id : {1, 2, 3, 10, 11, 200, 112, 300, 301}) {
    const FSilhouetteSet* set = document.GetSymbolShape(id);
    ASSERT_NE(set, nullptr) << id;
    EXPECT_NE(set->GetBitmap(), nullptr) << id;
  }
  EXPECT_EQ(document.GetSymbolShape(10)->GetSizes().GetCount(), 32);
  EXPECT_EQ(document.GetSymbolShape(112)->GetSizes().GetCount(), 11);
  // Building the shapes must not have put up any error message.
  EXPECT_TRUE(graphics_testing::ShownSites().empty());
}

}  // namespace
