// A chart's backdrop: the sources projected to the chart's grid, thinned for the scale of each
// image and cut to the chart or to its tiles. Tile images serve the map scales below the chart
// images' scale, the chart images those from it on; each place becomes a text point in the
// population sublayer its size calls for, in the tile that holds it.
#include "map/chart_maker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/first_chart_sources.h"
#include "drawing/command_from_record.h"
#include "shapes/draw_command_names.h"
#include "shapes/poly_commands.h"
#include "drawing/text_command.h"
#include "foundation/block_buffer.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "geo/dec_line.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"
#include "geo/projection.h"
#include "geo/scale.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_keyword_tables.h"
#include "map/first_chart.h"
#include "map/map_document.h"
#include "platform/core/clock.h"
#include "platform/sys/file.h"

namespace chart_maker {

namespace {

using namespace backdrop_kinds;
using first_chart::ReadSources;
using first_chart::SourcePlace;
using first_chart::Sources;
using first_chart::SourcePoint;
using first_chart::SourceShape;

// The document's map scales. A place gets a text laid out for each of them up to the largest its
// class shows at: a text's points snap to its own scale, so each scale needs its own.
constexpr DWORD kMapScales[] = {8, 16, 32, 64, 128, 256, 512, 1024, 2048};

// A place's text: the sublayer of its size and the largest map scale its text is laid out for.
struct PlaceClass {
  long long below;  // population
  const char* sublayer;
  const char* name;
  DWORD textScale;
};
constexpr PlaceClass kPlaceClasses[] = {
    {2500, "pop text - S village", "villages S", 64},  {5000, "pop text - M village", "villages M", 64},
    {10000, "pop text - L village", "villages L", 128}, {20000, "pop text - S town", "towns S", 256},
    {50000, "pop text - M town", "towns M", 512},       {100000, "pop text - L town", "towns L", 512},
    {250000, "pop text - S urban", "urban S", 1024},    {1000000, "pop text - M urban", "urban M", 2048},
    {-1, "pop text - L urban", "urban L", 2048},
};

// The label stands right of its place, its first line centred on it: 6 pixels east, 7 up.
constexpr DWORD kTextOffset = (static_cast<DWORD>(static_cast<WORD>(-7)) << 16) | 6;

struct Layer {
  const char* kind;  // of the sources
  const char* sublayer;
  const char* name;
};
// Drawing order is the sublayer keys'; this is the order of the file.
constexpr Layer kAreaLayers[] = {{"land", "relief - land 0000", "land"}, {"lake", "water - lake", "lakes"}};
constexpr Layer kLineLayers[] = {
    {"land", "admin - coast", "coast"}, {"river1", "drain - A", "rivers A"}, {"river2", "drain - B", "rivers B"},
    {"river3", "drain - C", "rivers C"}, {"river4", "drain - D", "rivers D"}};

// A polyline whose array is sized at once: a coast's ring is thousands of points, each an
// object that a growing array copies.
class SizedPolyline : public FDecPolyline {
 public:
  explicit SizedPolyline(std::size_t capacity) { points_.reserve(capacity); }
};

// A polyline filled anew for each shape, its array kept.
class RefilledPolyline : public FDecPolyline {
 public:
  void Empty() { RemoveAll(); }
};

// Whole metres: the stored points are whole metres too.
FDecPoint Rounded(const FDecPoint& point) {
  return FDecPoint(static_cast<double>(std::lround(point.GetX())), static_cast<double>(std::lround(point.GetY())));
}

// The cuts read every point of every shape for each tile: as plain coordinates, a point is
// read without an object for it.
struct Point {
  double x;
  double y;
  bool operator==(const Point&) const = default;
};

struct Outline {
  std::vector<Point> points;
  double left, right, top, bottom;  // its bounds
};
using Outlines = std::vector<Outline>;

// A kind's shapes projected and thinned for each tolerance. Each shape is projected once into
// one polyline kept for them all and thinned from there at every tolerance, rather than each
// kept projected in an array of its own: the world's coasts are tens of thousands of points,
// each an object.
std::map<double, Outlines> ProjectedAndThinned(const Sources& sources, const char* kind, const FProjection& projection,
                                               const std::vector<double>& tolerances) {
  const auto count = static_cast<std::size_t>(
      std::ranges::count_if(sources.shapes, [&](const SourceShape& source) { return source.kind == kind; }));
  std::map<double, Outlines> thinned;
  for (const double tolerance : tolerances) thinned[tolerance].reserve(count);
  RefilledPolyline shape;
  FDecPolyline output;
  for (const SourceShape& source : sources.shapes) {
    if (source.kind != kind) continue;
    shape.Empty();
    for (const SourcePoint& point : source.points) {
      // As ToGrid projects it, without the named copy of the grid point it makes.
      const FGeoPoint geo(point.latitude, point.longitude);
      if (!projection.ContainsGeoPoint(geo)) continue;
      const FGridPoint grid = projection.GeoToGrid(geo);
      if (grid.IsDefined()) shape.AddPoint(Rounded(grid), TRUE);
    }
    if (shape.GetCount() < 2) continue;
    for (auto& [tolerance, outlines] : thinned) {
      const FDecRect bounds = shape.GetThinned(output, tolerance, FDecRect());
      Outline& outline = outlines.emplace_back(Outline{{}, bounds.Left(), bounds.Right(), bounds.Top(), bounds.Bottom()});
      outline.points.reserve(static_cast<std::size_t>(output.GetCount()));
      for (int i = 0; i < output.GetCount(); ++i) {
        const FDecPoint& at = *output.GetPointerAt(i);
        outline.points.push_back(Point{at.GetX(), at.GetY()});
      }
    }
  }
  return thinned;
}

// The rectangle a tile or the chart covers, its sides as the grid rectangle gives them.
struct Edges {
  double left, right, top, bottom;
  explicit Edges(const FGridRect& rect) : left(rect.Left()), right(rect.Right()), top(rect.Top()), bottom(rect.Bottom()) {}
};

double Round(double value) { return static_cast<double>(std::lround(value)); }

// The points kept of one side's cut: inside, and where a segment crosses the side.
template <class Inside, class Crossing>
void CutAtSide(const std::vector<Point>& points, std::vector<Point>& kept, Inside inside, Crossing crossing) {
  kept.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& from = points[(i + points.size() - 1) % points.size()];
    const Point& to = points[i];
    if (inside(to)) {
      if (!inside(from)) kept.push_back(crossing(from, to));
      kept.push_back(to);
    } else if (inside(from)) {
      kept.push_back(crossing(from, to));
    }
  }
}

// Arrays of points kept from shape to shape and tile to tile: a cut of every shape for every tile
// would otherwise make and grow new ones each time.
struct CutBuffers {
  std::vector<Point> points, kept, clipped;
  std::vector<std::size_t> runEnds;
};

// The ring cut to the rectangle, side by side, its points rounded (repeats dropped), into
// buffers.clipped. Where the ring leaves and re-enters, the piece runs along the edge and back,
// which encloses nothing, so fills stay right. A ring wholly inside keeps every point through
// every side, so it is not cut.
const std::vector<Point>& ClipRing(const std::vector<Point>& ring, const Edges& rect, bool inside, CutBuffers& buffers) {
  const auto atX = [](const Point& a, const Point& b, double x) {
    return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
  };
  const auto atY = [](const Point& a, const Point& b, double y) {
    return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
  };
  const std::size_t count = ring.size() > 1 && ring.front() == ring.back() ? ring.size() - 1 : ring.size();
  // A ring wholly inside is rounded as it is, not copied first.
  std::vector<Point>& points = buffers.points;
  std::span<const Point> cut(ring.data(), count);
  if (!inside) {
    // Two buffers, each cut filling the other.
    points.assign(cut.begin(), cut.end());
    std::vector<Point>& kept = buffers.kept;
    const double left = rect.left, right = rect.right, top = rect.top, bottom = rect.bottom;
    CutAtSide(points, kept, [=](const Point& p) { return p.x >= left; }, [=](auto& a, auto& b) { return atX(a, b, left); });
    CutAtSide(kept, points, [=](const Point& p) { return p.x <= right; }, [=](auto& a, auto& b) { return atX(a, b, right); });
    CutAtSide(points, kept, [=](const Point& p) { return p.y >= bottom; }, [=](auto& a, auto& b) { return atY(a, b, bottom); });
    CutAtSide(kept, points, [=](const Point& p) { return p.y <= top; }, [=](auto& a, auto& b) { return atY(a, b, top); });
    cut = points;
  }
  std::vector<Point>& clipped = buffers.clipped;
  clipped.clear();
  for (const Point& point : cut) {
    const Point rounded{Round(point.x), Round(point.y)};
    if (clipped.empty() || !(clipped.back() == rounded)) clipped.push_back(rounded);
  }
  return clipped;
}

// Both ends beyond one side of the rectangle, as its clip compares them: the segment misses it.
bool Beyond(const Point& a, const Point& b, const Edges& rect) {
  return (a.x < rect.left && b.x < rect.left) || (a.x > rect.right && b.x > rect.right) ||
         (a.y > rect.top && b.y > rect.top) || (a.y < rect.bottom && b.y < rect.bottom);
}

// The runs of the line inside the rectangle, their points rounded, as FGridRect's clip along
// each segment's own slope cuts them, one after the other into buffers.points, each run's end in
// buffers.runEnds. Most segments of a line that meets a tile lie beyond it: they are passed over
// before the clip.
void ClipLine(const std::vector<Point>& line, const Edges& rect, CutBuffers& buffers) {
  std::vector<Point>& points = buffers.points;
  std::vector<std::size_t>& ends = buffers.runEnds;
  points.clear();
  ends.clear();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (Beyond(line[i], line[i + 1], rect)) continue;
    FPlainSegment part{line[i].x, line[i].y, line[i + 1].x, line[i + 1].y};
    if (!FGridRect::ClipSegment(rect.left, rect.top, rect.right, rect.bottom, false, part) ||
        IsUndefinedDecCoordinate(part.x1) || IsUndefinedDecCoordinate(part.y1) || IsUndefinedDecCoordinate(part.x2) ||
        IsUndefinedDecCoordinate(part.y2))
      continue;
    const Point start{Round(part.x1), Round(part.y1)};
    const Point end{Round(part.x2), Round(part.y2)};
    if (ends.empty() || !(points.back() == start)) {
      if (!ends.empty()) ends.back() = points.size();
      ends.push_back(points.size());
      points.push_back(start);
    }
    if (!(points.back() == end)) points.push_back(end);
  }
  if (!ends.empty()) ends.back() = points.size();
}

