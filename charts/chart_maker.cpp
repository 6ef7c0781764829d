// A chart's backdrop: the sources projected to the chart's grid, thinned for the scale of each
// image and cut to the chart or to its tiles. Tile images serve the map scales below the chart
// images' scale, the chart images those from it on; each place becomes a text point in the
// population sublayer its size calls for, in the tile that holds it.
#include "charts/chart_maker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/first_chart.h"
#include "charts/first_chart_sources.h"
#include "drawing/command_from_record.h"
#include "drawing/draw_command_names.h"
#include "drawing/poly_commands.h"
#include "drawing/text_command.h"
#include "geo/dec_line.h"
#include "geo/grid_polyline.h"
#include "geo/projection.h"
#include "geo/scale.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_keyword_tables.h"
#include "map/map_document.h"
#include "platform/core/clock.h"
#include "platform/sys/file.h"
#include "storage/block_buffer.h"
#include "storage/folders.h"
#include "storage/paths.h"
#include "storage/profile_map.h"

namespace chart_maker {

namespace {

using namespace backdrop_kinds;
using first_chart::ReadSources;
using first_chart::SourcePlace;
using first_chart::Sources;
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

using Shapes = std::vector<FDecPolyline>;

// Whole metres: the stored points are whole metres too.
FDecPoint Rounded(const FDecPoint& point) {
  return FDecPoint(static_cast<double>(std::lround(point.GetX())), static_cast<double>(std::lround(point.GetY())));
}

Shapes Project(const Sources& sources, const char* kind, const FProjection& projection) {
  Shapes shapes;
  for (const SourceShape& source : sources.shapes) {
    if (source.kind != kind) continue;
    FDecPolyline shape;
    for (const FGeoPoint& point : source.points) {
      const FGridPoint grid = projection.ToGrid(point);
      if (grid.IsDefined()) shape.AddPoint(Rounded(grid), TRUE);
    }
    if (shape.GetCount() > 1) shapes.push_back(shape);
  }
  return shapes;
}

Shapes Thinned(const Shapes& shapes, double tolerance) {
  Shapes thinned;
  thinned.reserve(shapes.size());
  for (const FDecPolyline& shape : shapes) {
    FDecPolyline output;
    shape.GetThinned(output, tolerance, FDecRect());
    thinned.push_back(output);
  }
  return thinned;
}

// One side of the rectangle for the polygon clip: inside, and where a segment crosses it.
struct Side {
  std::function<bool(const FDecPoint&)> inside;
  std::function<FDecPoint(const FDecPoint&, const FDecPoint&)> crossing;
};

FDecPoint AtX(const FDecPoint& a, const FDecPoint& b, double x) {
  return FDecPoint(x, a.GetY() + (b.GetY() - a.GetY()) * (x - a.GetX()) / (b.GetX() - a.GetX()));
}

FDecPoint AtY(const FDecPoint& a, const FDecPoint& b, double y) {
  return FDecPoint(a.GetX() + (b.GetX() - a.GetX()) * (y - a.GetY()) / (b.GetY() - a.GetY()), y);
}

// The ring cut to the rectangle, side by side. Where the ring leaves and re-enters, the piece
// runs along the edge and back, which encloses nothing, so fills stay right. A ring wholly
// inside keeps every point through every side, so it is not cut.
FDecPolyline ClipRing(const FDecPolyline& ring, const FDecRect& rect, bool inside) {
  const double left = rect.Left(), right = rect.Right(), top = rect.Top(), bottom = rect.Bottom();
  const Side sides[] = {
      {[=](const FDecPoint& p) { return p.GetX() >= left; }, [=](auto& a, auto& b) { return AtX(a, b, left); }},
      {[=](const FDecPoint& p) { return p.GetX() <= right; }, [=](auto& a, auto& b) { return AtX(a, b, right); }},
      {[=](const FDecPoint& p) { return p.GetY() >= bottom; }, [=](auto& a, auto& b) { return AtY(a, b, bottom); }},
      {[=](const FDecPoint& p) { return p.GetY() <= top; }, [=](auto& a, auto& b) { return AtY(a, b, top); }},
  };
  // Two buffers, each cut filling the other: a coast's ring is thousands of points, and growing
  // a fresh vector for each side and tile was most of the clipping's cost.
  std::vector<FDecPoint> points;
  points.reserve(static_cast<std::size_t>(ring.GetCount()));
  for (int i = 0; i < ring.GetCount(); ++i) points.push_back(*ring.GetPointerAt(i));
  if (points.size() > 1 && points.front() == points.back()) points.pop_back();
  std::vector<FDecPoint> kept;
  kept.reserve(points.size() + 8);
  for (const Side& side : inside ? std::span<const Side>() : std::span<const Side>(sides)) {
    kept.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const FDecPoint& from = points[(i + points.size() - 1) % points.size()];
      const FDecPoint& to = points[i];
      if (side.inside(to)) {
        if (!side.inside(from)) kept.push_back(side.crossing(from, to));
        kept.push_back(to);
      } else if (side.inside(from)) {
        kept.push_back(side.crossing(from, to));
      }
    }
    points.swap(kept);
  }
  FDecPolyline clipped;
  for (const FDecPoint& point : points) clipped.AddPoint(Rounded(point), TRUE);
  return clipped;
}

// Both ends beyond one side of the rectangle, as its clip compares them: the segment misses it.
bool Beyond(const FDecPoint& a, const FDecPoint& b, const FGridRect& rect) {
  return (a.GetX() < rect.Left() && b.GetX() < rect.Left()) || (a.GetX() > rect.Right() && b.GetX() > rect.Right()) ||
         (a.GetY() > rect.Top() && b.GetY() > rect.Top()) || (a.GetY() < rect.Bottom() && b.GetY() < rect.Bottom());
}

// The runs of the line inside the rectangle. Most segments of a line that meets a tile lie
// beyond it: they are passed over before the clip builds lines for them.
Shapes ClipLine(const FDecPolyline& line, const FGridRect& rect) {
  Shapes runs;
  for (int i = 0; i + 1 < line.GetCount(); ++i) {
    const FDecPoint& from = *line.GetPointerAt(i);
    const FDecPoint& to = *line.GetPointerAt(i + 1);
    if (Beyond(from, to, rect)) continue;
    const FGridLine part = rect.ClipLineUnlimitedSlope(FDecLine(from, to));
    if (!part.HasBothEnds()) continue;
    const FDecPoint start = Rounded(part.GetStart());
    const FDecPoint end = Rounded(part.GetEnd());
    if (runs.empty() || !(runs.back().GetLastPoint() == start)) runs.emplace_back().AddPoint(start, FALSE);
    runs.back().AddPoint(end, TRUE);
  }
  Shapes kept;
  for (const FDecPolyline& run : runs)
    if (run.GetCount() > 1) kept.push_back(run);
  return kept;
}

// Each shape's bounds, to pass over the shapes a tile does not meet without cutting them.
std::vector<FDecRect> BoundsOf(const Shapes& shapes) {
  std::vector<FDecRect> bounds;
  for (const FDecPolyline& shape : shapes) bounds.push_back(shape.GetBounds());
  return bounds;
}

// Wholly apart, not touching: nothing of the shape can be cut to the rectangle.
bool Apart(const FDecRect& bounds, const FGridRect& rect) {
  if (bounds.IsUndefined()) return false;
  return std::max(bounds.Left(), bounds.Right()) < std::min(rect.Left(), rect.Right()) ||
         std::min(bounds.Left(), bounds.Right()) > std::max(rect.Left(), rect.Right()) ||
         std::max(bounds.Top(), bounds.Bottom()) < std::min(rect.Top(), rect.Bottom()) ||
         std::min(bounds.Top(), bounds.Bottom()) > std::max(rect.Top(), rect.Bottom());
}

// Wholly inside, as the ring's cut compares its points with the sides.
bool Within(const FDecRect& bounds, const FGridRect& rect) {
  if (bounds.IsUndefined()) return false;
  return std::min(bounds.Left(), bounds.Right()) >= rect.Left() && std::max(bounds.Left(), bounds.Right()) <= rect.Right() &&
         std::min(bounds.Top(), bounds.Bottom()) >= rect.Bottom() && std::max(bounds.Top(), bounds.Bottom()) <= rect.Top();
}

// The image's commands; FALSE when nothing of the shapes lies in the rectangle.
BOOL AddCommands(FDrawingEntity* image, const Shapes& shapes, const std::vector<FDecRect>& bounds, const FGridRect& rect,
                 BOOL areas) {
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (Apart(bounds[i], rect)) continue;
    const FDecPolyline& shape = shapes[i];
    if (areas) {
      const FDecPolyline ring = ClipRing(shape, rect, Within(bounds[i], rect));
      const FDecRect bounds = ring.GetBounds();
      if (ring.GetCount() > 2 && bounds.Width() > 0 && bounds.Height() > 0)
        image->AddCommand(new FPolygonCommand(ring, 0));
    } else {
      for (const FDecPolyline& run : ClipLine(shape, rect)) image->AddCommand(new FPolylineCommand(run, 0));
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

void AddPolySublayer(FBackdrop& backdrop, const FChart& chart, const Recipe& recipe, const Layer& layer, const Shapes& shapes,
                     BOOL areas) {
  auto* sublayer = new FChartPolySublayer(kChartPolySublayer, nullptr, &backdrop, SublayerName(recipe, layer.name));
  sublayer->SetSublayerKey(KeyOf(layer.sublayer));
  for (const ImageScale& image : recipe.chartImages) {
    auto* entity = AddChild<FChartPolyImage>(sublayer, kChartPolyImage, std::to_string(image.scale).c_str(), image.scale);
    const Shapes thinned = Thinned(shapes, image.tolerance);
    DropIfEmpty(sublayer, entity, AddCommands(entity, thinned, BoundsOf(thinned), chart.GetGridRect(), areas));
  }
  std::vector<Shapes> thinned;
  std::vector<std::vector<FDecRect>> bounds;
  for (const ImageScale& image : recipe.tileImages) {
    thinned.push_back(Thinned(shapes, image.tolerance));
    bounds.push_back(BoundsOf(thinned.back()));
  }
  for (int row = 0; row < chart.GetRowCount(); ++row) {
    for (int column = 0; column < chart.GetColumnCount(); ++column) {
      auto* tile = AddChild<FTilePolySublayer>(sublayer, kTilePolySublayer, chart.GetTileGridName(column, row, CString()), 0);
      BOOL any = FALSE;
      for (std::size_t i = 0; i < recipe.tileImages.size(); ++i) {
        const DWORD scale = recipe.tileImages[i].scale;
        auto* entity = AddChild<FTilePolyImage>(tile, kTilePolyImage, std::to_string(scale).c_str(), scale);
        const BOOL drawn = AddCommands(entity, thinned[i], bounds[i], chart.GetTileRect(column, row), areas);
        DropIfEmpty(tile, entity, drawn);
        any = any || drawn;
      }
      DropIfEmpty(sublayer, tile, any);
    }
  }
  AddIfDrawn(backdrop, sublayer);
}

// A placed text as the backdrop file stores it: the scale, the offset, the anchor and the name.
FCommand* NewText(FGridEntity* owner, const FGridPoint& anchor, const CString& name, DWORD scale) {
  FGridPolyline points;
  points.AddPoint(anchor, FALSE);
  FStringList lines;
  lines.Add(name, FALSE, TRUE);
  const int length = FTextCommand::kHeadLength + points.GetPackedLength() + lines.GetBufferLength();
  FBuffer record(length);
  if (!record.GetData() || !record.WriteInt(kDrawText) || !record.WriteInt(length) || !record.WriteInt(1) ||
      !record.WriteInt(static_cast<LONG>(scale)) || !record.WriteInt(static_cast<LONG>(kTextOffset)) ||
      !record.WriteInt(0) || !points.WritePacked(&record) || !lines.AssignTo(&record, 0))
    return nullptr;
  FBuffer reading(length);
  if (!reading.GetData()) return nullptr;
  std::memcpy(reading.GetData(), record.GetData(), static_cast<std::size_t>(length));
  return NewCommandFromRecord(&reading, kDrawText, CString(), owner);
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
          auto* point = AddChild<FTextpointEntity>(tile, kTextpoint, place.name, 0);
          for (DWORD scale : kMapScales) {
            if (scale > size.textScale) break;
            if (FCommand* text = NewText(point, FGridPoint(Rounded(at)), place.name, scale)) point->AddCommand(text);
          }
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
  // Each kind projected once: the land's rings make both the land areas and the coast lines.
  std::map<std::string, Shapes> projected;
  const auto shapesOf = [&](const char* kind) -> const Shapes& {
    const auto [at, added] = projected.try_emplace(kind);
    if (added) at->second = Project(sources, kind, projection);
    return at->second;
  };
  for (const Layer& layer : kAreaLayers) AddPolySublayer(backdrop, chart, recipe, layer, shapesOf(layer.kind), TRUE);
  for (const Layer& layer : kLineLayers) AddPolySublayer(backdrop, chart, recipe, layer, shapesOf(layer.kind), FALSE);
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
