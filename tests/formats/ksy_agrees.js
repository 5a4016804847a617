'use strict';
// Reads every DIR/*.bin with the parser compiled from formats/zarn_network.ksy and compares it,
// field by field, with what the project says the file holds: DIR/NAME.json beside each file,
// the values typed; or with --zarn, `zarn dump --json FILE`; or with --zarn and --pack, the
// file that `zarn pack DIR/NAME.json` makes against DIR/NAME.json. Floats are compared by their float32
// value (negative zero apart from zero); counts, references and texts exactly; the set of
// keys must match. Without --zarn, each DIR/rejected/NAME.bin must make the parser stop with
// the error named in DIR/rejected/NAME.json. Exit 0 when every file agrees, 1 otherwise (or
// when there is no file).
//
//   node ksy_agrees.js [--zarn ZARN [--pack]] DIR
const fs = require('fs');
const path = require('path');
const { execFileSync, spawnSync } = require('child_process');

const FLOAT_KEYS = new Set(['x', 'y', 'z', 'speedFactor', 'distance']);
const STATE_TEXTS = ['Not active', 'Train', 'Active', 'Parking'];

const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

// A record's fill bytes as the JSON gives them: absent when all are 0xCC.
function withFill(record, fillBytes) {
    if (fillBytes.some((b) => b !== 0xcc))
        record.fill = hex(fillBytes);
    return record;
}

// The parsed file in the shape of `zarn dump --json`.
function toSchema(net) {
    return {
        format: net.header.formatValue,
        intersectionCount: net.header.intersectionCount,
        crosses: net.crosses.map((c) => ({
            x: c.header.x,
            y: c.header.y,
            z: c.header.z,
            trafficLight: c.header.hasTrafficLight,
            speedFactor: c.header.speedFactor,
            additionalPoints: c.header.additionalPoints.map((r) => (r.isNone ? null : r.number)),
            points: c.points.map((p) => withFill({
                linkedPoint: p.linkedPoint,
                distance: p.distance,
                lines: p.lines.map((l) => withFill({
                    state: l.state < STATE_TEXTS.length ? STATE_TEXTS[l.state] : l.state,
                    distance: l.distance,
                }, [...l.fill])),
            }, [...p.fill])),
        })),
        additionalPointCount: net.adPointsHeader.count,
        additionalPoints: net.adPoints.map((a) => ({
            x: a.x,
            y: a.y,
            z: a.z,
            speedFactor: a.speedFactor,
            realPosition: [a.realFirst, a.realSecond.number],
            generalPosition: [a.generalFirst, a.generalSecond],
        })),
    };
}

// Appends one line per difference to `out`, naming its JSON path.
function compare(expected, actual, where, out, key = '') {
    const show = (v) => (Object.is(v, -0) ? '-0' : JSON.stringify(v));
    if (typeof expected === 'number' && typeof actual === 'number') {
        const same = FLOAT_KEYS.has(key) ? Object.is(Math.fround(expected), Math.fround(actual)) : expected === actual;
        if (!same)
            out.push(`${where}: expected ${show(expected)}, the format description reads ${show(actual)}`);
    } else if (Array.isArray(expected) && Array.isArray(actual)) {
        if (expected.length !== actual.length)
            out.push(`${where}: expected ${expected.length} entries, the format description reads ${actual.length}`);
        for (let i = 0; i < Math.min(expected.length, actual.length); ++i)
            compare(expected[i], actual[i], `${where}/${i}`, out, key);
    } else if (expected && actual && typeof expected === 'object' && typeof actual === 'object') {
        for (const k of new Set([...Object.keys(expected), ...Object.keys(actual)])) {
            if (!(k in actual))
                out.push(`${where}/${k}: expected ${show(expected[k])}, missing in the format description's reading`);
            else if (!(k in expected))
                out.push(`${where}/${k}: not expected, the format description reads ${show(actual[k])}`);
            else
                compare(expected[k], actual[k], `${where}/${k}`, out, k);
        }
    } else if (!Object.is(expected, actual)) {
        out.push(`${where}: expected ${show(expected)}, the format description reads ${show(actual)}`);
    }
}

const binFiles = (dir) => fs.readdirSync(dir).filter((f) => f.endsWith('.bin')).sort().map((f) => path.join(dir, f));

