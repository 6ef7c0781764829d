// The backdrop's text features on a backdrop written to a layer file and read back: the tree per
// tile and text scale, the definition's symbol, flags, font and colours, the choice of the text
// scale, placement, the modes, oblique and rotated images, printing, the stacks and the failure
// sites. What is drawn is read from a recording DC (TextOut calls, their order and colours) and
// from its pixels at interior points. With SKORVELAN_PICTURES set the oblique and rotated names
// are saved there as PNG files.
#include "map/backdrop_text_features.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <new>

#include "charts/chart_manager.h"
#include "charts/oro_tile.h"
#include "charts/tile_test_support.h"
#include "foundation/definition_set.h"
#include "foundation/nested_csv_list.h"
#include "foundation/profile_map.h"
#include "graphics/alpha_image.h"
#include "graphics/draw_font.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_layer.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#define LAYER_FIXTURE_SCRIPT SKORVELAN_SOURCE_DIR "/map/layer_file_fixtures.py"
#include "map/test_backdrops.h"

// Nothrow allocations fail while the count of those still to succeed is zero; -1 never.
namespace {
std::atomic<int> nothrowAllowance{-1};
}  // namespace

// Replaces the nothrow new of the whole test program. A positive allowance counts down to 0 and
// then stays there: with 1 the first allocation succeeds and the following ones return null until
// the test sets -1 again.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (nothrowAllowance.load() == 0) return nullptr;
  if (nothrowAllowance.load() > 0) --nothrowAllowance;
  // Goes through the throwing new, so that ordinary delete fits the memory, and turns its
  // exception into the null that a nothrow caller expects.
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace backdrop_text_features_test {

using namespace backdrop_kinds;

// These four are the values of the fixture's colour definitions: red and white in the track
// column, blue and green in the briefing column.
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kGreen = RGB(0, 150, 0);
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
// The key of "pop text - L urban", whose colours the spot and cairn take too.
constexpr LONG kNamesKey = 0x00CB03E8;
// Metres a pixel: with kSide a view covers 400 x 64 = 25600 metres each way.
constexpr LONG kScale = 64;
constexpr int kSide = 400;
constexpr DWORD kPrinting = 4;

// A backdrop layer in the mode the test sets (topographic unless told).
class ModeLayer : public FBackdropLayer {
 public:
  ModeLayer() : FBackdropLayer(nullptr, 0) {}
  LONG GetBackdropMode() const override { return mode_; }
  // The features ask through both calls, so both answer from mode_; otherwise a test's mode would
  // reach some of them and not others.
  BOOL IsBackdropMode(LONG mode) const override { return mode == mode_; }
  LONG mode_ = kBackdropTopo;
};

// A document without the backdrop text styles.
class StylelessDocument : public ROroDocument {
 protected:
  // Reports success without making styles, so GetTextStyles gives null and BuildImages takes its
  // third failure path.
  BOOL BuildTextStyles() override { return TRUE; }
};

CString Number(LONG value) { return CString(std::to_string(value).c_str()); }

// A text point to write: its text, its placement points in metres right of and below the first
// tile's top-left corner, the scales of its commands,
// its alignment offset and, optionally, a prepared image.
struct Name {
  std::string text;
  // Counted downwards like pixels, while grid y grows northwards, so Build subtracts the second
  // value from top_. An empty list writes a text without a place.
  std::vector<std::pair<LONG, LONG>> points;
  std::vector<LONG> scales = {kScale};
  POINT offset{0, 0};
  std::vector<BYTE> image = {};
  bool textIsScale = false;  // each command's text is its scale
};

// A 6 x 2 prepared image with its one opaque pixel at (4, 1).
std::vector<BYTE> PreparedImage() {
  // Small enough not to be mistaken for a measured text. The pixel at x = 4 would land on x = 1 if
  // the image were mirrored, and the drawing test looks at both.
  FAlphaImage image(6, 2);
  image.SetOpacity(4, 1, 255);
  FBuffer buffer(64);
  image.CompressTo(&buffer);
  return std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

struct Text {
  LONG x;
  LONG y;
  std::string text;
  COLORREF colour;
};

class TextFeatures : public ::testing::Test {
 protected:
  TextFeatures() {
    chart_.ParseDefinition("Alps,2,(0,0),(0,0),200000,200000,100000,100000,1024,1024");
    chart_.GetTileManager()->BuildTiles(CString());
    FDefinitionSet& colours = app_.document.GetBackdropColours();
    FStringList columns;
    for (const char* title : {"colour", "track", "briefing"}) columns.AddTail(title);
    // The columns after the first are looked up by the context's mode, so red is (200,0,0) in one
    // mode and (0,150,0) in briefing.
    colours.SetColumns(columns);
    int id = 1;
    for (const char* colour : {"red,(200,0,0),(0,150,0)", "white,(255,255,255),(0,0,200)"}) {
      const CString text(colour);
      // The name a definition is found by is the text before the first comma, so red and white can
      // be used in a sublayer's colour field.
      colours.AddDefinition(id++, text, text.Left(text.Find(',')));
    }
    Define("symbol=spot");
    const FGridRect first = Tile(0)->GetTileRect();
    left_ = first.Left();
    top_ = first.Top();
  }
  // Removes the features while the backdrop they link into still exists.
  ~TextFeatures() override { layer_.RemoveAllFeatures(TRUE); }

  ROroTile* Tile(int index) const { return chart_.GetTileManager()->GetTiles()[static_cast<std::size_t>(index)]; }
  CString TileName(int index) const {
    return chart_.GetTileGridName(Tile(index)->GetColumn(), Tile(index)->GetRow(), CString());
  }

  // The definition is one line of comma-separated fields: 2 a flag per scale step, 3 the keywords,
  // 5 the colours, 7 a look (font,character extra,line gap) per scale; 4 and 6 carry nothing.
  // Features copy keywords and colours when constructed and looks when their images are built, so
  // a test calls this before Build.
  void Define(const CString& keywords, const CString& colours = "red,white",
              const CString& fonts = Steps("(Arial 10A,0,0)")) {
    app_.document.GetSublayerDefinitions().AddDefinition(
        kNamesKey, "pop text - L urban,TEXTPOINT," + Steps("1") + ",(" + keywords + "),,(" + colours + "),()," + fonts,
        "pop text - L urban");
  }

  // The names written per tile into a layer file, read back and built into the layer.
  void Build(const std::vector<std::vector<Name>>& tiles) {
    // Going through a file matters: the text points that are read back know their place through
    // their commands alone, which is the state BuildFeatures works on. The position in tiles is
    // the index of the chart's tile, and an empty entry writes a tile sublayer without names.
    FBackdrop written(&chart_, "");
    auto* names = new FChartTextSublayer(kChartTextSublayer, nullptr, &written, "Alps.names");
    names->SetSublayerKey(kNamesKey);
    written.GetEntities().Add(names);
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      auto* tile = AddChild<FTileTextSublayer>(names, kTileTextSublayer, TileName(static_cast<int>(t)));
      for (const Name& name : tiles[t]) {
        auto* point = AddChild<FTextpointEntity>(tile, kTextpoint, name.text.c_str());
        for (LONG scale : name.scales) {
          // x goes into the low word and y into the high one: (4, -2) becomes 0xFFFE0004. Without
          // the casts to WORD a negative x would fill the high word too.
          const DWORD offset = static_cast<WORD>(name.offset.x) | static_cast<DWORD>(static_cast<WORD>(name.offset.y)) << 16;
          const std::string text = name.textIsScale ? std::to_string(scale) : name.text;
          std::vector<std::pair<LONG, LONG>> points;
          for (auto [x, y] : name.points) points.emplace_back(left_ + x, top_ - y);
          auto buffer = BufferOf(TextRecord(points, {text}, name.image, 0,
                                            {1, scale, static_cast<LONG>(offset), 0}));
          point->AddCommand(ReadCommand(buffer.get(), point).release());
        }
      }
    }
    const std::string path = folder_.File("names.lyr");
    ASSERT_TRUE(written.Write(path.c_str()));
    backdrop_ = std::make_unique<FBackdrop>(&chart_, "");
    ASSERT_TRUE(backdrop_->Reload(path.c_str(), FBackdrop::kReloadClear, nullptr));
    layer_.RemoveAllFeatures(TRUE);
    backdrop_->BuildFeatures(&layer_, CWnd::FromHandle(progress_.hwnd()));
    ASSERT_EQ(layer_.GetFeatureCount(), 1);
  }
  FChartTextFeature* Names() const { return dynamic_cast<FChartTextFeature*>(layer_.GetFeatures().GetFeatureAt(0)); }
  // The text point features of a tile's image feature of the scale.
  std::vector<FTextpointFeature*> Points(int tile, LONG scale) const {
    // Reading an image's children makes them if they are still deferred, so this works before any
    // drawing too. The points come in the order they were written, which lets the tests pick them
    // by index.
    std::vector<FTextpointFeature*> points;
    const ROroFeature* tileFeature = Names()->GetChildFeatures().GetFeatureAt(tile);
    for (int i = 0; i < static_cast<int>(tileFeature->GetChildFeatures().GetCount()); ++i) {
      const ROroFeature* image = tileFeature->GetChildFeatures().GetFeatureAt(i);
      if (image->GetScale().GetValue() != scale) continue;
      for (int k = 0; k < static_cast<int>(image->GetChildFeatures().GetCount()); ++k)
        points.push_back(dynamic_cast<FTextpointFeature*>(image->GetChildFeatures().GetFeatureAt(k)));
    }
    return points;
  }

  // A 400 x 400 view at the scale whose top-left corner is (dx, dy) metres right of and below
  // the first tile's.
  void View(LONG scale = kScale, LONG dx = 0, LONG dy = 0) {
    // The context holds pointers to the DC and the transform, so it goes before they are replaced.
    // The new DC starts with no recorded calls, which is why tests call View again before a second
    // drawing.
    context_.reset();
    dc_ = std::make_unique<CRecordingDC>(kSide, kSide);
    const FGridPoint corner(left_ + dx, top_ - dy);
    view_ = std::make_unique<ROroTransform>(
        FGridRect(corner, FGridPoint(corner.GetX() + kSide * scale, corner.GetY() - kSide * scale)), FScale(scale, 1), -1);
    context_ = std::make_unique<ROroContext>(dc_.get(), view_.get());
  }
  FPoint Pixel(LONG x, LONG y) const { return view_->GridToPixel(FDecPoint(left_ + x, top_ - y)); }

  // Prepared and drawn as the layer does, in both passes (or only the first).
  void Show(int passes = 2) {
    // Prepare places the texts; the passes then draw them. Show(1) stops after pass 0, in which no
    // text may appear.
    layer_.Prepare(context_.get());
    for (int pass = 0; pass < passes; ++pass) {
      context_->PushPass(pass);
      for (FFeatureCursor cursor(&layer_.GetFeatures()); cursor.Next();)
        cursor.GetCurrentFeature()->Draw(context_.get(), context_->GetPixelRect());
      context_->PopPass();
    }
  }

  // The texts drawn, in order, with the colour each was drawn in.
  std::vector<Text> Texts() const {
    std::vector<Text> texts;
    COLORREF colour = kNone;
    for (const auto& call : platform::gdi::RecordedCalls(*dc_)) {
      // A TextOut record has no colour of its own, so the last SetTextColor before it is carried
      // along.
      if (call.name == "SetTextColor") colour = static_cast<COLORREF>(call.args[0]);
      if (call.name == "TextOut")
        texts.push_back({static_cast<LONG>(call.args[0]), static_cast<LONG>(call.args[1]),
                         call.text.substr(1, call.text.size() - 2), colour});
    }
    return texts;
  }
  // The texts themselves, shadows included.
  std::vector<std::string> Words() const {
    // A name with a shadow appears twice in a row, once for the shadow and once for itself.
    std::vector<std::string> words;
    for (const Text& text : Texts()) words.push_back(text.text);
    return words;
  }
  COLORREF At(const FPoint& pixel) const { return dc_->GetPixel(pixel.x, pixel.y); }
  // Pixels of the colour inside the rectangle.
  int Count(const FRect& rect, COLORREF colour) const {
    int count = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x) count += dc_->GetPixel(x, y) == colour;
    return count;
  }

  // Declared in order of use: manager_ needs folder_, chart_ needs manager_, and the backdrop and
  // features refer to chart_. Destruction runs backwards, so context_ goes before view_ and dc_
  // that it points to.
  platform::testing::TemporaryFolder folder_;
  BackdropApplication app_;
  FChartManager manager_{"charts.ini", folder_.Path().c_str(), "charts"};
  FChart chart_{&manager_, "Alps"};
  std::unique_ptr<FBackdrop> backdrop_;
  ModeLayer layer_;
  platform::testing::RecordingWindow progress_;
  std::unique_ptr<CRecordingDC> dc_;
  std::unique_ptr<ROroTransform> view_;
  std::unique_ptr<ROroContext> context_;
  LONG left_ = 0;
  LONG top_ = 0;
};

