/*
 * Copies a context's drawing settings into a plain value in one pass and answers word queries on
 * the copied filter.
 */
#include "map/sample_look.h"

#include "foundation/csv_list.h"
#include "graphics/oro_context.h"

FSampleLook FSampleLook::Read(const ROroContext& context) {
  FSampleLook look;
  look.pen = context.GetColour();
  look.second = context.GetSecondColour();
  look.text = context.GetThirdColour();
  look.fill = context.GetFillColour();
  look.width = context.GetWidth(FALSE);
  look.secondWidth = context.GetSecondWidth(FALSE);
  look.style = context.GetStyleFlags();
  look.flags = context.GetFlags();
  look.filter = context.GetLabelFields();
  return look;
}

// The filter is parsed again at each call, so a changed filter counts at once.
BOOL FSampleLook::Shows(const char* word) const { return FCSVList(filter, TRUE).Contains(word, TRUE); }