// Why a file that the format must refuse was not refused as expected ({error, expected?}),
// or null when it was.
function rejectionProblem(expected, parse) {
    try {
        parse();
    } catch (e) {
        if (e.name !== expected.error)
            return `expected ${expected.error}, the format description stops with ${e.name}: ${e.message}`;
        const checked = JSON.stringify(typeof e.expected === 'object' ? Array.from(e.expected) : [e.expected]);
        if ('expected' in expected && checked !== JSON.stringify([].concat(expected.expected)))
            return `stopped at a check for ${checked}, expected the check for ${JSON.stringify(expected.expected)}`;
        return null;
    }
    return `read without error, expected ${expected.error}`;
}

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const zarnDump = (zarn, file) =>
    JSON.parse(execFileSync(zarn, ['dump', '--json', file], { encoding: 'utf8', maxBuffer: 1 << 30 }));

async function main(argv) {
    let zarn = null;
    let pack = false;
    const rest = [];
    for (let i = 0; i < argv.length; ++i) {
        if (argv[i] === '--zarn')
            zarn = argv[++i];
        else if (argv[i] === '--pack')
            pack = true;
        else
            rest.push(argv[i]);
    }
    if (rest.length !== 1 || zarn === undefined)
        throw new Error('usage: node ksy_agrees.js [--zarn ZARN [--pack]] DIR');
    const dir = rest[0];
    const files = binFiles(dir);
    if (files.length === 0)
        throw new Error(`${dir}: no network file to read`);

    const ksy = require('../../formats/tools/ksy.js');
    const Parser = await ksy.loadParser();
    let passed = 0;
    let failed = 0;
    const report = (file, differences, agreement) => {
        if (differences.length === 0) {
            ++passed;
            console.log(`${file}: ${agreement}`);
            return;
        }
        ++failed;
        console.log(`${file}: ${differences.length} differences`);
        for (const d of differences.slice(0, 20))
            console.log(`  ${d}`);
    };
    // The Kaitai reading of `file` against the values `expected()` gives.
    const check = (file, expected, agreement) => {
        const differences = [];
        let net;
        try {
            net = ksy.parseFile(Parser, file);
        } catch (e) {
            differences.push(`the format description cannot read it: ${e.message || e}`);
        }
        if (net) {
            if (net.trailing.length !== 0)
                differences.push(`${net.trailing.length} bytes after the last record`);
            try {
                compare(expected(), toSchema(net), '', differences);
            } catch (e) {
                differences.push(e.message || String(e));
            }
        }
        report(file, differences, agreement);
    };

    if (zarn) {
        // What zarn says of the files the encoders wrote, and the files zarn packs from the
        // values typed.
        const packedDir = path.join(dir, 'packed');
        fs.mkdirSync(packedDir, { recursive: true });
        for (const file of files) {
            if (!pack) {
                check(file, () => zarnDump(zarn, file), 'agrees with zarn dump --json');
                continue;
            }
            const json = file.replace(/\.bin$/, '.json');
            const packed = path.join(packedDir, path.basename(file));
            fs.rmSync(packed, { force: true });
            // Status 1 with the file written: the file has errors, as some samples have on purpose
            // (a header count of 0); it is compared all the same.
            const run = spawnSync(zarn, ['pack', json, '-o', packed], { stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8' });
            if ((run.status === 0 || run.status === 1) && fs.existsSync(packed))
                check(packed, () => readJson(json), `packed by zarn from ${path.basename(json)}, agrees with it`);
            else
                report(packed, [`zarn pack ${json} failed (status ${run.status}): ${run.stderr || run.error}`]);
        }
    } else {
        for (const file of files)
            check(file, () => readJson(file.replace(/\.bin$/, '.json')), `agrees with ${path.basename(file, '.bin')}.json`);
        const rejectedDir = path.join(dir, 'rejected');
        for (const file of fs.existsSync(rejectedDir) ? binFiles(rejectedDir) : []) {
            const expected = readJson(file.replace(/\.bin$/, '.json'));
            const problem = rejectionProblem(expected, () => ksy.parseFile(Parser, file));
            report(file, problem ? [problem] : [], `refused with ${expected.error}`);
        }
    }
    console.log(`${passed} passed, ${failed} failed`);
    return failed ? 1 : 0;
}

if (require.main === module) {
    main(process.argv.slice(2)).then((status) => process.exit(status), (e) => {
        console.error(`ksy_agrees: ${e.message || e}`);
        process.exit(1);
    });
}

module.exports = { toSchema, compare };
