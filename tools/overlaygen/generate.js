#!/usr/bin/env node
// Generates the shipped overlay data of the station: the overlay POS files (a few sample
// entries each), POINTS.TBL, SYSTEM/CAPGRID.dat, SYSTEM/MM-DATA.DAT and NWSzones.txt. Every
// table below is written for this project from public facts; the zones are the counties of a
// few states, their centres and sizes worked out from the US Census boundaries of us-atlas.
// The output depends on nothing but these tables and the pinned package: it regenerates
// byte for byte.
'use strict';

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');

const out = process.argv[2] || path.join(__dirname, '..', '..', 'data');
const write = (rel, lines) => {
  const file = path.join(out, rel);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, lines.map((l) => l + '\r\n').join(''));
};
const pad = (s, n) => (s + ' '.repeat(n)).slice(0, n);
const zeros = (v, n) => String(Math.trunc(v)).padStart(n, '0');
// DDMM.hhN and DDDMM.hhW (longitude positive west), as in a station record.
const minutes = (v) => {
  const d = Math.trunc(v);
  let m = Math.round((v - d) * 6000) / 100;
  return [d, m];
};
const latText = (lat) => {
  const [d, m] = minutes(Math.abs(lat));
  return zeros(d, 2) + m.toFixed(2).padStart(5, '0') + (lat < 0 ? 'S' : 'N');
};
const lonText = (lon) => {
  const [d, m] = minutes(Math.abs(lon));
  return zeros(d, 3) + m.toFixed(2).padStart(5, '0') + (lon < 0 ? 'E' : 'W');
};

// --- Overlay files (POS directory). Call signs and names are invented samples; the
// weather-service offices, weather radio sites and zip codes are placed at public positions
// rounded for this file.
const sample = '* SAMPLE entries written for this project: replace them with your own';
const overlay = (name, entries, symbol) =>
  write(
    path.join('POS', name + '.POS'),
    [sample].concat(
      entries.map(([call, lat, lon, sym, comment]) =>
        call + '!' + latText(lat) + (sym || symbol)[0] + lonText(lon) + (sym || symbol)[1] + comment)
    )
  );
overlay('ATV', [
  ['SMPATV1', 38.95, 77.10, null, 'PHG5560 sample ATV repeater 426.25 in'],
  ['SMPATV2', 39.30, 76.60, null, 'PHG4450 sample ATV repeater 434.00 out'],
], '/#');
overlay('CRASHES.USA', [
  ['SMPCRS1', 38.70, 77.40, null, 'sample incident marker'],
], '/!');
overlay('DIGIS', [
  ['SMPDIG1', 38.90, 77.30, null, 'PHG5360 sample hilltop digipeater'],
  ['SMPDIG2', 39.40, 77.00, null, 'PHG3230 sample home digipeater'],
  ['SMPDIG3', 38.40, 76.50, null, 'PHG2250 sample fill-in digipeater'],
], '/#');
overlay('FREQS', [
  ['SMP146.94', 38.85, 77.05, null, 'PHG6560 sample voice repeater 146.940-'],
  ['SMP442.10', 39.10, 76.80, null, 'PHG5460 sample voice repeater 442.100+'],
], '/r');
overlay('GATES', [
  ['SMPGATE1', 38.98, 76.49, null, 'sample internet gateway'],
], '/&');
overlay('NWSPOSNS', [
  ['NWS-LWX', 38.98, 77.49, null, 'Weather service office, Sterling VA'],
  ['NWS-AKQ', 36.98, 77.01, null, 'Weather service office, Wakefield VA'],
  ['NWS-PHI', 39.94, 74.81, null, 'Weather service office, Mount Holly NJ'],
], '/W');
overlay('RSHACKS.USA', [
  ['SMPSTR1', 39.00, 77.00, null, 'sample electronics store'],
], '/h');
overlay('STORES', [
  ['SMPSHOP1', 38.80, 77.20, null, 'sample radio store'],
], '/h');
overlay('VOICE.USA', [
  ['SMPNET1', 38.90, 76.90, null, 'sample voice net control 147.075+'],
], '/r');
overlay('NWR.USA', [
  ['SMPNWR1', 39.28, 76.60, null, 'sample weather radio transmitter 162.400'],
  ['SMPNWR2', 38.83, 77.23, null, 'sample weather radio transmitter 162.550'],
], '/W');
overlay('ZIPCODES.USA', [
  ['20001', 38.91, 77.02, null, 'Washington DC'],
  ['21401', 38.98, 76.49, null, 'Annapolis MD'],
  ['23219', 37.54, 77.44, null, 'Richmond VA'],
], '/.');

// --- POINTS.TBL: a coded reference (latitude "4000") names its point by column 24 and
// columns 34-35: key, name to character 22, latitude at 23-30, longitude at 32-40.
const points = [
  ['A01', 'SAMPLE Annapolis', 38.978, 76.492],
  ['A02', 'SAMPLE Baltimore', 39.290, 76.612],
  ['B01', 'SAMPLE Richmond', 37.541, 77.436],
  ['B02', 'SAMPLE Norfolk', 36.851, 76.286],
];
write('POINTS.TBL', points.map(([k, name, lat, lon]) => pad(k + ' ' + name, 22) + latText(lat) + ' ' + lonText(lon)));

