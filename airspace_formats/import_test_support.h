#pragma once
// For the import tests of the airspace formats: finding drawing commands and writing angles.
#include <iterator>
#include <random>
#include <string>

#include "shapes/command.h"
#include "shapes/drawing_entity.h"

namespace airspace_formats_testing {

inline constexpr double kNauticalMile = 1852.0;

// The first command of the type; null when there is none.
inline const FCommand* FindCommand(const FDrawingEntity& entity, LONG type) {
  const FCommandList& commands = entity.GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(commands.GetNext(pos));
    if (command->GetType() == type) return command;
  }
  return nullptr;
}

inline double Degrees(int d, double m, double s) { return d + m / 60 + s / 3600; }

// A text of 1 to 30 lines drawn from the list, for the malformed-input runs.
template <size_t N>
std::string RandomLines(std::mt19937& random, const char* const (&lines)[N]) {
  std::string text;
  const int count = 1 + static_cast<int>(random() % 30);
  for (int i = 0; i < count; ++i) text += std::string(lines[random() % N]) + "\n";
  return text;
}

}  // namespace airspace_formats_testing
