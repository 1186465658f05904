// Writes the compiled-in glyph tables of the text layer from Linux console fonts (PSF 1 or 2,
// gzip-compressed or plain): fonts of 8x8 glyphs and fonts of 8x14 glyphs, in order of
// preference. Each PC character-set code is looked up through the fonts' Unicode tables, so the
// output does not depend on the order of the glyphs in a font. A font's table also lists
// characters it only approximates (a double line drawn as a single one) after the glyph's own
// character; the glyph's own character is preferred in every font before an approximation is
// taken, and the few characters no font has are drawn here.
//
//   C=/usr/share/consolefonts
//   fontgen --8 $C/Uni2-VGA8.psf.gz $C/FullGreek-VGA8.psf.gz ... (see data/SOURCES.md)
//           --14 $C/Uni2-VGA14.psf.gz $C/FullGreek-VGA14.psf.gz ... > src/platform/font_data.cpp
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/font.h"

namespace {

struct Font {
  int width = 0, height = 0, bytes_per_glyph = 0;
  std::vector<std::uint8_t> glyphs;
  std::string name;
  std::map<char32_t, int> own;    // the first character listed for a glyph -> glyph number
  std::map<char32_t, int> index;  // every character listed -> glyph number
};

bool ReadAll(const char* path, std::vector<std::uint8_t>& out) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  std::uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return n == 0;
}

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Decodes one UTF-8 character; returns the bytes used, 0 on a malformed sequence.
int DecodeUtf8(const std::uint8_t* p, const std::uint8_t* end, char32_t& c) {
  int len = p[0] < 0x80         ? 1
            : (p[0] >> 5) == 6  ? 2
            : (p[0] >> 4) == 14 ? 3
            : (p[0] >> 3) == 30 ? 4
                                : 0;
  if (len == 0 || end - p < len) return 0;
  c = len == 1 ? p[0] : p[0] & (0x7F >> len);
  for (int i = 1; i < len; ++i) c = (c << 6) | (p[i] & 0x3F);
  return len;
}

void Note(Font& font, char32_t c, int glyph, bool& first) {
  if (first) font.own.emplace(c, glyph);
  first = false;
  font.index.emplace(c, glyph);
}

bool ParsePsf(const std::vector<std::uint8_t>& d, Font& font) {
  std::size_t glyph_count = 0, pos = 0;
  bool has_table = false, psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    font.width = 8;
    font.height = font.bytes_per_glyph = d[3];
    glyph_count = (d[2] & 1) ? 512 : 256;
    has_table = (d[2] & 2) != 0;
    pos = 4;
  } else if (d.size() >= 32 && Le32(d.data()) == 0x864AB572u) {
    psf2 = true;
    pos = Le32(&d[8]);
    has_table = (Le32(&d[12]) & 1) != 0;
    glyph_count = Le32(&d[16]);
    font.bytes_per_glyph = static_cast<int>(Le32(&d[20]));
    font.height = static_cast<int>(Le32(&d[24]));
    font.width = static_cast<int>(Le32(&d[28]));
  } else {
    return false;
  }
  std::size_t glyph_bytes = glyph_count * font.bytes_per_glyph;
  if (font.width != 8 || d.size() < pos + glyph_bytes) return false;
  font.glyphs.assign(d.begin() + pos, d.begin() + pos + glyph_bytes);
  pos += glyph_bytes;
  if (!has_table) return false;
  // Each glyph's entry lists single characters, then (after a sequence mark) combining
  // sequences, which are skipped, up to the entry terminator.
  for (std::size_t g = 0; g < glyph_count && pos < d.size(); ++g) {
    bool in_sequence = false, first = true;
    while (pos < d.size()) {
      if (psf2) {
        if (d[pos] == 0xFF) {
          ++pos;
          break;
        }
        if (d[pos] == 0xFE) {
          in_sequence = true;
          ++pos;
          continue;
        }
        char32_t c;
        int n = DecodeUtf8(&d[pos], d.data() + d.size(), c);
        if (n == 0) return false;
        pos += n;
        if (!in_sequence) Note(font, c, static_cast<int>(g), first);
      } else {
        if (pos + 1 >= d.size()) return false;
        unsigned v = d[pos] | (d[pos + 1] << 8);
        pos += 2;
        if (v == 0xFFFF) break;
        if (v == 0xFFFE) {
          in_sequence = true;
          continue;
        }
        if (!in_sequence) Note(font, v, static_cast<int>(g), first);
      }
    }
  }
  return true;
}