// --- The tree

TEST_F(TextFeatures, EachTileHoldsPerTextScaleTheNamesWhoseAnchorLiesInItEdgesIncluded) {
  // Tile 0's north-west corner is (0, 0); tile 1 lies east of it.
  Build({{{"Inside", {{6400, 6400}}},
          {"On the edge", {{0, 0}}},
          {"Fine only", {{12800, 6400}}, {8}},
          {"Nowhere", {}},
          {"East", {{150016, 6400}}}},
         {{"Second", {{150016, 6400}}}, {"Edge too", {{100000 + 6400, 0}}}}});
  // Names without a place or at other scales are ordinary input: the build reports nothing for
  // them.
  EXPECT_TRUE(BoxTexts().empty());
  const ROroFeature* names = Names();
  ASSERT_EQ(names->GetChildFeatures().GetCount(), 2);
  const auto progress = progress_.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP);
  EXPECT_EQ(progress.size(), 2u) << "a step per tile";
  for (int t = 0; t < 2; ++t) {
    const FFeatureOblist& images = names->GetChildFeatures().GetFeatureAt(t)->GetChildFeatures();
    ASSERT_EQ(images.GetCount(), 9);
    for (int i = 0; i < 9; ++i) {
      const auto* image = dynamic_cast<const FImageTextFeature*>(images.GetFeatureAt(i));
      ASSERT_TRUE(image);
      EXPECT_EQ(image->GetScale().GetValue(), 8 << i);
      const FGridRect rect = image->GetGridRect();
      const FGridRect tileRect = Tile(t)->GetTileRect();
      EXPECT_EQ(std::vector<double>({rect.Left(), rect.Top(), rect.Right(), rect.Bottom()}),
                std::vector<double>({tileRect.Left(), tileRect.Top(), tileRect.Right(), tileRect.Bottom()}));
    }
  }
  auto texts = [&](int tile, LONG scale) {
    std::vector<std::string> found;
    for (const FTextpointFeature* point : Points(tile, scale))
      found.push_back(point->GetTextCommand()->GetTextLines().GetHead().GetString());
    return found;
  };
  // Commands at 64 serve the text scales up to 80: 8 .. 64; "Fine only" (at 8) serves 8 alone.
  EXPECT_EQ(texts(0, 64), (std::vector<std::string>{"Inside", "On the edge"}));
  EXPECT_EQ(texts(0, 8), (std::vector<std::string>{"Inside", "On the edge", "Fine only"}));
  // 128 lies above the 80 that a command at 64 reaches, so the image exists but stays empty.
  EXPECT_TRUE(texts(0, 128).empty());
  // Points on the northern edge count. East, written under tile 0 but placed at 150016, appears in
  // neither tile, because an image searches its own tile's sublayer and keeps what lies in its
  // rectangle.
  EXPECT_EQ(texts(1, 64), (std::vector<std::string>{"Second", "Edge too"}));
}

