// DX spots: a cluster's spot placed as a station at the spotted country.
#include "receive/dx_spots.h"

#include <cmath>
#include <fstream>

#include "map/projection.h"
#include "receive/grid_square.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/position_text.h"
#include "station/station_table.h"

namespace kite::receive {

using station::Mid;
using station::UCase;

namespace {

std::string PrefixFile(const station::World& w) { return w.DataDir + "/SYSTEM/dxcalls.dat"; }

struct PrefixRecord {
  std::string key;
  double lat = 0, lon = 0;
};

// One record of the prefix table: the key (quoted, as it may hold a comma), latitude and
// longitude in whole degrees, longitude west positive.
bool ReadPrefixRecord(std::istream& in, PrefixRecord& rec) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (station::Trim(line).empty()) continue;
    std::string rest;
    if (line[0] == '"') {
      std::size_t close = line.find('"', 1);
      if (close == std::string::npos) continue;
      rec.key = line.substr(1, close - 1);
      rest = line.substr(close + 1);
    } else {
      std::size_t comma = line.find(',');
      rec.key = station::Trim(line.substr(0, comma));
      rest = comma == std::string::npos ? "" : line.substr(comma);
    }
    std::size_t a = rest.find(',');
    std::size_t b = a == std::string::npos ? a : rest.find(',', a + 1);
    rec.lat = a == std::string::npos ? 0 : station::Val(rest.substr(a + 1));
    rec.lon = b == std::string::npos ? 0 : station::Val(rest.substr(b + 1));
    return true;
  }
  return false;
}

bool InRange(const std::string& m, const char* from, const char* to) {
  return m >= from && m <= to;
}

}  // namespace

void StoreDxLine(station::World& w, const std::string& info) {
  int& i = w.decode.DxIndex;
  i = i >= 9 ? 1 : i + 1;
  w.decode.DxTable[i] = Mid(info, 7);  // without the "DX de "
}

void KeepResourceLine(station::World& w, const std::string& line) { w.decode.DxTable[0] = line; }

std::string DxPrefixKey(const std::string& call) {
  std::string c = UCase(station::Left(call + "   ", 3));
  char third = c[2];
  char r = (third >= '0' && third <= '9') ? third : c[1];
  if (InRange(c, "VA ", "VEZ")) return std::string("*") + r + ",";
  if (InRange(c, "A: ", "AG ") || InRange(c, "K/ ", "KG ") || InRange(c, "N/ ", "NG ") ||
      InRange(c, "W/ ", "WG "))
    return std::string("#") + r + ",";
  return c;
}

std::string LookUpPrefix(station::World& w, const std::string& key) {
  std::string k = station::Left(UCase(key), 3);
  std::ifstream in(PrefixFile(w));
  if (!in) return {};
  double lat = 0, lon = 0;
  PrefixRecord rec;
  while (ReadPrefixRecord(in, rec)) {
    if (rec.key == "END" || rec.key > k) break;
    lat = rec.lat;
    lon = rec.lon;
  }
  if (lat == 0 || lon == 0) return {};
  // Spots of one prefix spread over a few degrees instead of piling up on one point.
  lat += station::Int(5 * w.dev.random->Next() - 2);
  w.dev.random->Reseed(w.Now());
  lon += station::Int(7 * w.dev.random->Next() - 3);
  std::string text = station::FormatLatLon(lat, lon, '\\');
  text.replace(3, 4, " .  ");
  return text;
}

void DecodeDxSpot(station::World& w, const std::string& line, int p) {
  station::FixedText<75> d(Mid(line, p + 1, 75));
  std::string key = d.Cols(27, 9);
  if (station::Trim(key).empty()) return;  // a spot without a call names no station
  int st = station::FindOrAddStation(w, key);
  std::string position, prefix;
  int b = station::Instr(40, d.View(), " ");
  bool iota = UCase(d.Cols(40, 4)) == "IOTA";
  if (iota) {
    prefix = "i -IOTA-/";
  } else if (b == 44 || b == 46) {
    std::string loc = station::Left("[" + d.Cols(40, b - 40) + "] /", 8);
    GridPosition g = ParseGridSquare(w, loc, 0, key);
    if (!g.position.empty()) {
      position = g.position;
      prefix = std::string(1, g.symbol) + " GridSQ/";
    }
  }
  if (position.empty()) {
    // An island reference keeps its own label; the place still comes from the call.
    if (!iota) prefix = "d ByCall/";
    position = LookUpPrefix(w, DxPrefixKey(d.Cols(27, 9)));
    if (w.tx.CwStatusNotice != 0) station::MorseNotice(w, station::RTrim(d.Cols(27, 6)));
  }
  w.stations.CurrentStation = st;
  // A spot of the own call leaves the own position and symbol alone.
  if (Mid(line, p + 10, 1) != ">" && !position.empty() && st > 0)
    w.stations.record[st].Put(
        11, "/" + w.time.ZuluStamp + position + prefix + d.Cols(40, 28) + d.Cols(18, 8));
}

void DrawDxPrefixes(station::World& w) {
  w.error.ErrorContext = "In DXall";
  std::ifstream in(PrefixFile(w));
  if (!in || w.display.Quiet != 0) return;
  auto& scr = w.screen();
  const auto& m = w.map;
  double stretch = 1.3714 * std::cos(m.CenterLat / 57.296);
  PrefixRecord rec;
  while (ReadPrefixRecord(in, rec) && rec.key != "END") {
    // The flat projection of the map around its centre (longitude grows westward).
    double x = (m.CenterLon - rec.lon) * m.PixelsPerDegree * stretch + 320;
    double y =
        (m.CenterLat - rec.lat) * m.PixelsPerDegree * w.display.AspectY + w.display.ScreenCenterY;
    if (x < 0 || x >= 640 || y < 0 || y >= scr.height()) continue;
    int row = static_cast<int>(y) / scr.cell_height() + 1;
    int col = static_cast<int>(x) / 8 + 1;
    if (row >= 1 && row < w.display.PromptRow && col >= 1 && col <= 78)
      scr.PrintAt(row, col, rec.key, 15);
  }
}

}  // namespace kite::receive