// Wholly apart, not touching: nothing of the shape can be cut to the rectangle.
bool Apart(const Outline& shape, const Edges& rect) {
  return std::max(shape.left, shape.right) < std::min(rect.left, rect.right) ||
         std::min(shape.left, shape.right) > std::max(rect.left, rect.right) ||
         std::max(shape.top, shape.bottom) < std::min(rect.top, rect.bottom) ||
         std::min(shape.top, shape.bottom) > std::max(rect.top, rect.bottom);
}

// Wholly inside, as the ring's cut compares its points with the sides.
bool Within(const Outline& shape, const Edges& rect) {
  return std::min(shape.left, shape.right) >= rect.left && std::max(shape.left, shape.right) <= rect.right &&
         std::min(shape.top, shape.bottom) >= rect.bottom && std::max(shape.top, shape.bottom) <= rect.top;
}

// The points as a polyline for a command.
class PolylineOf : public SizedPolyline {
 public:
  explicit PolylineOf(std::span<const Point> points) : SizedPolyline(points.size()) {
    for (const Point& point : points) points_.emplace_back(point.x, point.y);
  }
};

// A ring that encloses something: more than two points, spanning some width and some height.
bool Encloses(const std::vector<Point>& ring) {
  if (ring.size() <= 2) return false;
  const auto [left, right] = std::minmax_element(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.x < b.x; });
  const auto [bottom, top] = std::minmax_element(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.y < b.y; });
  return right->x - left->x > 0 && top->y - bottom->y > 0;
}

