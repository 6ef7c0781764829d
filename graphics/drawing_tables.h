#pragma once
// FDrawingTables: the fixed tables the drawing code reads of the map document (the command
// names, the map scale steps, the label heights and fonts). The map document serves them; the
// drawing context, the commands and the labels find them as the application's active document.
#include "platform/core/types.h"

class FIntegerList;
class FItemList;
class FItemSet;
class FScaleList;

class FDrawingTables {
 public:
  virtual ~FDrawingTables() = default;
  virtual const FItemList& GetCommandNames() const = 0;
  virtual const FScaleList& GetMapScales() const = 0;
  virtual const FIntegerList& GetLabelHeights() const = 0;
  virtual const FItemSet& GetLabelFonts() const = 0;

 protected:
  // Commands then read their keywords from the active document's tables
  // (shapes/command_keywords.h): only a document serving them can answer.
  FDrawingTables();
};

// The active document's tables; null when it serves none.
const FDrawingTables* ActiveDrawingTables();
