#pragma once
// The drawing tests' started application (GDI+ too), whose active document is a map document
// that knows the command keywords. It stands here, with the map document it makes.
#include "drawing/test_commands.h"
#include "foundation/test_block_files.h"
#include "map/map_document.h"
#include "messages/test_log.h"

// A map document with its fixed tables (command names, scales, label heights) but without the
// backdrop vocabulary, text styles, font lists and map shapes: the drawing code reads none of
// those, and making the fonts and shapes is most of a new document's cost. Tests that measure text give
// the label fonts they measure with.
class DrawingDocument : public ROroDocument {
 protected:
  void BuildBackdropVocabulary() override {}
  BOOL BuildTextStyles() override { return TRUE; }
  void ReportFonts() override {}

 public:
  void BuildSymbolShapes() override {}
};

// GDI+ is started, as the program starts it: a text's label image lives in a GDI+ bitmap.
class DrawingApplication : public StartedApplication {
 public:
  DrawingApplication() {
    app.StartGdiPlus();
    document.OnNewDocument();
    app.SetDefaultDocument(&document);
  }
  ~DrawingApplication() {
    app.SetDefaultDocument(nullptr);
    app.ShutdownGdiPlus();
  }
  DrawingDocument document;
};
