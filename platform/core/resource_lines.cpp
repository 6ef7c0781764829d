/*
 * Finds a block in the embedded text resources and splits its lines into fields. ResourceBlock
 * scans the matching files in table order, taking lines off with TakeLine and passing the block's
 * own lines to Fields.
 */
#include "platform/core/resource_lines.h"

#include "platform/core/embedded_resources.h"
#include "platform/core/string_table.h"

namespace platform {

namespace {

// Splits before unescaping, so an escaped tab stays inside its field. An empty line still gives
// one empty field, and escape problems are dropped.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  while (true) {
    std::size_t tab = line.find('\t');
    std::string problem;
    fields.push_back(UnescapeResourceText(line.substr(0, tab), &problem));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return fields;
}

}  // namespace

std::vector<ResourceLine> ResourceBlock(std::string_view folder, std::string_view kind, UINT id) {
  const std::string header = std::string(kind) + "\t" + std::to_string(id);
  for (const EmbeddedResource* r = EmbeddedResources(); r->name; ++r) {
    std::string_view name(r->name);
    if (!name.starts_with(folder) || !name.ends_with(".txt")) continue;
    std::string_view data(reinterpret_cast<const char*>(r->data), r->size);
    bool inside = false;
    std::vector<ResourceLine> lines;
    while (!data.empty()) {
      std::string_view line = TakeLine(data);
      if (!inside) {
        // The whole line must equal the header, so id 12 does not match a block numbered 128.
        inside = line == header;
        continue;
      }
      if (line.empty()) break;
      if (line.front() == '#') continue;
      lines.push_back(ResourceLine{Fields(line)});
    }
    // A block with no lines also ends the search; later files are not consulted.
    if (inside) return lines;
  }
  return {};
}

std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace platform
