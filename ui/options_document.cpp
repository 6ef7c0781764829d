#include "storage/options_document.h"

#include "messages/active_document.h"

FOptionsDocument* GetOptionsDocument() {
  return ActiveDocumentAs<FOptionsDocument>();
}
