#pragma once
// Tile files for tests and benchmarks, written as the setup program writes them: the container
// header, the tile header, one image block and each piece's data. JPEG pieces come from cjpeg.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/tile_file.h"
#include "foundation/binary_file.h"
#include "platform/gdi/bitmap_info.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/run_tool.h"

namespace tile_testing {

struct Piece {
  LONG x = 0;
  LONG y = 0;
  BITMAPINFOHEADER info{};
  std::vector<BYTE> data;
};

struct Image {
  LONG width = 0;
  LONG height = 0;
  std::vector<Piece> pieces;
};

struct TileLayout {
  std::string folder = "Alps";
  std::string tag = "v2";
  WORD projection = 2;
  LONG west = 0, north = 0, east = 0, south = 0;
  std::vector<Image> images;
};

inline void Put32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

inline std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A w x h picture of the colour, from half its strength at the left to full at the right, through
// cjpeg; empty when cjpeg fails. Smooth, so that decoders with other settings agree closely.
inline std::vector<BYTE> MakeJpeg(const std::string& folder, int w, int h, BYTE r, BYTE g, BYTE b) {
  const std::string ppm = folder + "/piece.ppm";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const double shade = 0.5 + 0.5 * x / w;
        out.put(static_cast<char>(r * shade)).put(static_cast<char>(g * shade)).put(static_cast<char>(b * shade));
      }
    }
  }
  const std::string jpeg = folder + "/piece.jpg";
  const std::string command = "cjpeg -quality 95 -outfile '" + jpeg + "' '" + ppm + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return ReadBytes(jpeg);
}

inline Piece JpegPiece(LONG x, LONG y, LONG w, LONG h, std::vector<BYTE> data) {
  Piece piece;
  piece.x = x;
  piece.y = y;
  piece.info.biSize = 40;
  piece.info.biWidth = w;
  piece.info.biHeight = h;
  piece.info.biPlanes = 1;
  piece.info.biCompression = 4;
  piece.info.biSizeImage = static_cast<DWORD>(data.size());
  piece.data = std::move(data);
  return piece;
}