// Text points are made when first asked for: those a drawing at one scale made and those made
// later for the other scales are the ones, in the order and with the names, that readers find
// when nothing was drawn.
TEST_F(TextFeatures, ADrawingAtOneScaleLeavesEveryReaderTheSameNamesAtEveryScale) {
  const std::vector<std::vector<Name>> tiles{
      {{"Inside", {{6400, 6400}}}, {"Fine only", {{12800, 6400}}, {8}}, {"Coarse", {{19200, 6400}}, {1024}}},
      {{"Second", {{150016, 6400}}}}};
  auto everyPoint = [&] {
    std::vector<std::string> found;
    FFeatureList all;
    // Collecting the descendants makes the points that are still deferred. Scale, words and
    // feature name together show both the order and the identity of what was made.
    Names()->CollectDescendants(all);
    for (int i = 0; i < static_cast<int>(all.GetCount()); ++i)
      if (const auto* point = dynamic_cast<const FTextpointFeature*>(all.GetFeatureAt(i)))
        found.push_back(std::to_string(point->GetScale().GetValue()) + " " +
                        point->GetTextCommand()->GetTextLines().GetHead().GetString() + " " +
                        point->GetName().GetString());
    return found;
  };
  Build(tiles);
  // Read with nothing drawn, so this list comes from deferred building alone and serves as the
  // reference for the drawn tree below.
  const std::vector<std::string> unshown = everyPoint();
  EXPECT_EQ(unshown.size(), 17u) << "Inside and Second at 8 .. 64, Fine only at 8, Coarse at 8 .. 1024";
  Build(tiles);
  View();
  Show();
  // Fine only has no command at 64, and Second at 150016 metres lies outside the 25600 the view
  // covers.
  EXPECT_EQ(Words(), (std::vector<std::string>{"Inside", "Inside", "Coarse", "Coarse"}));
  EXPECT_EQ(everyPoint(), unshown);
  // One chart feature, two tiles, nine images under each and the 17 points: 38.
  EXPECT_EQ(Names()->CountFeatures(), 1 + 2 + 2 * 9 + 17);
}

