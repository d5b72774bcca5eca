// Checks the "Solution:" line of every map in a folder (by default
// res/DisasterPlanning) against the exact minimum of mds.js. Hand-made maps are
// checked the same way as generated ones.
//
// Usage: node verify.js [folder]
'use strict';

const fs = require('fs');
const path = require('path');
const { minimumDominatingSet } = require('./mds');

// A plain reading of the map format: "Name (x, y): A, B" lines, "#" comments,
// one "Solution: n" line. Roads are made two-way, as the program does.
function readMap(text) {
    const roads = new Map();
    let solution = null;
    for (const line of text.split('\n')) {
        if (line.trim() === '' || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('Solution: ')) {
            solution = Number(line.slice(10).trim());
            continue;
        }
        const colon = line.indexOf(':');
        const name = line.slice(0, colon).replace(/\(.*\)\s*$/, '').trim();
        const list = line.slice(colon + 1).split(',').map((s) => s.trim()).filter((s) => s !== '');
        roads.set(name, new Set(list));
    }
    for (const [a, ns] of roads) {
        for (const b of ns) {
            if (!roads.has(b)) {
                throw new Error(`road to unknown city ${b}`);
            }
            roads.get(b).add(a);
        }
    }
    const names = [...roads.keys()];
    const index = new Map(names.map((n, i) => [n, i]));
    const adj = names.map((n) => [...roads.get(n)].map((b) => index.get(b)));
    return { graph: { names, adj }, solution };
}

function main() {
    const folder = process.argv[2] || path.join(__dirname, '..', '..', 'res', 'DisasterPlanning');
    let failures = 0;
    for (const file of fs.readdirSync(folder).filter((f) => f.endsWith('.dst')).sort()) {
        const { graph, solution } = readMap(fs.readFileSync(path.join(folder, file), 'utf8'));
        const { size } = minimumDominatingSet(graph);
        const verdict = size === solution ? 'ok' : `WRONG (file says ${solution})`;
        if (size !== solution) {
            failures++;
        }
        console.log(`${file}: ${graph.names.length} cities, minimum ${size}: ${verdict}`);
    }
    process.exitCode = failures === 0 ? 0 : 1;
}

main();
