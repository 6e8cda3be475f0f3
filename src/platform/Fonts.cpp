// Fixed-pitch text through fontconfig and SDL_ttf, shared by both backends.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/Core.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/WindowLimits.h"

namespace plat {

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans Mono";
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// Faces of the engine's home system that mean "the usual monospace font".
constexpr const char* kMonoAliases[] = {"Fixedsys", "Courier New", "Courier", "Terminal",
                                        "System", "Lucida Console", "Consolas"};

struct Glyph {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

// The character cells of a font in one pair of colours, each made on first
// use: the glyph blended over the background, width x height pixels, top line
// first.
struct ColourCells {
  struct Cell {
    int width = -1;  // not made yet
    std::vector<uint32_t> pixels;
  };
  uint32_t text = 0, back = 0;
  std::array<Cell, 256> cells;
};

// Consoles swap between two pairs; a few more keep changing colours cheap.
constexpr size_t kColourPairs = 8;
// The cells of every pair are kept while all of them together stay within this; a larger font's
// characters are blended straight into the window, each as often as it is drawn.
constexpr size_t kCellCacheBytes = size_t(32) << 20;
// The glyph images a font keeps (and the font library keeps beside them) are let go at this,
// so that a large font holds about one cell's worth, not a cell for every character.
constexpr size_t kGlyphCacheBytes = size_t(32) << 20;

struct Font {
  TTF_Font* ttf = nullptr;
  int pointSize = 0;
  int glyphTop = 0;  // rows of the cell above the glyph image
  FontMetrics metrics;
  std::array<int, 256> cellWidths{};  // known without drawing the character
  bool keepsCells = false;
  std::map<unsigned, Glyph> glyphs;
  size_t glyphBytes = 0;                               // of the images in glyphs
  std::vector<std::unique_ptr<ColourCells>> coloured;  // the latest used first
  ~Font() {
    if (ttf) TTF_CloseFont(ttf);
  }
};

struct FontTable {
  std::map<FontId, std::unique_ptr<Font>> fonts;
  std::map<int, FontId> stock;
  FontId nextId = 1;
  ~FontTable() {
    fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
  }
};

std::unique_ptr<FontTable> g_fonts;

FontTable& Table() {
  if (!g_fonts) {
    if (!TTF_WasInit()) TTF_Init();
    g_fonts = std::make_unique<FontTable>();
  }
  return *g_fonts;
}

std::string FindFontFile(const char* face, int weight) {
  // The same face on every machine, whatever else is installed.
  std::string family = face && *face ? face : kDefaultFamily;
  for (const char* alias : kMonoAliases)
    if (strcasecmp(family.c_str(), alias) == 0) family = kDefaultFamily;
  std::string file;
  if (FcInit()) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (weight > 0)
      FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddString(pat, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  return file.empty() ? kFallbackFile : file;
}

// The largest point size whose line height fits the asked cell height, in *size.
TTF_Font* OpenAtHeight(const std::string& file, int pixelHeight, int* size) {
  *size = std::max(pixelHeight, 1);
  TTF_Font* f = TTF_OpenFont(file.c_str(), *size);
  if (!f) return nullptr;
  while (*size > 1 && TTF_FontHeight(f) > pixelHeight) {
    --*size;
    if (TTF_SetFontSize(f, *size) != 0) break;
  }
  return f;
}

// The width DrawText gives the character's cell.
int CellWidth(TTF_Font* ttf, int blankWidth, uint8_t ch) {
  int advance = 0;
  TTF_GlyphMetrics32(ttf, Cp1252ToUnicode(ch), nullptr, nullptr, nullptr, nullptr, &advance);
  return advance > 0 ? advance : blankWidth;
}

// The cell is exactly the asked height, as the engine's fonts always were;
// the face's own line sits in its middle. None whose cell no window could hold.
FontId AddFont(TTF_Font* ttf, int pointSize, int cellHeight, bool bold) {
  if (!ttf) return 0;
  if (bold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
  auto font = std::make_unique<Font>();
  font->ttf = ttf;
  font->pointSize = pointSize;
  FontMetrics& m = font->metrics;
  m.height = std::max(cellHeight, TTF_FontHeight(ttf));
  font->glyphTop = (m.height - TTF_FontHeight(ttf)) / 2;
  m.fixedPitch = TTF_FontFaceIsFixedWidth(ttf) != 0;
  int advance = 0;
  if (TTF_GlyphMetrics32(ttf, ' ', nullptr, nullptr, nullptr, nullptr, &advance) == 0)
    m.blankWidth = advance;
  for (unsigned ch = 32; ch < 256; ++ch)
    if (TTF_GlyphMetrics32(ttf, Cp1252ToUnicode(uint8_t(ch)), nullptr, nullptr, nullptr,
                           nullptr, &advance) == 0)
      m.maxCharWidth = std::max(m.maxCharWidth, advance);
  for (unsigned ch = 0; ch < 256; ++ch)
    font->cellWidths[ch] = std::max(CellWidth(ttf, m.blankWidth, uint8_t(ch)), 0);
  m.cellAdvance = font->cellWidths[0];
  for (const int width : font->cellWidths)
    if (width != m.cellAdvance) m.cellAdvance = 0;
  if (m.height > kMaxWindowSide || m.maxCharWidth > kMaxWindowSide) return 0;
  const int widest = *std::max_element(font->cellWidths.begin(), font->cellWidths.end());
  font->keepsCells =
      size_t(widest) * size_t(m.height) * sizeof(uint32_t) * 256 * kColourPairs <= kCellCacheBytes;
  FontTable& t = Table();
  FontId id = t.nextId++;
  t.fonts[id] = std::move(font);
  return id;
}

Font* Lookup(FontId id) {
  FontTable& t = Table();
  auto it = t.fonts.find(id);
  return it == t.fonts.end() ? nullptr : it->second.get();
}

const Glyph& GlyphFor(Font& font, unsigned cp) {
  auto it = font.glyphs.find(cp);
  if (it != font.glyphs.end()) return it->second;
  if (font.glyphBytes > kGlyphCacheBytes) {
    font.glyphs.clear();
    font.glyphBytes = 0;
    // Setting the size again empties the library's own store of rendered glyphs.
    TTF_SetFontSize(font.ttf, font.pointSize);
  }
  Glyph g;
  SDL_Color white{255, 255, 255, 255};
  if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font.ttf, cp, white)) {
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != s) SDL_FreeSurface(s);
    if (argb) {
      g.width = argb->w;
      g.height = argb->h;
      g.alpha.resize(size_t(g.width) * size_t(g.height));
      for (int y = 0; y < g.height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < g.width; ++x) g.alpha[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(row[x] >> 24);
      }
      SDL_FreeSurface(argb);
    }
  }
  font.glyphBytes += g.alpha.size();
  return font.glyphs.emplace(cp, std::move(g)).first->second;
}

uint32_t Blend(uint32_t back, uint32_t fore, unsigned a) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    unsigned b = (back >> shift) & 0xFF, f = (fore >> shift) & 0xFF;
    out |= ((b * (255 - a) + f * a + 127) / 255) << shift;
  }
  return out;
}