// --- The definition

TEST_F(TextFeatures, KeywordsGiveTheSymbolByKeywordIdAndTheTextFlags) {
  struct Case {
    const char* keywords;
    LONG symbol;
    DWORD flags;
  };
  // Keywords are matched by exact case, so Oblique sets no flag and Spot has no id. The word photo
  // shows that an id is taken from the keyword table whether or not the layer has an image for it.
  const Case cases[] = {
      {"symbol=spot", 31, 0},     {"symbol=cairn,oblique", 32, 1}, {"symbol=null", 0, 0},
      {"", 0, 0},                 {"symbol=peak", 0, 0},           {"symbol=", 0, 0},
      {"rotated", 0, 2},          {"oblique,rotated", 0, 3},       {"Oblique,symbol=Spot", 0, 0},
      {"symbol=photo", 4, 0},
  };
  FChartTextSublayer sublayer(kChartTextSublayer, nullptr, nullptr, "Alps.names");
  sublayer.SetSublayerKey(kNamesKey);
  for (const Case& c : cases) {
    Define(c.keywords);
    const FChartTextFeature feature(&layer_, &sublayer);
    EXPECT_EQ(feature.GetSymbol(), c.symbol) << c.keywords;
    EXPECT_EQ(feature.GetTextFlags(), c.flags) << c.keywords;
  }
}

TEST_F(TextFeatures, TheScaleStepsFontAndLookValuesArePushedAndPoppedAsTheTextLook) {
  // Steps 8, 16, 32 ...: index 0 "Arial 10A" (2, 3), index 1 "Arial 12B" (4, 0), index 2 a
  // name in the wrong case, index 3 none.
  Define("", "red,white", "((Arial 10A,2,3),(Arial 12B,4),(arial 10a,5,6),())");
  Build({{{"Inside", {{6400, 6400}}}}});
  struct Case {
    int index;
    const char* font;
    LONG extra;
    LONG gap;
  };
  // The second look has no third value, which reads as 0. The third names a font in the wrong
  // case: the font is not found and the outer one stays, yet its spacing 5 and 6 is pushed.
  const Case cases[] = {{0, "Arial 10A", 2, 3}, {1, "Arial 12B", 4, 0}, {2, nullptr, 5, 6}, {3, nullptr, 0, 0}};
  FDrawFont* outer = dynamic_cast<FDrawFont*>(app_.document.GetMapFonts().FindByName("Arial 08A"));
  ASSERT_TRUE(outer);
  View();
  // Values the looks do not use, so what shows through or comes back after the pop can be told
  // apart.
  context_->PushFont(outer);
  context_->PushTextSpacing(9, 9);
  for (const Case& c : cases) {
    auto* image = dynamic_cast<FImageTextFeature*>(Names()->GetChildFeatures().GetFeatureAt(0)->GetChildFeatures().GetFeatureAt(c.index));
    image->PushTextLook(context_.get());
    EXPECT_EQ(context_->GetFont()->GetName(), c.font ? c.font : "Arial 08A") << c.index;
    EXPECT_EQ(context_->GetCharacterExtra(), c.extra) << c.index;
    EXPECT_EQ(context_->GetLineGap(), c.gap) << c.index;
    // For the last two looks the pop must leave the font alone: none was pushed, and an
    // unconditional pop would take the outer one.
    image->PopTextLook(context_.get());
    EXPECT_EQ(context_->GetFont(), outer) << c.index;
    EXPECT_EQ(context_->GetCharacterExtra(), 9) << c.index;
  }
}

