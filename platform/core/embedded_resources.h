#pragma once
#include <cstddef>

namespace platform {

// A resource file compiled into the program (string table, dialog templates, menus).
struct EmbeddedResource {
  const char* name;  // path below resources/, for example "strings/02_messages.txt"
  const unsigned char* data;
  std::size_t size;
};

// The compiled-in resources, ended by an entry whose name is null.
const EmbeddedResource* EmbeddedResources();

}  // namespace platform
