#pragma once
// For the tests of symbols composed from silhouette sets: a set of any sides whose members are
// squares with a transparent border ring and an interior of one opacity per side, registered
// in a document that the application takes as its current one.
#include <initializer_list>
#include <memory>
#include <vector>

#include "graphics/document.h"
#include "foundation/integer_list.h"
#include "graphics/silhouette_set.h"
#include "graphics/application.h"

namespace graphics_testing {

class SquareSet : public FSilhouetteSet {
 public:
  // Interior opacity 5 × side when graded, else 255.
  SquareSet(LONG id, std::initializer_list<int> sides, bool graded) {
    SetId(id);
    SetName("square shape");
    FIntegerList sizes;
    LONG width = 0;
    for (int side : sides) {
      sizes.AddValue(side);
      width += side;
    }
    SetSizes(sizes);
    MakeBitmap(width, *sides.begin(), 0, 0);
    LONG left = 0;
    for (int side : sides) {
      const BYTE opacity = graded ? static_cast<BYTE>(5 * side) : 255;
      for (int y = 1; y < side - 1; ++y) {
        for (int x = 1; x < side - 1; ++x) SetOpacity(left + x, y, opacity);
      }
      left += side;
    }
  }
};

// A document that keeps symbol shapes, as the map document does: the first one added with an
// identifier is the one found.
class ShapesDocument : public FDocument {
 public:
  // Owned from then on; ignored for null.
  void AddSymbolShape(FSilhouetteSet* shape) {
    if (shape) shapes_.emplace_back(shape);
  }
  FSilhouetteSet* GetSymbolShape(LONG id) const override {
    for (const auto& shape : shapes_)
      if (shape->GetId() == id) return shape.get();
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<FSilhouetteSet>> shapes_;
};

// The application's current document for the test's life.
struct SymbolDocument {
  explicit SymbolDocument(FApplication& app) : app_(app) { app_.SetDefaultDocument(&document); }
  ~SymbolDocument() { app_.SetDefaultDocument(nullptr); }
  ShapesDocument document;

 private:
  FApplication& app_;
};

}  // namespace graphics_testing
