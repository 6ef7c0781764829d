#include "import/header_labels.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "messages/labelled_text.h"
#include "messages/str_build.h"

namespace {

// Labels come from files too: the cache stops growing at this many.
constexpr size_t kMostLabels = 512;

// Looked up by the label's own text, without a copy of it for each header line.
struct LabelHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

void AppendImportLabelled(CString& text, const CString& label, const CString& value) {
  // Each thread its own: an import asks for a label once a header line, with no lock to take.
  thread_local std::unordered_map<std::string, CString, LabelHash, std::equal_to<>> labels;
  if (const auto found = labels.find(label.view()); found != labels.end()) {
    text += found->second;
    text += value;
    return;
  }
  // The padded label alone: StrLabelled puts the value after it as it stands.
  const CString padded = StrLabelled(label, CString(), true);
  if (labels.size() < kMostLabels) labels.emplace(label.str(), padded);
  text += padded;
  text += value;
}

void AppendImportLabelledFromId(CString& text, UINT labelId, const CString& value) {
  AppendImportLabelled(text, StrLoad(labelId), value);
}

CString ImportLabelled(const CString& label, const CString& value) {
  CString line;
  AppendImportLabelled(line, label, value);
  return line;
}

CString ImportLabelledFromId(UINT labelId, const CString& value) { return ImportLabelled(StrLoad(labelId), value); }
