// Shared steps of the map generator and the import tool: clipping lines to a map's box,
// simplification to fit the point table, the LineFormat encoding and the label rules.
'use strict';

const MAX_POINTS = 3000;
const MAX_LABELS = 210;

// A map's box and units from its centre (latitude north, longitude WEST positive) and size in
// the map list's units: the list covers |dLat| x 60 and |dLon| x 45 x cos(lat) up to the size.
function boxOf(lat, lonW, size, margin = 1.35) {
  const cos = Math.max(Math.cos((lat * Math.PI) / 180), 0.05);
  let halfLat = (size / 60) * margin;
  let halfLon = (size / (45 * cos)) * margin;
  halfLon = Math.min(halfLon, 180);
  const north = Math.min(lat + halfLat, 89.9);
  const south = Math.max(lat - halfLat, -89.9);
  // Longitudes east positive for the data.
  const east = -lonW + halfLon, west = -lonW - halfLon;
  const w = east - west, h = north - south;
  const u = Math.min(1598 / w, 799 / h);
  return { north, south, east, west, u, originLat: north, originLonW: -west };
}

// The size a map list gives a map of this box centred on (lat, lonW): the largest view range
// whose whole screen the box fills for every view the station chooses the map for. A view of
// range R shows about 1.05 x R of the list's units from the centre to each edge, and the station
// takes the map while the view centre lies within (size - R) units of the map's centre, in
// units measured with the cosine of the view centre's latitude.
function coverage(box, lat, lonW) {
  const lonE = -lonW;
  const halfLat = Math.min(box.north - lat, lat - box.south) * 60;
  const halfLonDeg = Math.min(box.east - lonE, lonE - box.west);
  // A view nearer the pole than the map's centre spans more longitude for its range: the
  // longitude allows a size while it holds for a view as far poleward as that size lets it be.
  const fits = (size) => {
    const far = Math.min(Math.abs(lat) + size / 60, 89);
    return size <= (halfLonDeg * 45 * Math.cos((far * Math.PI) / 180)) / 1.05;
  };
  let lo = 0, hi = halfLat / 1.05;
  if (fits(hi)) return Math.floor(hi);
  for (let i = 0; i < 40; i++) {
    const mid = (lo + hi) / 2;
    if (fits(mid)) lo = mid; else hi = mid;
  }
  return Math.floor(lo);
}

// Cohen-Sutherland clip of one segment to the box; null when outside.
function clipSegment(a, b, box) {
  const code = (p) =>
    (p[0] < box.west ? 1 : 0) | (p[0] > box.east ? 2 : 0) | (p[1] < box.south ? 4 : 0) |
    (p[1] > box.north ? 8 : 0);
  let [x0, y0] = a, [x1, y1] = b;
  let c0 = code([x0, y0]), c1 = code([x1, y1]);
  for (let n = 0; n < 8; n++) {
    if (!(c0 | c1)) return [[x0, y0], [x1, y1]];
    if (c0 & c1) return null;
    const c = c0 || c1;
    let x, y;
    if (c & 8) { x = x0 + ((x1 - x0) * (box.north - y0)) / (y1 - y0); y = box.north; }
    else if (c & 4) { x = x0 + ((x1 - x0) * (box.south - y0)) / (y1 - y0); y = box.south; }
    else if (c & 2) { y = y0 + ((y1 - y0) * (box.east - x0)) / (x1 - x0); x = box.east; }
    else { y = y0 + ((y1 - y0) * (box.west - x0)) / (x1 - x0); x = box.west; }
    if (c === c0) { x0 = x; y0 = y; c0 = code([x0, y0]); } else { x1 = x; y1 = y; c1 = code([x1, y1]); }
  }
  return null;
}

// Lines (arrays of [lon east, lat]) clipped to the box; a line leaving the box is cut in parts.
function clipLines(lines, box) {
  const out = [];
  for (const line of lines) {
    let cur = [];
    for (let i = 1; i < line.length; i++) {
      // Lines across the date line jump; they are cut there.
      if (Math.abs(line[i][0] - line[i - 1][0]) > 180) { if (cur.length > 1) out.push(cur); cur = []; continue; }
      const s = clipSegment(line[i - 1], line[i], box);
      if (!s) { if (cur.length > 1) out.push(cur); cur = []; continue; }
      if (cur.length === 0) cur.push(s[0]);
      else {
        const last = cur[cur.length - 1];
        if (last[0] !== s[0][0] || last[1] !== s[0][1]) { if (cur.length > 1) out.push(cur); cur = [s[0]]; }
      }
      cur.push(s[1]);
      if (s[1][0] !== line[i][0] || s[1][1] !== line[i][1]) { if (cur.length > 1) out.push(cur); cur = []; }
    }
    if (cur.length > 1) out.push(cur);
  }
  return out;
}

function toUnits(p, box) {
  const x = Math.round((p[0] - box.west) * box.u) + 1;
  const y = Math.round((box.north - p[1]) * box.u);
  return [Math.min(Math.max(x, 1), 1599), Math.min(Math.max(y, 0), 799)];
}

