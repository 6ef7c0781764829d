#pragma once
// The main window and its children redrawn at once, as a layer asks when what its windows show
// changed. While a batch is held (the views hearing of one change) the redraws wait for the end
// of the outermost batch, where one serves them all: each paints every tool bar button and box
// again, and a second straight after the first shows nothing new.

class FMainWindowRedrawBatch {
 public:
  FMainWindowRedrawBatch();
  ~FMainWindowRedrawBatch();
  FMainWindowRedrawBatch(const FMainWindowRedrawBatch&) = delete;
  FMainWindowRedrawBatch& operator=(const FMainWindowRedrawBatch&) = delete;
};

// At once outside a batch; at the end of the outermost batch inside one.
void RedrawMainWindow();