// Characters a font may carry under a neighbouring code point instead.
std::vector<char32_t> Candidates(char32_t c) {
  switch (c) {
    case 0x00DF:
      return {0x00DF, 0x03B2};  // sharp s / beta
    case 0x00B5:
      return {0x00B5, 0x03BC};  // micro / mu
    case 0x03B5:
      return {0x03B5, 0x2208};  // epsilon / element of
    case 0x2219:
      return {0x2219, 0x00B7};  // bullet operator / middle dot
    case 0x03A3:
      return {0x03A3, 0x2211};  // sigma / n-ary sum
    case 0x03A9:
      return {0x03A9, 0x2126};  // omega / ohm
    case 0x00A0:
      return {0x00A0, 0x0020};  // no-break space
    case 0x0000:
      return {0x0000, 0x0020};  // NUL shows blank
    case 0x25AC:
      return {0x25AC, 0x2582, 0x2584};  // black rectangle
    case 0x25BA:
      return {0x25BA, 0x25B6, 0x25B8};  // right-pointing pointer
    case 0x25C4:
      return {0x25C4, 0x25C0, 0x25C2};  // left-pointing pointer
    default:
      return {c};
  }
}

// Glyphs drawn for this program in the style of the fonts, rows of '#' and '.': the characters
// no console font has, and the 8-row Greek letters whose console glyphs are wrong (alpha drawn
// as sharp s, capital gamma as a line-drawing tee, ...). They take precedence over the fonts; an
// empty first row leaves that height to the fonts.
struct Supplement {
  char32_t c;
  const char* rows8[8];
  const char* rows14[14];
};
const Supplement kSupplements[] = {
    {0x03B1,  // alpha
     {"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.",
      "........"},
     {""}},
    {0x0393,  // capital gamma
     {"#######.", "##...##.", "##......", "##......", "##......", "##......", "##......",
      "........"},
     {""}},
    {0x0398,  // capital theta
     {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...",
      "........"},
     {""}},
    {0x03A9,  // capital omega
     {"..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.",
      "........"},
     {""}},
    {0x03C6,  // phi
     {"........", "...#....", ".#####..", "##.#.##.", "##.#.##.", ".#####..", "...#....",
      "........"},
     {""}},
    {0x25BA,  // black right-pointing pointer
     {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......",
      "........"},
     {"........", "........", "#.......", "##......", "####....", "#####...", "#######.",
      "#####...", "####....", "##......", "#.......", "........", "........", "........"}},
    {0x25C4,  // black left-pointing pointer
     {"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.",
      "........"},
     {"........", "........", "......#.", ".....##.", "...####.", "..#####.", "#######.",
      "..#####.", "...####.", ".....##.", "......#.", "........", "........", "........"}},
    {0x2261,  // identical to
     {"........", ".######.", "........", ".######.", "........", ".######.", "........",
      "........"},
     {"........", "........", "........", "........", ".######.", "........", "........",
      ".######.", "........", "........", ".######.", "........", "........", "........"}},
    {0x221E,  // infinity
     {"........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........",
      "........"},
     {"........", "........", "........", "........", "........", ".##.##..", "#..#..#.",
      "#..#..#.", "#..#..#.", ".##.##..", "........", "........", "........", "........"}},
    {0x2229,  // intersection
     {"..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.",
      "........"},
     {"........", "........", "..###...", ".##.##..", "##...##.", "##...##.", "##...##.",
      "##...##.", "##...##.", "##...##.", "##...##.", "........", "........", "........"}},
    {0x2310,  // reversed not sign
     {"........", "........", "........", "#######.", "##......", "##......", "........",
      "........"},
     {"........", "........", "........", "........", "........", "........", "........",
      "#######.", "##......", "##......", "##......", "........", "........", "........"}},
    {0x20A7,  // peseta sign
     {"###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#.#", "#.....#.",
      "........"},
     {"........", "........", "#####...", "##..##..", "##..##..", "#####...", "##....#.",
      "##...###", "##....#.", "##....#.", "##.....#", "........", "........", "........"}},
    {0x207F,  // superscript n
     {""},
     {"........", "........", "##.##...", ".##.##..", ".##.##..", ".##.##..", ".##.##..",
      "........", "........", "........", "........", "........", "........", "........"}},
};