// The image's commands; FALSE when nothing of the shapes lies in the rectangle.
BOOL AddCommands(FDrawingEntity* image, const Outlines& shapes, const FGridRect& gridRect, BOOL areas,
                 CutBuffers& buffers) {
  const Edges rect(gridRect);
  for (const Outline& shape : shapes) {
    if (shape.points.empty() || Apart(shape, rect)) continue;
    if (areas) {
      const std::vector<Point>& ring = ClipRing(shape.points, rect, Within(shape, rect), buffers);
      if (Encloses(ring)) image->AddCommand(new FPolygonCommand(PolylineOf(ring), 0));
    } else {
      ClipLine(shape.points, rect, buffers);
      std::size_t start = 0;
      for (const std::size_t end : buffers.runEnds) {
        if (end - start > 1)
          image->AddCommand(new FPolylineCommand(PolylineOf(std::span(buffers.points).subspan(start, end - start)), 0));
        start = end;
      }
    }
  }
  return image->GetCommandCount() > 0;
}

template <class T>
T* AddChild(FDrawingEntity* parent, DWORD kind, const CString& name, DWORD scale) {
  auto* child = new T(kind, parent, nullptr, name);
  if (scale) child->SetScale(FScale(scale, 1));
  parent->AddChild(child);
  return child;
}