// Douglas-Peucker on unit points.
function simplify(pts, tol) {
  if (pts.length < 3 || tol <= 0) return pts;
  const keep = new Uint8Array(pts.length);
  keep[0] = keep[pts.length - 1] = 1;
  const stack = [[0, pts.length - 1]];
  const t2 = tol * tol;
  while (stack.length) {
    const [a, b] = stack.pop();
    const [ax, ay] = pts[a], [bx, by] = pts[b];
    const dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    let best = -1, bi = -1;
    for (let i = a + 1; i < b; i++) {
      const [px, py] = pts[i];
      let d;
      if (len2 === 0) d = (px - ax) ** 2 + (py - ay) ** 2;
      else {
        const c = dx * (py - ay) - dy * (px - ax);
        d = (c * c) / len2;
      }
      if (d > best) { best = d; bi = i; }
    }
    if (best > t2) { keep[bi] = 1; stack.push([a, bi], [bi, b]); }
  }
  return pts.filter((_, i) => keep[i]);
}

function dedupe(pts) {
  const out = [];
  for (const p of pts) {
    const l = out[out.length - 1];
    if (!l || l[0] !== p[0] || l[1] !== p[1]) out.push(p);
  }
  return out;
}

// Layers [{code, lines, weight}] to polylines of unit points within the point budget: the
// tolerance grows until the records (one pen-up per line plus its points) fit.
function fitLayers(layers, box, budget = MAX_POINTS - 20) {
  const prepared = layers.map((l) => ({
    code: l.code,
    weight: l.weight || 1,
    lines: clipLines(l.lines, box).map((line) => dedupe(line.map((p) => toUnits(p, box)))).filter((x) => x.length > 1),
  }));
  let tol = 0.5;
  for (let round = 0; round < 60; round++) {
    const result = [];
    let records = 0;
    for (const layer of prepared) {
      const t = tol * layer.weight;
      for (const line of layer.lines) {
        const s = dedupe(simplify(line, t));
        if (s.length < 2) continue;
        // Lines shorter than the tolerance add nothing at this scale.
        const [x0, y0] = s[0], [x1, y1] = s[s.length - 1];
        if (s.length === 2 && Math.abs(x1 - x0) + Math.abs(y1 - y0) < t) continue;
        result.push({ code: layer.code, pts: s });
        records += 1 + s.length;
      }
    }
    if (records <= budget) return { polylines: result, records, tol };
    tol *= 1.25;
  }
  throw new Error('cannot fit the lines into the point table');
}

function encodePoint([x, y]) {
  const xv = x + 432, yv = y + 216;
  const c1 = Math.floor(xv / 16), h = xv % 16;
  const c2 = Math.floor(yv / 8), l = yv % 8;
  return Buffer.from([c1, c2, 27 + 8 * h + l]);
}

function cleanLabel(t) {
  return String(t).replace(/[",\r\n]/g, ' ').replace(/[^\x20-\x7e]/g, (c) => {
    const n = c.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    return /^[\x20-\x7e]$/.test(n) ? n : '';
  }).trim().slice(0, 12).trim();
}

// The map file: LineFormat body, labels "text,lat,lon,range" (longitude west positive). Line 4
// carries the colour of the map's place labels when it is given ("N,label colour"); a map that
// gives none leaves them in the station's label colour.
function mapFile(box, polylines, labels, labelColour = 0) {
  const parts = [];
  const line = (s) => parts.push(Buffer.from(s + '\r\n', 'latin1'));
  line(box.originLat.toFixed(5));
  line(box.originLonW.toFixed(5));
  line(box.u.toFixed(5));
  line(labelColour > 0 ? `${labelColour},label colour` : '0');
  for (let i = 0; i < 3; i++) line('0');
  line('LineFormat');
  for (const p of polylines) {
    parts.push(Buffer.from(p.code + ','));
    for (const pt of p.pts) parts.push(encodePoint(pt));
    parts.push(Buffer.from('\r\n'));
  }
  line('-1');
  for (const l of labels.slice(0, MAX_LABELS)) {
    line(`${l.text},${l.lat.toFixed(4)},${(-l.lon).toFixed(4)},${+l.range.toFixed(2)}`);
  }
  return Buffer.concat(parts);
}

// GeoJSON geometry to lines of [lon, lat].
function geometryLines(g) {
  if (!g) return [];
  switch (g.type) {
    case 'LineString': return [g.coordinates];
    case 'MultiLineString': return g.coordinates;
    case 'Polygon': return g.coordinates;
    case 'MultiPolygon': return g.coordinates.flat();
    case 'GeometryCollection': return g.geometries.flatMap(geometryLines);
    default: return [];
  }
}

module.exports = { MAX_POINTS, MAX_LABELS, boxOf, coverage, clipLines, fitLayers, mapFile, geometryLines, cleanLabel };