// The supplement's rows of a character in one height, or nullptr.
const char* const* SupplementRows(char32_t c, int height) {
  for (const auto& s : kSupplements)
    if (s.c == c) {
      const char* const* rows = height == 8 ? s.rows8 : s.rows14;
      return rows[0][0] ? rows : nullptr;
    }
  return nullptr;
}

bool LoadFont(const char* path, int height, Font& font) {
  std::vector<std::uint8_t> data;
  if (!ReadAll(path, data) || !ParsePsf(data, font)) {
    std::fprintf(stderr, "fontgen: %s is not a readable PSF font with a Unicode table\n", path);
    return false;
  }
  if (font.height != height) {
    std::fprintf(stderr, "fontgen: %s has %d-pixel glyphs, %d wanted\n", path, font.height, height);
    return false;
  }
  font.name = path;
  auto slash = font.name.rfind('/');
  if (slash != std::string::npos) font.name = font.name.substr(slash + 1);
  return true;
}

void EmitRows(const std::uint8_t* rows, int height, int code, char32_t c, const std::string& from,
              std::string& out) {
  char line[160];
  out += "    {";
  for (int r = 0; r < height; ++r) {
    std::snprintf(line, sizeof line, "%s0x%02X", r ? ", " : "", rows[r]);
    out += line;
  }
  std::snprintf(line, sizeof line, "},  // %d U+%04X %s\n", code, static_cast<unsigned>(c),
                from.c_str());
  out += line;
}

bool Emit(const std::vector<Font>& fonts, const char* name, int height, std::string& out) {
  char line[160];
  std::snprintf(line, sizeof line, "const std::uint8_t %s[256][%d] = {\n", name, height);
  out += line;
  for (int code = 0; code < 256; ++code) {
    char32_t want = kite::platform::Cp437ToUnicode(static_cast<unsigned char>(code));
    if (const char* const* drawn = SupplementRows(want, height)) {
      std::uint8_t rows[16] = {};
      for (int r = 0; r < height; ++r)
        for (int b = 0; b < 8; ++b)
          if (drawn[r][b] == '#') rows[r] |= static_cast<std::uint8_t>(0x80u >> b);
      EmitRows(rows, height, code, want, "drawn here", out);
      continue;
    }
    const Font* from = nullptr;
    const std::uint8_t* rows = nullptr;
    // A glyph drawn for the character itself, in any font, before an approximation; a blank
    // glyph for a visible character is a hole in that font.
    bool visible = want != 0 && want != 0x20 && want != 0xA0;
    for (auto table : {&Font::own, &Font::index})
      for (char32_t c : Candidates(want))
        for (const Font& f : fonts) {
          auto it = (f.*table).find(c);
          if (rows || it == (f.*table).end()) continue;
          const std::uint8_t* g =
              &f.glyphs[static_cast<std::size_t>(it->second) * f.bytes_per_glyph];
          if (visible && std::all_of(g, g + height, [](std::uint8_t r) { return r == 0; }))
            continue;
          rows = g;
          from = &f;
        }
    if (rows) {
      EmitRows(rows, height, code, want, from->name, out);
      continue;
    }
    std::fprintf(stderr, "fontgen: no %d-row glyph for code %d (U+%04X)\n", height, code,
                 static_cast<unsigned>(want));
    return false;
  }
  out += "};\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Font> fonts8, fonts14;
  std::vector<Font>* into = nullptr;
  int height = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--8" || a == "--14") {
      into = a == "--8" ? &fonts8 : &fonts14;
      height = a == "--8" ? 8 : 14;
      continue;
    }
    if (!into) break;
    Font f;
    if (!LoadFont(argv[i], height, f)) return 1;
    into->push_back(std::move(f));
  }
  if (fonts8.empty() || fonts14.empty()) {
    std::fprintf(stderr, "usage: fontgen --8 FONT8x8.psf[.gz]... --14 FONT8x14.psf[.gz]...\n");
    return 2;
  }
  std::string out;
  out +=
      "// Generated by tools/fontgen from console fonts; each glyph names its font.\n"
      "// Do not edit; run fontgen again instead.\n// clang-format off\n";
  out += "#include \"platform/font.h\"\n\nnamespace kite::platform {\n\n";
  bool ok = Emit(fonts8, "kFont8x8", 8, out);
  out += "\n";
  ok = ok && Emit(fonts14, "kFont8x14", 14, out);
  out += "\n}  // namespace kite::platform\n";
  if (!ok) return 1;
  std::fputs(out.c_str(), stdout);
  return 0;
}
