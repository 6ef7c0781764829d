#pragma once
// Helpers of the drawing tests: buffers over given bytes, records written alone or built from
// their parts, and a reader that picks the command class by the type code at the position (as
// the entity's block reader will). The started application whose document knows the command
// keywords is a map document's (map/test_drawing_document.h).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shapes/arc_commands.h"
#include "drawing/command_from_record.h"
#include "shapes/draw_command_names.h"
#include "shapes/line_commands.h"
#include "shapes/poly_commands.h"
#include "shapes/shape_commands.h"
#include "drawing/text_command.h"
#include "foundation/block_buffer.h"
#include "foundation/test_block_files.h"

inline std::unique_ptr<FBuffer> BufferOf(const std::vector<BYTE>& bytes) {
  auto buffer = std::make_unique<FBuffer>(static_cast<int>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
  return buffer;
}

inline std::vector<BYTE> BytesOf(const FBuffer& buffer) {
  return std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

// The record written alone.
inline std::vector<BYTE> RecordOf(const FCommand& command) {
  FBuffer buffer(command.RecordLength() + 16);
  EXPECT_EQ(command.WriteRecord(&buffer), 1);
  EXPECT_EQ(buffer.GetPosition(), command.RecordLength());
  return BytesOf(buffer);
}

inline LONG IntAt(const std::vector<BYTE>& bytes, std::size_t at) {
  DWORD value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | bytes.at(at + static_cast<std::size_t>(k));
  return static_cast<LONG>(value);
}

inline std::unique_ptr<FCommand> ReadCommand(FBuffer* buffer, FGridEntity* owner = nullptr) {
  LONG type = 0;
  if (!buffer->PeekInt(type)) return nullptr;
  return std::unique_ptr<FCommand>(NewCommandFromRecord(buffer, type, "reader", owner));
}

// A text record built from its parts, as a file would hold it: the head words are the scale's
// low and high word and the alignment's low and high word.
inline std::vector<BYTE> TextRecord(const std::vector<std::pair<LONG, LONG>>& points,
                                    const std::vector<std::string>& lines, const std::vector<BYTE>& image,
                                    int extraLength, const std::vector<LONG>& head = {1, 5, 0x0002FFFF, 7}) {
  FGridPolyline polyline;
  for (auto [x, y] : points) polyline.AddPoint(FGridPoint(x, y), FALSE);
  FStringList texts;
  for (const std::string& line : lines) texts.Add(line.c_str(), FALSE, TRUE);
  const int length = FTextCommand::kHeadLength + polyline.GetPackedLength() + texts.GetBufferLength() +
                     static_cast<int>(image.size());
  FBuffer buffer(length + 64);
  buffer.WriteInt(kDrawText);
  buffer.WriteInt(length + extraLength);
  for (LONG word : head) buffer.WriteInt(word);
  polyline.WritePacked(&buffer);
  texts.AssignTo(&buffer, 0);
  if (!image.empty()) buffer.WriteBytes(image.data(), static_cast<int>(image.size()));
  return BytesOf(buffer);
}