// Drops a child that got nothing to draw.
void DropIfEmpty(FDrawingEntity* parent, FDrawingEntity* child, BOOL keep) {
  if (!keep) parent->RemoveDescendant(child);
}

// A sublayer with nothing to draw in the chart is left out.
void AddIfDrawn(FBackdrop& backdrop, FDrawingEntity* sublayer) {
  if (sublayer->HasContent())
    backdrop.GetEntities().Add(sublayer);
  else
    delete sublayer;
}

LONG KeyOf(const char* sublayer) { return FBackdropSublayerKeys().FindIdByName(sublayer, TRUE); }

CString SublayerName(const Recipe& recipe, const char* name) { return CString(recipe.folder) + "." + name; }

// A kind's shapes thinned at a tolerance, each once: the land's rings make both the land areas
// and the coast lines.
using ThinnedShapes = std::function<const Outlines&(const char* kind, double tolerance)>;

void AddPolySublayer(FBackdrop& backdrop, const FChart& chart, const Recipe& recipe, const Layer& layer,
                     const ThinnedShapes& thinned, BOOL areas) {
  auto* sublayer = new FChartPolySublayer(kChartPolySublayer, nullptr, &backdrop, SublayerName(recipe, layer.name));
  sublayer->SetSublayerKey(KeyOf(layer.sublayer));
  CutBuffers buffers;
  for (const ImageScale& image : recipe.chartImages) {
    auto* entity = AddChild<FChartPolyImage>(sublayer, kChartPolyImage, std::to_string(image.scale).c_str(), image.scale);
    DropIfEmpty(sublayer, entity, AddCommands(entity, thinned(layer.kind, image.tolerance), chart.GetGridRect(), areas, buffers));
  }
  for (int row = 0; row < chart.GetRowCount(); ++row) {
    for (int column = 0; column < chart.GetColumnCount(); ++column) {
      auto* tile = AddChild<FTilePolySublayer>(sublayer, kTilePolySublayer, chart.GetTileGridName(column, row, CString()), 0);
      BOOL any = FALSE;
      for (const ImageScale& image : recipe.tileImages) {
        auto* entity = AddChild<FTilePolyImage>(tile, kTilePolyImage, std::to_string(image.scale).c_str(), image.scale);
        const BOOL drawn = AddCommands(entity, thinned(layer.kind, image.tolerance), chart.GetTileRect(column, row), areas, buffers);
        DropIfEmpty(tile, entity, drawn);
        any = any || drawn;
      }
      DropIfEmpty(sublayer, tile, any);
    }
  }
  AddIfDrawn(backdrop, sublayer);
}

