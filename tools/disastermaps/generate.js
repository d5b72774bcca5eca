// Writes the generated road maps of res/DisasterPlanning: the counties of
// several states, and the contiguous states with the District of Columbia.
// Areas are cities, two areas that share a stretch of border are joined by a
// road, and each city sits at its area's centre. The solution line is the exact
// minimum number of stockpiles, from an integer program (see mds.js).
//
// Usage: npm ci && node generate.js [output folder]
'use strict';

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');
const counties = require('us-atlas/counties-10m.json');
const states = require('us-atlas/states-10m.json');
const atlasVersion = require('us-atlas/package.json').version;
const { minimumDominatingSet } = require('./mds');

const COUNTY_MAPS = [
    { file: 'rhode-island-counties.dst', state: '44' },
    { file: 'connecticut-counties.dst', state: '09' },
    { file: 'massachusetts-counties.dst', state: '25' },
    { file: 'arizona-counties.dst', state: '04' },
    { file: 'new-jersey-counties.dst', state: '34' },
    { file: 'maryland-counties.dst', state: '24' },
    { file: 'utah-counties.dst', state: '49' },
    { file: 'washington-counties.dst', state: '53' },
    { file: 'california-counties.dst', state: '06' },
    { file: 'colorado-counties.dst', state: '08' },
    { file: 'florida-counties.dst', state: '12' },
    { file: 'pennsylvania-counties.dst', state: '42' },
    { file: 'iowa-counties.dst', state: '19' },
    { file: 'illinois-counties.dst', state: '17' },
    { file: 'missouri-counties.dst', state: '29' },
    { file: 'kentucky-counties.dst', state: '21' },
    { file: 'georgia-counties.dst', state: '13' },
];

// Alaska, Hawaii and the territories are not part of the contiguous map.
const NOT_CONTIGUOUS = new Set(['02', '15', '60', '66', '69', '72', '78']);

// Letters, blanks, periods and hyphens only: accents are dropped from their
// letters ("Dona Ana"), other characters removed ("Prince Georges").
function cleanName(raw) {
    return raw
        .normalize('NFD')
        .replace(/[\u0300-\u036f]/g, '')
        .replace(/[^A-Za-z .-]/g, '')
        .replace(/ +/g, ' ')
        .trim();
}

// Independent cities share names with counties (Baltimore, St. Louis ...); their
// county codes start at 500, and they get " City" after the name.
function uniqueNames(geometries) {
    const names = geometries.map((g) => cleanName(g.properties.name));
    const count = (name) => names.filter((n) => n === name).length;
    const result = names.map((name, i) => {
        const code = Number(geometries[i].id.slice(2));
        return count(name) > 1 && code >= 500 ? `${name} City` : name;
    });
    if (new Set(result).size !== result.length || result.some((n) => n === '')) {
        throw new Error('area names are not unique after cleaning: ' + result.join(', '));
    }
    return result;
}

// Area-weighted centre of a (multi)polygon in longitude and latitude. Holes run
// the other way round from their outer rings, so summing signed terms over all
// rings subtracts them.
function centre(geometry) {
    const polygons = geometry.type === 'Polygon' ? [geometry.coordinates] : geometry.coordinates;
    let area = 0;
    let cx = 0;
    let cy = 0;
    for (const polygon of polygons) {
        for (const ring of polygon) {
            for (let i = 0; i + 1 < ring.length; i++) {
                const [x0, y0] = ring[i];
                const [x1, y1] = ring[i + 1];
                const cross = x0 * y1 - x1 * y0;
                area += cross;
                cx += (x0 + x1) * cross;
                cy += (y0 + y1) * cross;
            }
        }
    }
    if (Math.abs(area) < 1e-12) {
        throw new Error('area without extent');
    }
    return [cx / (3 * area), cy / (3 * area)];
}

// Builds { names, positions, adj } from a geometry collection's members.
function buildGraph(topology, geometries) {
    const names = uniqueNames(geometries);
    const centres = geometries.map((g) => centre(topojson.feature(topology, g).geometry));
    // Equirectangular projection around the map's middle latitude, so that
    // east-west and north-south distances look alike; y points down the window.
    const lats = centres.map((c) => c[1]);
    const midLat = (Math.min(...lats) + Math.max(...lats)) / 2;
    const xScale = Math.cos((midLat * Math.PI) / 180);
    const centred = centres.map(([lon, lat]) => [lon * xScale, -lat]);
    const positions = spreadLabels(centred);
    const spread = positions.some((p, i) => p[0] !== centred[i][0] || p[1] !== centred[i][1]);
    // An area whose parts share an arc with each other is listed as its own
    // neighbour; that is no road.
    const adj = topojson.neighbors(geometries).map((ns, i) => [...new Set(ns)].filter((j) => j !== i));
    return { names, positions, adj, spread };
}

// The map window the program draws into: 962 by 700 pixels less a 60-pixel margin
// on every side, the map scaled to fit with its proportions kept.
const DRAW_WIDTH = 962 - 120;
const DRAW_HEIGHT = 700 - 120;
// Each city's three-letter label needs a box this large around its centre, in
// window pixels, so that no two labels overlap.
const LABEL_BOX_WIDTH = 38;
const LABEL_BOX_HEIGHT = 22;

