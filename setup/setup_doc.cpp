/*
 * Empties the backdrop mode list before adding and selecting its single entry.
 */
#include "setup/setup_doc.h"

#include "map/backdrop_mode.h"

FSetupDoc::FSetupDoc() {
  FItemList& modes = GetBackdropModes();
  modes.RemoveAll();
  modes.AddTail(new FBackdropMode(kBackdropTopo, "topo"));
  modes.SelectId(kBackdropTopo);
}