// The place's texts, one for each map scale up to the largest, as the backdrop file stores them:
// the scale, the offset, the anchor and the name. The record is laid out and read once, for the
// first scale; the text at each other scale is a copy of it at that scale.
void AddTexts(FDrawingEntity* point, const FGridPoint& anchor, const CString& name, DWORD largestScale) {
  const auto scales = static_cast<int>(std::ranges::count_if(kMapScales, [&](DWORD scale) { return scale <= largestScale; }));
  if (scales == 0) return;
  FGridPolyline points;
  points.AddPoint(anchor, FALSE);
  FStringList lines;
  lines.Add(name, FALSE, TRUE);
  const int length = FTextCommand::kHeadLength + points.GetPackedLength() + lines.GetBufferLength();
  FBuffer record(length);
  if (!record.GetData() || !record.WriteInt(kDrawText) || !record.WriteInt(length) || !record.WriteInt(1) ||
      !record.WriteInt(static_cast<LONG>(kMapScales[0])) || !record.WriteInt(static_cast<LONG>(kTextOffset)) ||
      !record.WriteInt(0) || !points.WritePacked(&record) || !lines.AssignTo(&record, 0))
    return;
  FBuffer reading;
  reading.View(record.GetData(), length);
  std::unique_ptr<FCommand> read(NewCommandFromRecord(&reading, kDrawText, CString(), point));
  const auto* text = dynamic_cast<const FTextCommand*>(read.get());
  // A record not read whole is no text to copy.
  if (!text || reading.GetPosition() != length) return;
  point->AddCommand(read.release());
  for (int i = 1; i < scales; ++i) point->AddCommand(new FTextCommand(*text, FScale(kMapScales[i], 1)));
}

void AddTextSublayers(FBackdrop& backdrop, const FChart& chart, const Recipe& recipe, const Sources& sources, const FProjection& projection) {
  const FGridRect extent = chart.GetGridRect();
  // Each place projected once, not once for each class and tile.
  std::vector<FGridPoint> grid;
  for (const SourcePlace& place : sources.places) grid.push_back(projection.ToGrid(place.point));
  // Each tile's places, in their order, found once and not once for each class.
  std::vector<std::vector<std::size_t>> placesIn;
  for (int row = 0; row < chart.GetRowCount(); ++row) {
    for (int column = 0; column < chart.GetColumnCount(); ++column) {
      const FGridRect rect = chart.GetTileRect(column, row);
      std::vector<std::size_t>& places = placesIn.emplace_back();
      for (std::size_t p = 0; p < grid.size(); ++p) {
        const FGridPoint& at = grid[p];
        // A place on a tile's edge goes to the tile east or south of it, as it does only once.
        if (at.IsDefined() && extent.Contains(at) && at.GetX() >= rect.Left() && at.GetX() < rect.Right() &&
            at.GetY() <= rect.Top() && at.GetY() > rect.Bottom())
          places.push_back(p);
      }
    }
  }
  for (const PlaceClass& size : kPlaceClasses) {
    const long long from = &size == kPlaceClasses ? 0 : (&size - 1)->below;
    auto* sublayer = new FChartTextSublayer(kChartTextSublayer, nullptr, &backdrop, SublayerName(recipe, size.name));
    sublayer->SetSublayerKey(KeyOf(size.sublayer));
    std::size_t index = 0;
    for (int row = 0; row < chart.GetRowCount(); ++row) {
      for (int column = 0; column < chart.GetColumnCount(); ++column) {
        auto* tile = AddChild<FTileTextSublayer>(sublayer, kTileTextSublayer, chart.GetTileGridName(column, row, CString()), 0);
        for (const std::size_t p : placesIn[index++]) {
          const SourcePlace& place = sources.places[p];
          if (place.population < from || (size.below >= 0 && place.population >= size.below)) continue;
          const FGridPoint& at = grid[p];
          AddTexts(AddChild<FTextpointEntity>(tile, kTextpoint, place.name, 0), FGridPoint(Rounded(at)), place.name,
                   size.textScale);
        }
        DropIfEmpty(sublayer, tile, tile->HasContent());
      }
    }
    AddIfDrawn(backdrop, sublayer);
  }
}