TEST_F(TextFeatures, TextsTakeTheTextAndSecondColourOfTheContextsModeWithTheShadowFirstAndInPassOneOnly) {
  Define("");
  Build({{{"Inside", {{6400, 6400}}}}});
  View();
  Show(1);
  EXPECT_TRUE(Texts().empty()) << "nothing in pass 0";
  View();
  Show();
  const FPoint anchor = Pixel(6400, 6400);
  std::vector<Text> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].colour, kWhite) << "the shadow in the second colour";
  // The shadow lies one pixel right of and below the text and is drawn first, so the text covers
  // it where they overlap.
  EXPECT_EQ(texts[0].x, anchor.x + 1);
  EXPECT_EQ(texts[0].y, anchor.y + 1);
  EXPECT_EQ(texts[1].colour, kRed);
  EXPECT_EQ(texts[1].x, anchor.x);
  EXPECT_EQ(texts[1].y, anchor.y);

  View();
  // The mode chooses the colour column when the style is pushed, so the same features change
  // colour without being built again.
  context_->PushMode("briefing");
  Show();
  texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].colour, kBlue);
  EXPECT_EQ(texts[1].colour, kGreen);

  // The definitions have no colour named unknown, and the text is then drawn once, without a
  // shadow.
  Define("", "red,unknown");
  Build({{{"Inside", {{6400, 6400}}}}});
  View();
  Show();
  EXPECT_EQ(Words(), std::vector<std::string>{"Inside"}) << "no shadow without a second colour";
}

// --- Choice of the text scale

TEST_F(TextFeatures, TheSmallestTextScaleWithinAnEighthAboveTheMapScaleServesIt) {
  Define("");
  // A point with a command per text scale, each command's text its scale.
  Name point{"", {{51200, 51200}}, {}};
  // Nine commands, 8 to 2048, so the words drawn tell which scale's image was chosen.
  for (LONG scale = 8; scale <= 2048; scale *= 2) point.scales.push_back(scale);
  point.textIsScale = true;
  Build({{point}});
  struct Case {
    LONG mapScale;
    const char* shown;  // the last text drawn (none: no text)
  };
  // The limits lie at nine eighths: 64 x 9 / 8 = 72 still takes 64, 73 goes to 128, and 2048 x 9 /
  // 8 = 2304 is the last map scale with texts. A map scale of 5 takes the smallest image, 8.
  const Case cases[] = {{64, "64"}, {72, "64"}, {73, "128"}, {8, "8"}, {5, "8"}, {2304, "2048"}, {2305, nullptr}};
  for (const Case& c : cases) {
    View(c.mapScale, 51200 - 200 * c.mapScale, 51200 - 200 * c.mapScale);
    Show();
    const std::vector<std::string> words = Words();
    if (!c.shown) {
      EXPECT_TRUE(words.empty()) << c.mapScale;
      continue;
    }
    EXPECT_EQ(words, (std::vector<std::string>{c.shown, c.shown})) << c.mapScale;
  }
}

// --- Placement

TEST_F(TextFeatures, TheAnchorIsThePointsPixelMovedByTheOffsetZoomedWhenPrinting) {
  Define("");
  Build({{{"Offset", {{6400, 6400}}, {kScale}, {4, -2}}}});
  for (const bool printing : {false, true}) {
    View();
    if (printing) context_->GetPlusContext().PushFlags(kPrinting);
    Show();
    const FTextpointFeature* point = Points(0, kScale).at(0);
    const FPoint pixel = Pixel(6400, 6400);
    // The font's zoom pair is (5,2).
    const FPoint offset = printing ? FPoint(10, -5) : FPoint(4, -2);
    EXPECT_EQ(point->GetPixelRect().left, pixel.x + offset.x) << printing;
    EXPECT_EQ(point->GetPixelRect().top, pixel.y + offset.y) << printing;
    const std::vector<Text> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].x, pixel.x + offset.x);
    if (printing) context_->GetPlusContext().PopFlags();
  }
}

TEST_F(TextFeatures, ANameOutsideTheViewWhoseSpotTouchesItIsPlacedAndOnlyItsSpotDrawn) {
  // The spot is 7 pixels wide at 64 m a pixel; the text starts 8 pixels right of the point.
  Build({{{"Beyond", {{kSide * kScale, 6400}}, {kScale}, {8, 0}},
          {"Far", {{(kSide + 10) * kScale, 6400}}},
          {"Across", {{(kSide - 10) * kScale, 12800}}}}});
  // Beyond lies at pixel 400, one past the last column, so its spot covers 397 to 403 and shows
  // three columns; its text starts at 408. Far's spot starts at 407.
  View();
  Show();
  const std::vector<FTextpointFeature*> points = Points(0, kScale);
  ASSERT_EQ(points.size(), 3u);
  const FRect spot = points[0]->GetSymbolRect();
  ASSERT_FALSE(spot.IsUndefined());
  EXPECT_FALSE(points[0]->GetPixelRect().IsUndefined()) << "placed";
  // A placed text may lie wholly outside the view when its spot brought it in; Draw then leaves
  // the text out.
  EXPECT_GE(points[0]->GetPixelRect().left, kSide);
  EXPECT_EQ(Words(), (std::vector<std::string>{"Across", "Across"}))
      << "only the text that meets the clip rectangle is drawn";
  EXPECT_EQ(At(FPoint(kSide - 1, spot.Centre().y)), kRed) << "the spot's edge inside the view";
  EXPECT_TRUE(points[1]->GetPixelRect().IsUndefined()) << "neither text nor spot touches the view";
  EXPECT_TRUE(points[1]->GetSymbolRect().IsUndefined());
}