// --- SYSTEM/CAPGRID.dat: the 37 sectional charts of the contiguous United States, each its
// name, top-left corner (latitude, longitude west) and size in 15-minute cells. Extents are
// the charts' published coverage as commonly listed, rounded to the quarter degree.
const charts = [
  ['SEATTLE', 49, 125, 8, 4.5], ['GTFALLS', 49, 117, 8, 4.5], ['BILLING', 49, 109, 8, 4.5],
  ['TWINCTY', 49, 101, 8, 4.5], ['GRNBAY', 48.25, 93, 8, 4.25], ['LHURON', 48, 85, 8, 4],
  ['MONTRL', 48, 77, 8, 4], ['HALIFAX', 48, 69, 8, 4], ['KLAMATH', 44.5, 125, 8, 4.5],
  ['SLC', 44.5, 117, 8, 4.5], ['CHEYENN', 44.5, 109, 8, 4.5], ['OMAHA', 44.5, 101, 8, 4.5],
  ['CHICAGO', 44, 93, 8, 4], ['DETROIT', 44, 85, 8, 4], ['NEWYORK', 44, 77, 8, 4],
  ['SANFRAN', 40, 125, 7, 4], ['LASVEGS', 40, 118, 7, 5], ['DENVER', 40, 111, 7, 5],
  ['WICHITA', 40, 104, 7, 4], ['KANCITY', 40, 97, 7, 4], ['STLOUIS', 40, 91, 7, 4],
  ['CINCY', 40, 85, 7, 4], ['WASH', 40, 79, 7, 4], ['LOSANG', 36, 121.5, 6.5, 4],
  ['PHOENIX', 35, 116, 7, 3.75], ['ALBUQ', 36, 109, 7, 4], ['DALFTW', 36, 102, 7, 4],
  ['MEMPHIS', 36, 95, 7, 4], ['ATLANTA', 36, 88, 7, 4], ['CHARLTE', 36, 82, 7, 4],
  ['ELPASO', 32, 109, 6, 4], ['SANANT', 32, 103.5, 6.5, 4], ['HOUSTON', 32, 97, 6, 4],
  ['NEWORL', 32, 91, 6, 4], ['JAXVL', 32, 85, 6, 4], ['MIAMI', 28, 83, 6, 4],
  ['BROWNSV', 28, 103, 6, 4],
];
write(path.join('SYSTEM', 'CAPGRID.dat'), charts.map(([name, lat, lon, w, h]) =>
  pad(name, 7) + lat.toFixed(2).padStart(5) + ' ' + (lon >= 100 ? lon.toFixed(1) : lon.toFixed(2)).padStart(5) + ' ' +
  zeros(w * 4, 2) + ' ' + zeros(h * 4, 2)));

// --- SYSTEM/MM-DATA.DAT: a few interstates by state ("VA95": Virginia, I-95), each a few
// mile posts at interchanges with their approximate public positions (longitude west);
// markers between them are interpolated.
const routes = {
  VA95: [[0, 36.544, 77.551], [11, 36.690, 77.540], [52, 37.215, 77.399], [79, 37.563, 77.455],
    [130, 38.291, 77.516], [160, 38.628, 77.293], [170, 38.789, 77.187], [178, 38.793, 77.044]],
  MD95: [[0, 38.793, 77.036], [27, 39.023, 76.928], [49, 39.216, 76.700], [62, 39.350, 76.493],
    [89, 39.566, 76.093], [109, 39.676, 75.789]],
  VA64: [[0, 37.800, 80.220], [99, 38.083, 79.050], [118, 38.010, 78.520], [190, 37.563, 77.455],
    [264, 37.052, 76.411], [299, 36.780, 76.290]],
  MD70: [[0, 39.720, 78.180], [26, 39.630, 77.770], [53, 39.390, 77.410], [94, 39.310, 76.730]],
};
const mm = ['route,mile,latitude,longitude'];
for (const [id, posts] of Object.entries(routes))
  for (const [mile, lat, lon] of posts) mm.push(`${id},${mile},${lat.toFixed(3)},${lon.toFixed(3)}`);
mm.push('END,0,0,0');
write(path.join('SYSTEM', 'MM-DATA.DAT'), mm);

// --- NWSzones.txt: the counties (and independent cities) of Maryland, Delaware, the District
// of Columbia and Virginia as zones: name "SS_County", the centre of the county's area and the
// radius of a circle of the same area, in miles (longitude east positive).
const us = JSON.parse(fs.readFileSync(require.resolve('us-atlas/counties-10m.json'), 'utf8'));
const states = { 10: 'DE', 11: 'DC', 24: 'MD', 51: 'VA' };
const counties = topojson.feature(us, us.objects.counties).features
  .filter((f) => states[f.id.slice(0, 2)])
  .sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
const zones = [];
for (const f of counties) {
  // Area and centre on a plane of degrees, each degree of longitude shortened by the cosine
  // of the latitude.
  let area = 0, cx = 0, cy = 0;
  const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : f.geometry.coordinates;
  for (const poly of polys)
    poly.forEach((ring, k) => {
      for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
        const [x0, y0] = ring[j], [x1, y1] = ring[i];
        const c = x0 * y1 - x1 * y0;
        area += c; cx += (x0 + x1) * c; cy += (y0 + y1) * c;
      }
    });
  if (area === 0) continue;
  cx /= 3 * area; cy /= 3 * area;
  const sqMiles = Math.abs(area / 2) * 69.0 * 69.0 * Math.cos((cy * Math.PI) / 180);
  const radius = Math.sqrt(sqMiles / Math.PI);
  const name = states[f.id.slice(0, 2)] + '_' + f.properties.name.replace(/[^A-Za-z.' -]/g, '').replace(/ /g, '');
  zones.push(`${name},${cy.toFixed(3)},${cx.toFixed(3)},${radius.toFixed(1)}`);
}
write('NWSzones.txt', zones);