// The pixel of a character's cell x across and y down: its glyph blended over the background.
uint32_t CellPixel(const Font& font, const Glyph& g, uint32_t textRgb, uint32_t backRgb, int x,
                   int y) {
  const int gy = y - font.glyphTop;
  const unsigned a = x < g.width && gy >= 0 && gy < g.height
                         ? g.alpha[size_t(gy) * size_t(g.width) + size_t(x)]
                         : 0;
  return a ? Blend(backRgb, textRgb, a) : backRgb;
}

ColourCells& CellsIn(Font& font, uint32_t textRgb, uint32_t backRgb) {
  auto& pairs = font.coloured;
  auto it = std::find_if(pairs.begin(), pairs.end(),
                         [&](const auto& c) { return c->text == textRgb && c->back == backRgb; });
  if (it == pairs.end()) {
    if (pairs.size() == kColourPairs) pairs.pop_back();
    auto cells = std::make_unique<ColourCells>();
    cells->text = textRgb;
    cells->back = backRgb;
    pairs.insert(pairs.begin(), std::move(cells));
  } else {
    std::rotate(pairs.begin(), it, it + 1);
  }
  return *pairs.front();
}

const ColourCells::Cell& CellOf(Font& font, ColourCells& colours, uint8_t ch) {
  ColourCells::Cell& cell = colours.cells[ch];
  if (cell.width >= 0) return cell;
  const Glyph& g = GlyphFor(font, Cp1252ToUnicode(ch));
  cell.width = font.cellWidths[ch];
  const int h = font.metrics.height;
  cell.pixels.resize(size_t(cell.width) * size_t(h));
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < cell.width; ++cx)
      cell.pixels[size_t(cy) * size_t(cell.width) + size_t(cx)] =
          CellPixel(font, g, colours.text, colours.back, cx, cy);
  return cell;
}