TEST_F(TextFeatures, APlainNameStartingWestOrNorthOfTheViewIsPlacedWhenItsTextReachesIn) {
  // No spot, so the text alone decides; the view starts 2 pixels right of and below each of the
  // first two anchors, and ends a pixel before the last two.
  Define("");
  Build({{{"Westward", {{2 * kScale, 100 * kScale}}},
          {"Northward", {{100 * kScale, 2 * kScale}}},
          {"Eastward", {{(kSide + 5) * kScale, 100 * kScale}}},
          {"Southward", {{100 * kScale, (kSide + 5) * kScale}}}}});
  // The view starts at (4, 4) pixels, so anchors at 2 fall on -2, and it ends at 404, a pixel
  // before the anchors at 405.
  View(kScale, 4 * kScale, 4 * kScale);
  Show();
  const std::vector<FTextpointFeature*> points = Points(0, kScale);
  ASSERT_EQ(points.size(), 4u);
  ASSERT_FALSE(points[0]->GetPixelRect().IsUndefined());
  EXPECT_EQ(points[0]->GetPixelRect().left, -2);
  ASSERT_FALSE(points[1]->GetPixelRect().IsUndefined());
  EXPECT_EQ(points[1]->GetPixelRect().top, -2);
  // These two take the early way out of ScaleFeature, before their texts are measured; the first
  // two must not, since their texts reach into the view.
  EXPECT_TRUE(points[2]->GetPixelRect().IsUndefined());
  EXPECT_TRUE(points[3]->GetPixelRect().IsUndefined());
  EXPECT_EQ(Words(), (std::vector<std::string>{"Westward", "Westward", "Northward", "Northward"}));
}

TEST_F(TextFeatures, OverlappingNamesAreBothDrawnTheLaterOverTheEarlier) {
  Build({{{"Lower", {{6400, 6400}}}, {"Upper", {{6400 + 2 * kScale, 6400 + kScale}}}}});
  View();
  Show();
  EXPECT_EQ(Words(), (std::vector<std::string>{"Lower", "Lower", "Upper", "Upper"}));
  const std::vector<FTextpointFeature*> points = Points(0, kScale);
  EXPECT_TRUE(points[0]->GetPixelRect().Intersects(points[1]->GetPixelRect()));
}

// --- Modes

TEST_F(TextFeatures, PhotoModeShowsSimplifiedNamesOnlyWhereItsValueFilterAndPhotoTileAllow) {
  // Tile 0 has its photo companion, tile 1 has none.
  tile_testing::TileLayout layout;
  layout.north = 200000;
  layout.east = 100000;
  layout.south = 100000;
  std::filesystem::create_directories(chart_.GetTilesFolder().GetString());
  tile_testing::WriteBytes(chart_.GetTilePath(Tile(0)->GetColumn(), Tile(0)->GetRow(), "photo").GetString(),
                           tile_testing::TileBytes(layout));
  // Load looks for the photo file, so it must come after the file is written.
  ASSERT_TRUE(Tile(0)->Load());
  ASSERT_TRUE(Tile(0)->GetPhotoTile());
  ASSERT_FALSE(Tile(1)->GetPhotoTile());
  struct Case {
    LONG mode;
    const char* keywords;
    const char* filter;
    int tile;
    bool texts;
    bool spot;
  };
  // In photo mode simplify shows the text without its spot, a value such as norm shows both, and
  // hide or no value shows neither. The last row uses a mode that is neither topographic nor
  // photo: nothing is shown although the filter allows texts.
  const Case cases[] = {
      {kBackdropTopo, "symbol=spot,photo=simplify", "text", 0, true, true},
      {kBackdropPhoto, "symbol=spot,photo=simplify", "text", 0, true, false},
      {kBackdropPhoto, "symbol=spot,photo=simplify", "coast,text", 0, true, false},
      {kBackdropPhoto, "symbol=spot,photo=norm", "text", 0, true, true},
      {kBackdropPhoto, "symbol=spot", "text", 0, false, false},
      {kBackdropPhoto, "symbol=spot,photo=hide", "text", 0, false, false},
      {kBackdropPhoto, "symbol=spot,photo=simplify", "coast", 0, false, false},
      {kBackdropPhoto, "symbol=spot,photo=simplify", "text", 1, false, false},
      {1, "symbol=spot,photo=simplify", "text", 0, false, false},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.mode) + " " + c.keywords + " " + c.filter + " " + std::to_string(c.tile);
    Define(c.keywords);
    // The filter is read anew at each drawing in photo mode, so the features need no notice of the
    // change.
    ASSERT_TRUE(GetApplicationProfile()->WriteString("MAP LAYER FILTERS", "Backdrop", c.filter));
    const LONG x = c.tile * 100000 + 51200;
    std::vector<std::vector<Name>> tiles(2);
    tiles[static_cast<std::size_t>(c.tile)] = {{"Town", {{x, 51200}}, {kScale}, {8, -4}}};
    Build(tiles);
    // Features ask the layer for its mode while placing and drawing, so it can change after Build.
    layer_.mode_ = c.mode;
    View(kScale, x - 200 * kScale, 51200 - 200 * kScale);
    Show();
    const FPoint pixel = Pixel(x, 51200);
    const std::vector<Text> texts = Texts();
    EXPECT_EQ(texts.size(), c.texts ? 2u : 0u) << label;
    EXPECT_EQ(At(pixel) == kRed, c.spot) << label;
    if (texts.size() != 2) continue;
    const FRect placed = Points(c.tile, kScale).at(0)->GetPixelRect();
    const bool simplified = c.mode == kBackdropPhoto && CString(c.keywords).Find("simplify") >= 0;
    if (simplified) {
      // Half the placed size is added to the drawn corner to get the middle. A difference of 1 is
      // allowed for the halving of odd sizes.
      EXPECT_LE(std::abs(texts[1].x + (placed.right - placed.left) / 2 - pixel.x), 1) << label << ": centred on the point";
      EXPECT_LE(std::abs(texts[1].y + (placed.bottom - placed.top) / 2 - pixel.y), 1) << label;
    } else {
      EXPECT_EQ(texts[1].x, pixel.x + 8) << label;
      EXPECT_EQ(texts[1].y, pixel.y - 4) << label;
    }
  }
}

