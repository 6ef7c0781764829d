#include "import/header_labels.h"

#include <cstdint>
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

const CString& ImportPaddedLabel(std::string_view label) {
  // Each thread its own: an import asks for a label once a header line, with no lock to take.
  thread_local std::unordered_map<std::string, CString, LabelHash, std::equal_to<>> labels;
  thread_local CString uncached;
  if (const auto found = labels.find(label); found != labels.end()) return found->second;
  // The padded label alone: StrLabelled puts the value after it as it stands.
  CString padded = StrLabelled(CString(label), CString(), true);
  if (labels.size() < kMostLabels) return labels.emplace(std::string(label), std::move(padded)).first->second;
  uncached = std::move(padded);
  return uncached;
}

const CString& ImportPaddedLabelFromIds(UINT first, UINT second) {
  // A single id is kept under itself, a pair under both.
  thread_local std::unordered_map<std::uint64_t, CString> labels;
  const std::uint64_t key = (std::uint64_t{first} << 32) | second;
  if (const auto found = labels.find(key); found != labels.end()) return found->second;
  CString label = StrLoad(first);
  StrAppendWordFromId(label, second);
  return labels.emplace(key, ImportPaddedLabel(label.view())).first->second;
}

const CString& ImportPaddedLabelFromId(UINT labelId) { return ImportPaddedLabelFromIds(0, labelId); }

void AppendImportLabelled(CString& text, const CString& label, const CString& value) {
  text += ImportPaddedLabel(label.view());
  text += value;
}

void AppendImportLabelledFromId(CString& text, UINT labelId, const CString& value) {
  text += ImportPaddedLabelFromId(labelId);
  text += value;
}

CString ImportLabelled(const CString& label, const CString& value) {
  CString line;
  AppendImportLabelled(line, label, value);
  return line;
}

CString ImportLabelledFromId(UINT labelId, const CString& value) {
  CString line;
  AppendImportLabelledFromId(line, labelId, value);
  return line;
}
