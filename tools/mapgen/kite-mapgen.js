#!/usr/bin/env node
// kite-mapgen: turns an operator's GeoJSON (roads, club sites, ...) into a map file of the
// station, simplified to fit its tables, and prints the map-list line for it.
'use strict';

const fs = require('fs');
const path = require('path');
const { boxOf, fitLayers, mapFile, geometryLines, cleanLabel, MAX_LABELS } = require('./lib');

const USAGE = `usage: kite-mapgen INPUT.geojson --name NAME [options]
  --name NAME            map name (up to 8 letters and digits); the file is NAME.MAP
  --out DIR              where to write it (default: the current directory)
  --code PROPERTY        property holding the feature code (colour 1-15) of lines and areas
  --default-code N       code of features without one (default 7, roads)
  --label PROPERTY       property holding the label text (points, and the centre of lines and areas)
  --range PROPERTY       property holding the label range (default: the map size for points,
                         the feature's own size for lines and areas)
  --centre LAT,LON       map centre, longitude west positive (default: the data's centre)
  --size MILES           map size (default: what the data covers)
Feature codes: 3 water, 6 borders, 4 7 12 roads, 8 and above dotted.`;

function parseArgs(argv) {
  const o = { out: '.', defaultCode: 7 };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--name') o.name = next();
    else if (a === '--out') o.out = next();
    else if (a === '--code') o.code = next();
    else if (a === '--default-code') o.defaultCode = Number(next());
    else if (a === '--label') o.label = next();
    else if (a === '--range') o.range = next();
    else if (a === '--centre' || a === '--center') {
      const [lat, lon] = next().split(',').map(Number);
      o.lat = lat;
      o.lon = lon;
    } else if (a === '--size') o.size = Number(next());
    else if (a === '--help' || a === '-h') o.help = true;
    else if (a.startsWith('--')) throw new Error(`unknown option ${a}`);
    else o.input = a;
  }
  return o;
}

function main() {
  let o;
  try {
    o = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`kite-mapgen: ${e.message}\n${USAGE}`);
    return 2;
  }
  if (o.help) {
    console.log(USAGE);
    return 0;
  }
  if (!o.input || !o.name) {
    console.error(USAGE);
    return 2;
  }
  // The name becomes a file name in the station's MAPS directory: letters and digits only.
  if (!/^[A-Za-z0-9_-]{1,8}$/.test(o.name)) {
    console.error('kite-mapgen: the name must be 1 to 8 letters, digits, "_" or "-"');
    return 2;
  }
  if (!Number.isInteger(o.defaultCode) || o.defaultCode < 1 || o.defaultCode > 15) {
    console.error('kite-mapgen: --default-code must be 1 to 15');
    return 2;
  }
  let data;
  try {
    data = JSON.parse(fs.readFileSync(o.input, 'utf8'));
  } catch (e) {
    console.error(`kite-mapgen: cannot read ${o.input}: ${e.message}`);
    return 1;
  }
  const features = data.type === 'FeatureCollection' ? data.features || [] : data.type === 'Feature' ? [data] : [{ type: 'Feature', geometry: data, properties: {} }];

  const byCode = new Map();
  const labels = [];
  let w = 180, e = -180, s = 90, n = -90;
  const extend = ([x, y]) => {
    w = Math.min(w, x); e = Math.max(e, x); s = Math.min(s, y); n = Math.max(n, y);
  };
  const pointLabels = [];
  for (const f of features) {
    if (!f || !f.geometry) continue;
    const props = f.properties || {};
    const g = f.geometry;
    const text = o.label && props[o.label] != null ? cleanLabel(props[o.label]) : '';
    const given = o.range && props[o.range] != null ? Number(props[o.range]) : NaN;
    if (g.type === 'Point' || g.type === 'MultiPoint') {
      const pts = g.type === 'Point' ? [g.coordinates] : g.coordinates;
      for (const p of pts) {
        extend(p);
        if (text) pointLabels.push({ text, lat: p[1], lon: p[0], range: given });
      }
      continue;
    }
    const lines = geometryLines(g).filter((l) => l.length > 1);
    if (!lines.length) continue;
    let code = o.code && props[o.code] != null ? Math.round(Number(props[o.code])) : o.defaultCode;
    if (!(code >= 1 && code <= 15)) code = o.defaultCode;
    if (!byCode.has(code)) byCode.set(code, []);
    let fw = 180, fe = -180, fs_ = 90, fn = -90;
    for (const l of lines) {
      byCode.get(code).push(l);
      for (const p of l) {
        extend(p);
        fw = Math.min(fw, p[0]); fe = Math.max(fe, p[0]); fs_ = Math.min(fs_, p[1]); fn = Math.max(fn, p[1]);
      }
    }
    if (text) {
      const lat = (fs_ + fn) / 2;
      const radius = Math.max(((fn - fs_) / 2) * 69, ((fe - fw) / 2) * 69 * Math.cos((lat * Math.PI) / 180));
      labels.push({ text, lat, lon: (fw + fe) / 2, range: Number.isFinite(given) ? given : Math.max(1, 2 * radius) });
    }
  }
  if (w > e) {
    console.error('kite-mapgen: the input has no coordinates');
    return 1;
  }
  const lat = Number.isFinite(o.lat) ? o.lat : (s + n) / 2;
  const lonW = Number.isFinite(o.lon) ? o.lon : -(w + e) / 2;
  const cos = Math.max(Math.cos((lat * Math.PI) / 180), 0.05);
  const size = o.size > 0 ? o.size
    : Math.max(2, Math.ceil(Math.max(Math.max(n - lat, lat - s) * 60, Math.max(e + lonW, -lonW - w) * 45 * cos) * 1.05 + 1));
  const box = boxOf(lat, lonW, size, 1.05);
  for (const l of pointLabels) labels.push({ ...l, range: Number.isFinite(l.range) ? l.range : size });
  const kept = labels
    .filter((l) => l.lat <= box.north && l.lat >= box.south && l.lon >= box.west && l.lon <= box.east)
    .sort((a, b) => b.range - a.range);
  if (kept.length > MAX_LABELS) console.error(`kite-mapgen: ${kept.length - MAX_LABELS} labels of the smallest range left out (a map holds ${MAX_LABELS})`);
  const layers = [...byCode.entries()].map(([code, lines]) => ({ code, lines }));
  const fit = fitLayers(layers, box);
  fs.mkdirSync(o.out, { recursive: true });
  const file = path.join(o.out, `${o.name.toUpperCase()}.MAP`);
  fs.writeFileSync(file, mapFile(box, fit.polylines, kept.slice(0, MAX_LABELS)));
  console.error(`kite-mapgen: ${file}: ${fit.records} point records, ${Math.min(kept.length, MAX_LABELS)} labels, ${box.u.toFixed(1)} units per degree (lines drawn from range ${(900 / box.u).toFixed(2)} up)`);
  // The map-list line: after "* BEGIN *", smaller maps below larger ones.
  console.log(`${o.name.toUpperCase()},${lat.toFixed(4)},${lonW.toFixed(4)},${size}`);
  return 0;
}

process.exitCode = main();