// --- Oblique and rotated

TEST_F(TextFeatures, ObliqueAndRotatedNamesAreImagesInTheTextColourAtTheRectanglesTopLeft) {
  // A direction line running north: the rotated image stands upright.
  const std::vector<std::pair<LONG, LONG>> line = {{6400, 6400}, {6400, 6400}, {6400, 6400}, {6400, 6400 - 6400}};
  struct Case {
    const char* keywords;
    bool prepared;
    bool printing;
    bool tall;
  };
  // A prepared image is 6 x 2 even for a rotated name, so tall is false there. Printing ignores
  // the prepared image, and with both keywords the turned extent decides, which makes the name
  // tall.
  const Case cases[] = {
      {"oblique", true, false, false},  {"rotated", true, false, false}, {"oblique", false, false, false},
      {"rotated", false, false, true},  {"oblique", true, true, false},  {"oblique,rotated", false, false, true},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.keywords) + (c.prepared ? " prepared" : "") + (c.printing ? " printing" : "");
    Define(c.keywords);
    Build({{{"Long river name", line, {kScale}, {0, 0}, c.prepared ? PreparedImage() : std::vector<BYTE>{}}}});
    View();
    if (c.printing) context_->GetPlusContext().PushFlags(kPrinting);
    Show();
    if (const char* pictures = std::getenv("SKORVELAN_PICTURES"))
      platform::testing::SaveDCPng(*dc_, std::string(pictures) + "/text_features_" + std::to_string(&c - cases) + ".png");
    const FRect placed = Points(0, kScale).at(0)->GetPixelRect();
    const FPoint pixel = Pixel(6400, 6400);
    EXPECT_EQ(placed.left, pixel.x) << label;
    EXPECT_EQ(placed.top, pixel.y) << label;
    EXPECT_TRUE(Texts().empty()) << label << ": no TextOut";
    if (c.prepared && !c.printing) {
      EXPECT_EQ((placed.right - placed.left), 6) << label;
      EXPECT_EQ((placed.bottom - placed.top), 2) << label;
      EXPECT_EQ(At(FPoint(placed.left + 4, placed.top + 1)), kRed) << label << ": the image's opaque pixel";
      EXPECT_EQ(At(FPoint(placed.left + 1, placed.top + 1)), kWhite) << label;
    } else {
      EXPECT_EQ((placed.bottom - placed.top) > (placed.right - placed.left), c.tall) << label;
      EXPECT_GT(placed.right - placed.left, 6) << label << ": the whole text, not the prepared image";
      EXPECT_GT(Count(placed, kRed) + Count(placed, kWhite), 0) << label;
      // Image edges may blend text colour with background, so any pixel clearly redder than green
      // counts: red less green is 200 for kRed and 0 for white.
      int inked = 0;
      for (LONG y = placed.top; y < placed.bottom; ++y)
        for (LONG x = placed.left; x < placed.right; ++x) inked += GetRValue(At(FPoint(x, y))) > GetGValue(At(FPoint(x, y))) + 60;
      EXPECT_GT(inked, 5) << label << ": the text colour inked";
    }
    if (c.printing) context_->GetPlusContext().PopFlags();
  }
  // Printing zooms the sheared extent by (5,2).
  Define("oblique");
  Build({{{"Long river name", line}}});
  View();
  Show();
  auto width = [&] {
    const FRect placed = Points(0, kScale).at(0)->GetPixelRect();
    return placed.right - placed.left;
  };
  const LONG screen = width();
  View();
  context_->GetPlusContext().PushFlags(kPrinting);
  Show();
  // Integer division drops the half pixel of an odd width; the margin of 3 covers it and other
  // rounding.
  EXPECT_NEAR(width(), screen * 5 / 2, 3);
  context_->GetPlusContext().PopFlags();
}

// --- Stacks