BOOL WriteBackdrop(const Recipe& recipe, const Sources& sources, const CString& path) {
  FChart chart(recipe.name);
  if (!chart.ParseDefinition(recipe.definition) || !chart.GetProjection()) return FALSE;
  chart.GetTileManager()->BuildTiles(CString());
  const FProjection& projection = *chart.GetProjection();
  ROroDocument* document = GetActiveMapDocument();
  if (!document) return FALSE;
  first_chart::FillTables(*document);
  FBackdrop backdrop(&chart, CString());
  std::vector<double> tolerances;
  for (const auto* images : {&recipe.tileImages, &recipe.chartImages})
    for (const ImageScale& image : *images) tolerances.push_back(image.tolerance);
  std::map<std::string, std::map<double, Outlines>> thinned;
  const ThinnedShapes thinnedShapes = [&](const char* kind, double tolerance) -> const Outlines& {
    const auto [at, added] = thinned.try_emplace(kind);
    if (added) at->second = ProjectedAndThinned(sources, kind, projection, tolerances);
    return at->second.at(tolerance);
  };
  for (const Layer& layer : kAreaLayers) AddPolySublayer(backdrop, chart, recipe, layer, thinnedShapes, TRUE);
  for (const Layer& layer : kLineLayers) AddPolySublayer(backdrop, chart, recipe, layer, thinnedShapes, FALSE);
  AddTextSublayers(backdrop, chart, recipe, sources, projection);
  platform::SetFixedClock(first_chart::kEditionMilliseconds);
  platform::SetFixedTimeZone(0);
  const BOOL written = backdrop.Write(path);
  platform::ResetClock();
  return written;
}

BOOL WriteKey(const CString& path, const CString& section, const CString& key, const CString& value) {
  FProfileMap profile;
  return profile.Load(path, FALSE) && profile.WriteString(section, key, value);
}

}  // namespace

BOOL Make(const Recipe& recipe, const CString& sourcesPath, const CString& dataFolder) {
  Sources sources;
  if (!ReadSources(sourcesPath, sources)) return FALSE;
  const CString chartFolder = PathCombine(PathCombine(dataFolder, "Charts"), recipe.folder);
  const CString tiles = PathCombine(chartFolder, "Tiles");
  if (!PathMakeFolders(tiles) || !PathMakeFolders(PathCombine(chartFolder, "Refdata"))) return FALSE;
  const CString backdrop = PathCombine(tiles, "backdrop Z230b.lyr");
  platform::CFile::Remove(backdrop.GetString());
  if (!WriteBackdrop(recipe, sources, backdrop)) return FALSE;
  // The first chart starts the definitions file anew; the profile keeps what else it holds.
  const CString definitions = PathCombine(dataFolder, "charts.ini");
  if (recipe.first) platform::CFile::Remove(definitions.GetString());
  if (!WriteKey(definitions, recipe.name, "Definition", recipe.definition)) return FALSE;
  return !recipe.first || WriteKey(PathCombine(dataFolder, "profile.ini"), "CHART", "Selection", recipe.name);
}

}  // namespace chart_maker
