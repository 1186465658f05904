// Writes the compiled-in glyph tables of the text layer from two Linux console fonts (PSF 1
// or 2, gzip-compressed or plain): an 8x8 font and an 8x14 font. Each PC character-set code is
// looked up through the font's Unicode table, so the output does not depend on the order of
// the glyphs in the font.
//
//   fontgen /usr/share/consolefonts/Uni2-VGA8.psf.gz /usr/share/consolefonts/Uni2-VGA14.psf.gz
//       > src/platform/font_data.cpp
#include <zlib.h>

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
  std::map<char32_t, int> index;  // Unicode character -> glyph number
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
    bool in_sequence = false;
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
        if (!in_sequence) font.index.emplace(c, static_cast<int>(g));
      } else {
        if (pos + 1 >= d.size()) return false;
        unsigned v = d[pos] | (d[pos + 1] << 8);
        pos += 2;
        if (v == 0xFFFF) break;
        if (v == 0xFFFE) {
          in_sequence = true;
          continue;
        }
        if (!in_sequence) font.index.emplace(v, static_cast<int>(g));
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

// Glyphs the console fonts lack, drawn for this program in the same style: rows of '#' and '.'.
struct Supplement {
  char32_t c;
  const char* rows8[8];
  const char* rows14[14];
};
const Supplement kSupplements[] = {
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
     {"........", "........", "........", "........", "........", "........", "........",
      "........"},
     {"........", "........", "##.##...", ".##.##..", ".##.##..", ".##.##..", ".##.##..",
      "........", "........", "........", "........", "........", "........", "........"}},
};

// The supplement's rows of a character in one height, or nullptr.
const char* const* SupplementRows(char32_t c, int height) {
  for (const auto& s : kSupplements)
    if (s.c == c) {
      // The 8-row superscript n comes from the font itself.
      if (c == 0x207F && height == 8) return nullptr;
      return height == 8 ? s.rows8 : s.rows14;
    }
  return nullptr;
}

bool Emit(const char* path, const char* name, int height, std::string& out) {
  std::vector<std::uint8_t> data;
  Font font;
  if (!ReadAll(path, data) || !ParsePsf(data, font)) {
    std::fprintf(stderr, "fontgen: %s is not a readable PSF font with a Unicode table\n", path);
    return false;
  }
  if (font.height != height) {
    std::fprintf(stderr, "fontgen: %s has %d-pixel glyphs, %d wanted\n", path, font.height, height);
    return false;
  }
  bool ok = true;
  char line[160];
  std::snprintf(line, sizeof line, "const std::uint8_t %s[256][%d] = {\n", name, height);
  out += line;
  for (int code = 0; code < 256; ++code) {
    char32_t want = kite::platform::Cp437ToUnicode(static_cast<unsigned char>(code));
    int glyph = -1;
    for (char32_t c : Candidates(want)) {
      auto it = font.index.find(c);
      if (it != font.index.end()) {
        glyph = it->second;
        break;
      }
    }
    const char* const* drawn = glyph < 0 ? SupplementRows(want, height) : nullptr;
    if (drawn) {
      out += "    {";
      for (int r = 0; r < height; ++r) {
        unsigned bits = 0;
        for (int b = 0; b < 8; ++b)
          if (drawn[r][b] == '#') bits |= 0x80u >> b;
        std::snprintf(line, sizeof line, "%s0x%02X", r ? ", " : "", bits);
        out += line;
      }
      std::snprintf(line, sizeof line, "},  // %d U+%04X (drawn here)\n", code,
                    static_cast<unsigned>(want));
      out += line;
      continue;
    }
    if (glyph < 0) {
      std::fprintf(stderr, "fontgen: %s has no glyph for code %d (U+%04X)\n", path, code,
                   static_cast<unsigned>(want));
      ok = false;
      continue;
    }
    out += "    {";
    for (int r = 0; r < height; ++r) {
      std::snprintf(line, sizeof line, "%s0x%02X", r ? ", " : "",
                    font.glyphs[static_cast<std::size_t>(glyph) * font.bytes_per_glyph + r]);
      out += line;
    }
    std::snprintf(line, sizeof line, "},  // %d U+%04X\n", code, static_cast<unsigned>(want));
    out += line;
  }
  out += "};\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen FONT8x8.psf[.gz] FONT8x14.psf[.gz] > font_data.cpp\n");
    return 2;
  }
  auto base = [](const char* p) {
    std::string s = p;
    auto slash = s.rfind('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
  };
  std::string out;
  out += "// Generated by tools/fontgen from the console fonts " + base(argv[1]) + " and " +
         base(argv[2]) + ".\n// Do not edit; run fontgen again instead.\n";
  out += "#include \"platform/font.h\"\n\nnamespace kite::platform {\n\n";
  bool ok = Emit(argv[1], "kFont8x8", 8, out);
  out += "\n";
  ok = Emit(argv[2], "kFont8x14", 14, out) && ok;
  out += "\n}  // namespace kite::platform\n";
  if (!ok) return 1;
  std::fputs(out.c_str(), stdout);
  return 0;
}