TEST_F(TextFeatures, EveryStackPushedAroundAFeatureIsPoppedAgain) {
  FDrawFont* outer = dynamic_cast<FDrawFont*>(app_.document.GetMapFonts().FindByName("Arial 08A"));
  for (const char* keywords : {"symbol=spot", "symbol=cairn,oblique", "rotated", "symbol=spot,photo=simplify"}) {
    // The second font is unknown to the document, so both ways through PushTextLook, with and
    // without a pushed font, are tried for balance.
    for (const CString& fonts : {Steps("(Arial 10A,1,2)"), Steps("(No such font,1,2)")}) {
      Define(keywords, "red,white", fonts);
      // One plain name and one with a prepared image take the different drawing paths under
      // oblique and rotated.
      Build({{{"One", {{6400, 6400}}}, {"Two", {{12800, 6400}}, {kScale}, {0, 0}, PreparedImage()}}});
      View();
      // Marker values: a missing pop would leave a feature's value on top of them and an extra one
      // would remove them.
      context_->PushSymbolId(77);
      context_->PushTextOptions(0x40);
      context_->PushColours(kBlue, kGreen, kBlue, kGreen);
      context_->PushFont(outer);
      context_->PushTextSpacing(9, 8);
      Show();
      const std::string label = std::string(keywords) + " " + fonts.GetString();
      EXPECT_EQ(context_->GetSymbolId(), 77u) << label;
      EXPECT_EQ(context_->GetTextOptions(), 0x40u) << label;
      EXPECT_EQ(context_->GetColour(), kBlue) << label;
      EXPECT_EQ(context_->GetSecondColour(), kGreen) << label;
      EXPECT_EQ(context_->GetThirdColour(), kBlue) << label;
      EXPECT_EQ(context_->GetFillColour(), kGreen) << label;
      EXPECT_EQ(context_->GetFont(), outer) << label;
      EXPECT_EQ(context_->GetCharacterExtra(), 9) << label;
      EXPECT_EQ(context_->GetLineGap(), 8) << label;
      context_->PopTextSpacing();
      context_->PopFont();
      context_->PopColours();
      context_->PopTextOptions();
      context_->PopSymbolId();
      EXPECT_EQ(context_->GetSymbolId(), 0u) << label;
      EXPECT_EQ(context_->GetTextOptions(), 0u) << label;
      EXPECT_EQ(context_->GetFont(), nullptr) << label;
      EXPECT_EQ(context_->GetCharacterExtra(), 0) << label;
    }
  }
  // Without a font of its own or on the context nothing is placed or drawn.
  Define("symbol=spot", "red,white", Steps("(No such font,1,2)"));
  // ScaleFeature of a text point returns at once when the context has no font, so the spot is not
  // placed either.
  Build({{{"One", {{6400, 6400}}}}});
  View();
  Show();
  EXPECT_TRUE(Points(0, kScale).at(0)->GetPixelRect().IsUndefined());
  EXPECT_TRUE(Texts().empty());
}

// --- Failures

TEST_F(TextFeatures, MissingLinksAndStylesAreLogicErrorsAndAFailedAllocationAMemoryError) {
  const int logic = app_.app.GetLogicErrors();
  FChartTextFeature names(&layer_, nullptr);
  names.BuildHierarchy(&layer_, nullptr);
  FTileTextFeature noSublayer(&layer_, nullptr);
  noSublayer.BuildImages(&layer_);
  // Without a backdrop the sublayer is bound to no tile, which leads past the first check to the
  // second.
  FTileTextSublayer unbound(kTileTextSublayer, nullptr, nullptr, "x");
  FTileTextFeature noTile(&layer_, &unbound);
  noTile.BuildImages(&layer_);
  for (const char* site : {"ChrtTxtFeat:BldHrchy:E001", "TileTxtFeat:BldImgs:E001", "TileTxtFeat:BldImgs:E002"})
    EXPECT_TRUE(BoxShows(site)) << site;
  EXPECT_EQ(names.GetChildFeatures().GetCount(), 0);
  EXPECT_EQ(noTile.GetChildFeatures().GetCount(), 0);
  platform::testing::ForgetShownMessageBoxes();

  Build({{{"One", {{6400, 6400}}}, {"Two", {{12800, 6400}}}, {"Three", {{19200, 6400}}}}});
  auto* tile = dynamic_cast<FTileTextFeature*>(Names()->GetChildFeatures().GetFeatureAt(0));
  {
    StylelessDocument styleless;
    styleless.OnNewDocument();
    ASSERT_FALSE(styleless.GetTextStyles());
    // From here GetActiveMapDocument gives the styleless document. It must be swapped back before
    // the block ends and destroys it.
    app_.app.SetDefaultDocument(&styleless);
    // Shares the entity of a properly built tile, so the checks for sublayer and tile pass and the
    // third is reached.
    FTileTextFeature again(&layer_, tile->GetEntity());
    again.BuildImages(&layer_);
    app_.app.SetDefaultDocument(&app_.document);
    EXPECT_TRUE(BoxShows("TileTxtFeat:BldImgs:E003"));
    EXPECT_EQ(again.GetChildFeatures().GetCount(), 0);
  }
  // One error from the chart feature and three from tile features.
  EXPECT_EQ(app_.app.GetLogicErrors() - logic, 4);
  platform::testing::ForgetShownMessageBoxes();

  // The second text point cannot be allocated: the first stays, the rest of the tile is skipped.
  const FNestedCSVList looks(tile->GetDefinitionField(7), FALSE, TRUE);
  // Built apart from the tree, so its failure leaves the layer's own images untouched.
  FImageTextFeature image(&layer_, tile, Tile(0), FScale(kScale, 1), looks);
  const int memory = app_.app.GetMemoryErrors();
  // The first point uses up the allowance and the second gets null. The limit is lifted before the
  // checks, so their own allocations are not made to fail.
  nothrowAllowance = 1;
  image.BuildFeatures(tile->GetEntity()->GetChildList());
  nothrowAllowance = -1;
  EXPECT_EQ(app_.app.GetMemoryErrors() - memory, 1);
  EXPECT_TRUE(BoxShows("ImgTxtFeat:BldFeats:E001"));
  EXPECT_EQ(image.GetChildFeatures().GetCount(), 1);
  // One box, not two: the loop returns at the first failure and does not try Three.
  EXPECT_EQ(BoxTexts().size(), 1u);

  // The rest of the map draws.
  platform::testing::ForgetShownMessageBoxes();
  View();
  Show();
  EXPECT_EQ(Words().size(), 6u);
}

}  // namespace backdrop_text_features_test