// The file's bytes; the image block follows the tile header, the pieces' data the block.
inline std::vector<BYTE> TileBytes(const TileLayout& layout) {
  std::vector<BYTE> bytes(FBinaryFile::kHeaderLength + FTileFile::kTileHeaderLength, 0);
  bytes[0] = 'Z';
  bytes[1] = 'K';
  bytes[2] = 2;  // format version
  bytes[4] = 2;  // writer's level 2.3.0
  bytes[6] = 3;
  const std::size_t h = FBinaryFile::kHeaderLength;
  std::memcpy(&bytes[h], layout.folder.data(), std::min<std::size_t>(8, layout.folder.size()));
  std::memcpy(&bytes[h + 8], layout.tag.data(), std::min<std::size_t>(6, layout.tag.size()));
  bytes[h + 14] = static_cast<BYTE>(layout.projection);
  bytes[h + 15] = static_cast<BYTE>(layout.projection >> 8);
  Put32(bytes, h + 16, static_cast<std::uint32_t>(layout.west));
  Put32(bytes, h + 20, static_cast<std::uint32_t>(layout.north));
  Put32(bytes, h + 24, static_cast<std::uint32_t>(layout.east));
  Put32(bytes, h + 28, static_cast<std::uint32_t>(layout.south));
  Put32(bytes, h + 40, 0xFFFFFFFF);
  std::size_t pieceCount = 0;
  for (const Image& image : layout.images) pieceCount += image.pieces.size();
  const std::size_t blockStart = bytes.size();
  const std::size_t blockLength = 16 + 16 * layout.images.size() + 52 * pieceCount;
  Put32(bytes, h + 32, static_cast<std::uint32_t>(blockStart));
  Put32(bytes, h + 36, static_cast<std::uint32_t>(blockLength));
  bytes.resize(blockStart + blockLength, 0);
  Put32(bytes, blockStart, 0xFFFFFFFF);
  Put32(bytes, blockStart + 8, 6);
  Put32(bytes, blockStart + 12, static_cast<std::uint32_t>(layout.images.size()));
  std::size_t descriptor = blockStart + 16 + 16 * layout.images.size();
  for (std::size_t i = 0; i < layout.images.size(); ++i) {
    const Image& image = layout.images[i];
    const std::size_t header = blockStart + 16 + 16 * i;
    Put32(bytes, header, static_cast<std::uint32_t>(image.width));
    Put32(bytes, header + 4, static_cast<std::uint32_t>(image.height));
    Put32(bytes, header + 8, static_cast<std::uint32_t>(image.pieces.size()));
    Put32(bytes, header + 12, static_cast<std::uint32_t>(descriptor - header));
    for (const Piece& piece : image.pieces) {
      Put32(bytes, descriptor, static_cast<std::uint32_t>(piece.x));
      Put32(bytes, descriptor + 4, static_cast<std::uint32_t>(piece.y));
      Put32(bytes, descriptor + 8, static_cast<std::uint32_t>(bytes.size()));
      std::memcpy(&bytes[descriptor + 12], &piece.info, 40);
      bytes.insert(bytes.end(), piece.data.begin(), piece.data.end());
      descriptor += 52;
    }
  }
  return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  platform::testing::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

#ifdef SKORVELAN_SOURCE_DIR
inline std::vector<std::string> TileFilesOf(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".zkv") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The interpreter that "python3" names, asked once: a version manager's launcher in front of it
// costs more than a reading of a few tiles.
inline const std::string& ReaderInterpreter() {
  static const std::string python = [] {
    std::string path = platform::testing::RunTool("python3 -c 'import sys; print(sys.executable)'");
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    return path.empty() || path.find('\'') != std::string::npos ? std::string("python3") : "'" + path + "'";
  }();
  return python;
}

// The lines of the separate reader (charts/tile_file_reader.py) for each group of tile files in
// order: "tile ..." per file, "error ..." for a file that breaks the layout, then "status N" when
// the reader failed. One reader reads every group: a reader is most of the time.
inline std::vector<std::vector<std::string>> ReadTileFileGroups(const std::vector<std::vector<std::string>>& groups) {
  // The reader needs no site packages (-S).
  std::string command = ReaderInterpreter() + " -S " SKORVELAN_SOURCE_DIR "/charts/tile_file_reader.py";
  for (const std::vector<std::string>& files : groups)
    for (const std::string& file : files) command += " '" + file + "'";
  // A line per file in order, so that a group's lines are as many as its files; the reader stops
  // at an error, which ends the group it is in with the status line.
  const std::vector<std::string> lines = platform::testing::RunToolLines(command);
  std::vector<std::vector<std::string>> read(groups.size());
  std::size_t at = 0;
  bool stopped = false;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t n = 0; at < lines.size() && (n < groups[g].size() || stopped || g + 1 == groups.size()); ++n) {
      read[g].push_back(lines[at++]);
      stopped = stopped || read[g].back().rfind("error ", 0) == 0;
    }
  }
  return read;
}

// The reader's lines for the folder's tile files in name order.
inline std::vector<std::string> ReadTileFolder(const std::string& folder) { return ReadTileFileGroups({TileFilesOf(folder)}).front(); }

// The separate reader's "tile ..." lines of the folder by tile title; any other line fails.
inline std::map<std::string, std::string> ReadTilesByTitle(const std::string& folder) {
  std::map<std::string, std::string> read;
  for (const std::string& line : ReadTileFolder(folder)) {
    EXPECT_EQ(line.rfind("tile ", 0), 0u) << line;
    if (line.rfind("tile ", 0) == 0) read[line.substr(5, line.find(' ', 5) - 5)] = line;
  }
  return read;
}
#endif

}  // namespace tile_testing