// The part a of the character's cell at (x, y) into the window.
void DrawCell(Window& w, Font& font, ColourCells* colours, uint32_t textRgb, uint32_t backRgb,
              uint8_t ch, long long x, long long y, const Area& a) {
  if (colours) {
    const ColourCells::Cell& cell = CellOf(font, *colours, ch);
    for (long long py = a.y0; py < a.y1; ++py)
      std::memcpy(&w.pixels[size_t(py) * size_t(w.width) + size_t(a.x0)],
                  &cell.pixels[size_t(py - y) * size_t(cell.width) + size_t(a.x0 - x)],
                  size_t(a.x1 - a.x0) * sizeof(uint32_t));
    return;
  }
  const Glyph& g = GlyphFor(font, Cp1252ToUnicode(ch));
  for (long long py = a.y0; py < a.y1; ++py)
    for (long long px = a.x0; px < a.x1; ++px)
      w.pixels[size_t(py) * size_t(w.width) + size_t(px)] =
          CellPixel(font, g, textRgb, backRgb, int(px - x), int(py - y));
}

}  // namespace

FontId GetStockFont(int stockId) {
  FontTable& t = Table();
  auto it = t.stock.find(stockId);
  if (it != t.stock.end()) return it->second;
  // 16: the system fixed font, 11: the ANSI fixed font (a Courier).
  int height = stockId == 11 ? 13 : 15;
  if (stockId != 11 && stockId != 16) return 0;
  int size = 0;
  TTF_Font* ttf =
      OpenAtHeight(FindFontFile(stockId == 11 ? "Courier" : "Fixedsys", 0), height, &size);
  FontId id = AddFont(ttf, size, height, false);
  if (id) t.stock[stockId] = id;
  return id;
}

FontId OpenFont(const char* face, int pixelHeight, int weight) {
  Table();  // starts the font library
  if (pixelHeight <= 0) pixelHeight = 16;
  // A cell taller than any window could never be shown.
  if (pixelHeight > kMaxWindowSide) return 0;
  int size = 0;
  TTF_Font* ttf = OpenAtHeight(FindFontFile(face, weight), pixelHeight, &size);
  return AddFont(ttf, size, pixelHeight, weight >= 600);
}

void CloseFont(FontId id) {
  FontTable& t = Table();
  for (auto& s : t.stock)
    if (s.second == id) return;
  t.fonts.erase(id);
}

bool GetFontMetrics(FontId id, FontMetrics* out) {
  Font* f = Lookup(id);
  if (!f || !out) return false;
  *out = f->metrics;
  return true;
}

bool DrawText(WindowId wid, FontId fid, int x, int y, const char* text, int count,
              uint32_t textRgb, uint32_t backRgb) {
  Window* w = FindWindow(wid);
  Font* f = Lookup(fid);
  if (!w || !f || (!text && count > 0)) return false;
  CatchUp(*w);
  const long long h = f->metrics.height;
  ColourCells* colours = f->keepsCells ? &CellsIn(*f, textRgb, backRgb) : nullptr;
  long long cx = x;
  for (int i = 0; i < count; ++i) {
    const uint8_t ch = uint8_t(text[i]);
    const int width = f->cellWidths[ch];
    // A character off the window costs nothing but its width.
    if (const Area a = Clip(*w, cx, y, width, h); !a.Empty())
      DrawCell(*w, *f, colours, textRgb, backRgb, ch, cx, y, a);
    cx += width;
  }
  NoteChange(*w, x, y, cx, y + h);
  w->drew = true;
  return true;
}

void CloseAllFonts() { g_fonts.reset(); }

}  // namespace plat
