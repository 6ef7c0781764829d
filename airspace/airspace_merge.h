#pragma once
// FAirspaceMerge: the base of the readers that bring a text file into an airspace. It holds
// the file's path, the airspace that receives the entities and the string id of the
// operation's name ("import" or "merge"), and the sink and progress its reading reports to, which
// the window or command that started it chose; each reader overrides Merge.
#include <memory>

#include "foundation/item.h"
#include "foundation/string_list.h"

class FAirspace;
class FImportStatus;
class FReportSink;
class FWorkProgress;

class FAirspaceMerge : public FItem {
 public:
  // operationId: 9011 "import" or 9012 "merge".
  FAirspaceMerge(const CString& path, FAirspace* target, UINT operationId, FReportSink& sink, FWorkProgress& progress)
      : path_(path), target_(target), operationId_(operationId), sink_(sink), progress_(progress) {}
  ~FAirspaceMerge() override = default;

  // Reads the file into the airspace; the base reads nothing and gives 1.
  virtual int Merge(FImportStatus& status) {
    (void)status;
    return 1;
  }

  const CString& GetPath() const { return path_; }
  FAirspace* GetAirspace() const { return target_; }
  UINT GetOperationId() const { return operationId_; }
  FReportSink& Sink() const { return sink_; }
  FWorkProgress& Progress() const { return progress_; }
  // Texts for the airspace's source notes, collected while reading.
  FStringList& GetNotes() { return notes_; }

 private:
  CString path_;
  FAirspace* target_;
  UINT operationId_;
  FReportSink& sink_;
  FWorkProgress& progress_;
  FStringList notes_;
};

// The reader of a file type (23: OpenAir text); null for a type without one.
std::unique_ptr<FAirspaceMerge> CreateAirspaceReader(int fileTypeId, const CString& path, FAirspace* target,
                                                     UINT operationId, FReportSink& sink, FWorkProgress& progress);
