// Exact minimum dominating set of an undirected graph: the smallest set of
// vertices such that every vertex is in the set or next to one in it.
//
// The graph is { names: [string], adj: [[index]] } with symmetric adjacency.
// minimumByGlpk solves the integer program with glpsol (Debian's glpk-utils);
// minimumByEnumeration tries every subset in order of size and is used for
// small graphs and to cross-check the integer program.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function closedNeighbourhoods(graph) {
    return graph.adj.map((ns, i) => [i, ...ns.filter((j) => j !== i)]);
}

function dominates(graph, chosen) {
    const inSet = new Set(chosen);
    return closedNeighbourhoods(graph).every((hood) => hood.some((v) => inSet.has(v)));
}

// minimise sum x_v subject to, for every v, the sum of x over v's closed
// neighbourhood >= 1, every x binary.
function lpText(graph) {
    const n = graph.names.length;
    const vars = [...Array(n).keys()].map((i) => `x${i}`);
    const lines = ['Minimize', ` obj: ${vars.join(' + ')}`, 'Subject To'];
    closedNeighbourhoods(graph).forEach((hood, i) => {
        lines.push(` c${i}: ${hood.map((v) => `x${v}`).join(' + ')} >= 1`);
    });
    lines.push('Binary', ` ${vars.join(' ')}`, 'End', '');
    return lines.join('\n');
}

function minimumByGlpk(graph) {
    const n = graph.names.length;
    if (n === 0) {
        return { size: 0, chosen: [] };
    }
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'disastermaps-'));
    try {
        const lpFile = path.join(dir, 'cover.lp');
        const outFile = path.join(dir, 'cover.out');
        fs.writeFileSync(lpFile, lpText(graph));
        execFileSync('glpsol', ['--lp', lpFile, '-o', outFile], { stdio: 'ignore' });
        const report = fs.readFileSync(outFile, 'utf8');
        if (!/Status:\s+INTEGER OPTIMAL/.test(report)) {
            throw new Error('glpsol found no proven optimum:\n' + report.slice(0, 400));
        }
        const chosen = [];
        for (const m of report.matchAll(/^\s*\d+\s+x(\d+)\s+\*\s+(\d+)/gm)) {
            if (m[2] === '1') {
                chosen.push(Number(m[1]));
            }
        }
        const objective = Number(/obj = (\d+)/.exec(report)[1]);
        if (objective !== chosen.length || !dominates(graph, chosen)) {
            throw new Error('glpsol returned a set that does not cover the map');
        }
        return { size: chosen.length, chosen };
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

// Every subset of size k, smallest k first; fine up to about 25 vertices.
function minimumByEnumeration(graph) {
    const n = graph.names.length;
    const masks = closedNeighbourhoods(graph).map((hood) =>
        hood.reduce((m, v) => m | (1 << v), 0));
    const full = n === 0 ? 0 : (n === 31 ? 0x7fffffff : (1 << n) - 1);
    if (n > 30) {
        throw new Error('too many vertices for enumeration');
    }
    const pick = [];
    function search(start, k, covered) {
        if (k === 0) {
            return covered === full;
        }
        for (let v = start; v <= n - k; v++) {
            pick.push(v);
            if (search(v + 1, k - 1, covered | masks[v])) {
                return true;
            }
            pick.pop();
        }
        return false;
    }
    for (let k = 0; k <= n; k++) {
        if (search(0, k, 0)) {
            return { size: k, chosen: pick.slice() };
        }
    }
    throw new Error('unreachable: the whole vertex set covers the graph');
}

// The exact minimum; for small graphs both methods must agree.
function minimumDominatingSet(graph) {
    const byGlpk = minimumByGlpk(graph);
    if (graph.names.length <= 24) {
        const byEnumeration = minimumByEnumeration(graph);
        if (byEnumeration.size !== byGlpk.size) {
            throw new Error(`methods disagree: glpsol ${byGlpk.size}, enumeration ${byEnumeration.size}`);
        }
    }
    return byGlpk;
}

module.exports = { minimumDominatingSet, minimumByGlpk, minimumByEnumeration, dominates };