// Window pixels per map unit, as the program's drawing computes it.
function pixelsPerUnit(positions) {
    const xs = positions.map((p) => p[0]);
    const ys = positions.map((p) => p[1]);
    const width = Math.max(...xs) - Math.min(...xs);
    const height = Math.max(...ys) - Math.min(...ys);
    return width / height >= DRAW_WIDTH / DRAW_HEIGHT ? DRAW_WIDTH / width : DRAW_HEIGHT / height;
}

// Small areas (the District of Columbia inside Maryland, the counties around a
// city) have centres too close together for their labels to be read. Pushes such
// pairs apart, each by half the overlap of their label boxes along the axis that
// needs the smaller move, until no boxes overlap. Positions stay inside the map's
// bounding box, so its scale on the window does not change; maps whose labels
// already fit are left exactly as they are.
function spreadLabels(positions) {
    const scale = pixelsPerUnit(positions);
    const boxW = LABEL_BOX_WIDTH / scale;
    const boxH = LABEL_BOX_HEIGHT / scale;
    const xs = positions.map((p) => p[0]);
    const ys = positions.map((p) => p[1]);
    const [minX, maxX, minY, maxY] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
    const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));
    const spread = positions.map((p) => [...p]);
    for (let round = 0; round < 2000; round++) {
        let moved = false;
        for (let i = 0; i < spread.length; i++) {
            for (let j = i + 1; j < spread.length; j++) {
                const a = spread[i];
                const b = spread[j];
                const dx = b[0] - a[0];
                const dy = b[1] - a[1];
                const overlapX = boxW - Math.abs(dx);
                const overlapY = boxH - Math.abs(dy);
                if (overlapX <= 1e-9 || overlapY <= 1e-9) {
                    continue;
                }
                moved = true;
                // Slightly more than half each, so the pair ends clear of each other.
                if (overlapX / boxW <= overlapY / boxH) {
                    const push = (overlapX / 2) * 1.01 * (dx < 0 ? -1 : 1);
                    a[0] = clamp(a[0] - push, minX, maxX);
                    b[0] = clamp(b[0] + push, minX, maxX);
                } else {
                    const push = (overlapY / 2) * 1.01 * (dy < 0 ? -1 : 1);
                    a[1] = clamp(a[1] - push, minY, maxY);
                    b[1] = clamp(b[1] + push, minY, maxY);
                }
            }
        }
        if (!moved) {
            return spread;
        }
    }
    throw new Error('labels still overlap after spreading');
}

function formatNumber(v) {
    const text = v.toFixed(3);
    return text === '-0.000' ? '0.000' : text;
}

// Byte order, as the program sorts names.
function byteOrder(a, b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

function writeMap(folder, file, title, graph) {
    const { size } = minimumDominatingSet(graph);
    const order = [...graph.names.keys()].sort((a, b) => byteOrder(graph.names[a], graph.names[b]));
    const lines = [
        `# ${title}: ${graph.names.length} areas; roads join areas that share a border.`,
        `# Made by tools/disastermaps/generate.js from us-atlas ${atlasVersion}`,
        '# (U.S. Census Bureau cartographic boundaries, 2017).',
        '# Positions: longitude scaled by the cosine of the middle latitude, and minus latitude.',
    ];
    if (graph.spread) {
        lines.push('# Some were nudged apart where two labels would overlap on the map window.');
    }
    for (const i of order) {
        const [x, y] = graph.positions[i];
        const neighbours = graph.adj[i].map((j) => graph.names[j]).sort(byteOrder);
        const list = neighbours.length > 0 ? ' ' + neighbours.join(', ') : '';
        lines.push(`${graph.names[i]} (${formatNumber(x)}, ${formatNumber(y)}):${list}`);
    }
    lines.push(`Solution: ${size}`, '');
    fs.writeFileSync(path.join(folder, file), lines.join('\n'));
    const isolated = graph.adj.filter((ns) => ns.length === 0).length;
    console.log(`${file}: ${graph.names.length} cities, solution ${size}, ${isolated} isolated`);
}

function main() {
    const folder = process.argv[2] || path.join(__dirname, '..', '..', 'res', 'DisasterPlanning');
    fs.mkdirSync(folder, { recursive: true });
    const stateNames = new Map(states.objects.states.geometries.map((g) => [g.id, g.properties.name]));

    for (const { file, state } of COUNTY_MAPS) {
        const geometries = counties.objects.counties.geometries.filter((g) => g.id.slice(0, 2) === state);
        const graph = buildGraph(counties, geometries);
        writeMap(folder, file, `Counties of ${stateNames.get(state)}`, graph);
    }

    const contiguous = states.objects.states.geometries.filter((g) => !NOT_CONTIGUOUS.has(g.id));
    if (contiguous.length !== 49) {
        throw new Error(`expected 48 states and the District of Columbia, found ${contiguous.length}`);
    }
    const graph = buildGraph(states, contiguous);
    writeMap(folder, 'contiguous-states.dst', 'The 48 contiguous states and the District of Columbia', graph);
}

main();
