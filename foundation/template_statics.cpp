/*
 * Hands the request to the run's tables and gives 0 without them.
 */
#include "foundation/template_statics.h"

#include "messages/run_tables.h"

int ExtractTemplateStatics(int templateId, FItemList* extract) {
  const FRunTables* tables = GetRunTables();
  return tables ? tables->ReadTemplateStatics(templateId, extract) : 0;
}
