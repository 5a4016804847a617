'use strict';
// Holds formats/zarn_network.ksy against the layout the program uses (printed by write_layout
// from netfile/Layout.h): every record type's fields at the same offsets with the same widths
// and kinds, the constants and fill bytes it checks equal to the program's, the line states
// named alike. Exit 0 when they agree, 1 with each difference otherwise.
//
//   node ksy_layout.js WRITE_LAYOUT
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const yaml = require(path.join(__dirname, '..', '..', 'formats', 'node_modules', 'js-yaml'));
const ksy = yaml.load(fs.readFileSync(path.join(__dirname, '..', '..', 'formats', 'zarn_network.ksy'), 'utf8'));
const layout = JSON.parse(execFileSync(process.argv[2], { encoding: 'utf8' }));
const facts = layout.facts;

const problems = [];
const fail = (text) => problems.push(text);

const WIDTH = { u1: 1, u2: 2, u4: 4, s4: 4, f4: 4, ad_point_ref: 2, line_entry: 8 };
// The kinds of netfile's tables each .ksy field may stand for.
function kindsOf(field) {
    if (field.contents)
        return field.contents.every((b) => b === facts.fill) ? ['fill', 'constant'] : ['constant'];
    if (field.size !== undefined)
        return ['fill'];
    if (field.valid !== undefined && typeof field.valid !== 'object') // one value, not a choice
        return ['constant'];
    return {
        u1: ['uint8'], u2: ['uint16', 'mainRef', 'constant'], s4: ['int32'], f4: ['float32'],
        ad_point_ref: ['adRef'], line_entry: ['lineEntries'],
    }[field.type] || [];
}

for (const [type, table] of Object.entries(layout)) {
    if (type === 'facts')
        continue;
    const seq = (ksy.types[type] || {}).seq;
    if (!seq) {
        fail(`${type}: no such type in the .ksy`);
        continue;
    }
    // The .ksy's fields, a repeated field as one (line entries) or as its items (references).
    const fields = [];
    let offset = 0;
    for (const f of seq) {
        const one = f.contents ? f.contents.length : f.size !== undefined ? f.size : WIDTH[f.type];
        const times = f.repeat === 'expr' ? f['repeat-expr'] : 1;
        if (f.type === 'line_entry') {
            fields.push({ id: f.id, offset, width: one * times, field: f });
        } else {
            for (let k = 0; k < times; ++k)
                fields.push({ id: times > 1 ? `${f.id}[${k}]` : f.id, offset: offset + k * one, width: one, field: f });
        }
        offset += one * times;
    }
    if (offset !== table.size)
        fail(`${type}: the .ksy's fields take ${offset} bytes, the program's record ${table.size}`);
    if (fields.length !== table.fields.length)
        fail(`${type}: the .ksy has ${fields.length} fields, the program ${table.fields.length}`);
    table.fields.forEach((mine, i) => {
        const theirs = fields[i];
        if (!theirs)
            return;
        if (theirs.offset !== mine.offset || theirs.width !== mine.width)
            fail(`${type}.${mine.name}: at +${mine.offset}, ${mine.width} bytes; the .ksy's ${theirs.id} at +${theirs.offset}, ${theirs.width} bytes`);
        if (!kindsOf(theirs.field).includes(mine.kind))
            fail(`${type}.${mine.name}: ${mine.kind}; the .ksy's ${theirs.id} is ${JSON.stringify(theirs.field.type || theirs.field.contents || theirs.field.size)}`);
    });
}

// The values the .ksy checks or names, against the program's.
const point = ksy.types.point_interaction.seq;
const valid = (id) => point.find((f) => f.id === id).valid;
if (valid('constant_bits') !== facts.pointConstantBits)
    fail(`point constant: the .ksy checks ${valid('constant_bits')}, the program writes ${facts.pointConstantBits}`);
if (valid('constant_word') !== facts.pointConstantWord)
    fail(`point constant word: the .ksy checks ${valid('constant_word')}, the program writes ${facts.pointConstantWord}`);
const states = ksy.enums.line_state;
facts.lineStates.forEach((name, code) => {
    if (!states[code] || states[code].doc !== name)
        fail(`line state ${code}: the .ksy says ${JSON.stringify(states[code] && states[code].doc)}, the program ${JSON.stringify(name)}`);
});
const hex = (n) => `0x${n.toString(16)}`;
const ref = ksy.types.ad_point_ref.instances;
if (ref.is_none.value !== `raw == ${hex(facts.noPoint)}`)
    fail(`no point: the .ksy tests ${ref.is_none.value}, the program's value is ${hex(facts.noPoint)}`);
if (!ref.number.value.includes(hex(facts.additionalPointBase)))
    fail(`additional-point references: the .ksy computes ${ref.number.value}, the program adds ${hex(facts.additionalPointBase)}`);
if (ksy.types.point_interaction.instances.is_empty.value !== `linked_point == ${hex(facts.noPoint)}`)
    fail(`empty point: the .ksy tests ${ksy.types.point_interaction.instances.is_empty.value}`);

for (const p of problems)
    console.log(p);
console.log(problems.length ? `${problems.length} differences` : 'the .ksy agrees with the program\'s layout');
process.exit(problems.length ? 1 : 0);
