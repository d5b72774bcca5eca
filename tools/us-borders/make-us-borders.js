#!/usr/bin/env node
// Writes res/Elections/Visualizer/us-borders.txt: the outline of every state named
// in res/Elections/Data/*.csv, from the us-atlas state boundaries (1:10,000,000,
// derived from the Census Bureau's cartographic boundary files).
//
// For each state, in ascending order of name:
//   <name>
//   <number of polygons>
//   then per polygon: a line "<number of vertices> vertices" (read and skipped by
//   the program), one "<longitude> <latitude>" line per vertex of the polygon's
//   outer ring, and an empty line.
// Holes (lakes, enclaves) are left out: the map fills each outer ring. The ring's
// closing vertex, a repeat of its first, is dropped because the drawn polygon
// closes by itself. The Aleutian islands west of the 180th meridian have positive
// longitudes; they are written minus 360 so that Alaska stays one piece on the map.
//
// Usage (from this folder): npm ci && node make-us-borders.js

"use strict";

const fs = require("fs");
const path = require("path");
const topojson = require("topojson-client");
const atlas = require("us-atlas/states-10m.json");

const repo = path.resolve(__dirname, "..", "..");
const dataDir = path.join(repo, "res", "Elections", "Data");
const outFile = path.join(repo, "res", "Elections", "Visualizer", "us-borders.txt");

function namesInDataFiles() {
  const names = new Set();
  for (const file of fs.readdirSync(dataDir)) {
    if (!file.endsWith(".csv")) continue;
    const lines = fs.readFileSync(path.join(dataDir, file), "utf8").split("\n");
    for (const line of lines.slice(1)) {
      if (line !== "") names.add(line.split(",")[0]);
    }
  }
  return names;
}

// Six decimals is about 0.1 m, far finer than the source's quantization.
function coordinate(value) {
  return String(Number(value.toFixed(6)));
}

function outerRings(geometry) {
  if (geometry.type === "Polygon") return [geometry.coordinates[0]];
  if (geometry.type === "MultiPolygon") return geometry.coordinates.map((p) => p[0]);
  throw new Error(`unexpected geometry ${geometry.type}`);
}

function main() {
  const wanted = namesInDataFiles();
  const features = topojson.feature(atlas, atlas.objects.states).features;
  const byName = new Map(features.map((f) => [f.properties.name, f]));

  const out = [];
  for (const name of [...wanted].sort()) {
    const feature = byName.get(name);
    if (!feature) throw new Error(`no outline for ${name}`);
    const rings = outerRings(feature.geometry);
    out.push(name, String(rings.length));
    for (const ring of rings) {
      const vertices = ring.slice(0, ring.length - 1);
      out.push(`${vertices.length} vertices`);
      for (const [lon, lat] of vertices) {
        out.push(`${coordinate(lon > 0 ? lon - 360 : lon)} ${coordinate(lat)}`);
      }
      out.push("");
    }
  }
  fs.mkdirSync(path.dirname(outFile), { recursive: true });
  fs.writeFileSync(outFile, out.join("\n") + "\n");
}

main();
