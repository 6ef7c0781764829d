/*
 * Copies a base set first, then softens and captures that copy.
 */
#include "graphics/soft_image.h"

FSoftImage::FSoftImage(LONG identifier, const CString& name, const FSilhouetteSet* base) {
  SetId(identifier);
  SetName(name);
  CopyFrom(base);
  SoftenMembers();
  ReportBuild(nullptr);
}
