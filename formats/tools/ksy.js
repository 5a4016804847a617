'use strict';
// Compiles a .ksy with the Kaitai Struct compiler from this folder's node_modules, and loads
// a parser compiled for JavaScript straight from memory, with the Kaitai runtime installed
// beside it.
//
//   node tools/ksy.js LANGUAGE OUTDIR [KSY]   writes the generated sources for LANGUAGE
//                                              (javascript, python, cpp_stl, java, ...)
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');

// The packages pinned in formats/package-lock.json, installed by scripts/npm-setup.
function installed(name) {
    try {
        return require(name);
    } catch (e) {
        if (e.code === 'MODULE_NOT_FOUND')
            throw new Error(`the npm package ${name} is not installed in formats/node_modules; run scripts/npm-setup`);
        throw e;
    }
}
const yaml = installed('js-yaml');
const compiler = installed('kaitai-struct-compiler');

const DEFAULT_KSY = path.join(__dirname, '..', 'zarn_network.ksy');

// Resolves to { fileName: source }. Fails on a .ksy the compiler rejects, with its message.
async function compile(language, ksyPath = DEFAULT_KSY) {
    const spec = yaml.load(fs.readFileSync(ksyPath, 'utf8'));
    try {
        return await compiler.compile(language, spec, null, false);
    } catch (e) {
        // The compiler rejects with Scala exception objects whose text is in toString().
        throw new Error(`${ksyPath}: kaitai-struct-compiler: ${e && e.toString ? e.toString() : e}`);
    }
}

// The parser class of the .ksy's top-level type, compiled for JavaScript and evaluated here.
async function loadParser(ksyPath = DEFAULT_KSY) {
    const files = await compile('javascript', ksyPath);
    const localRequire = createRequire(path.join(__dirname, 'ksy.js'));
    const exported = {};
    for (const [name, source] of Object.entries(files)) {
        const module = { exports: {} };
        new Function('exports', 'module', 'require', source)(module.exports, module, localRequire);
        Object.assign(exported, module.exports);
    }
    const classes = Object.values(exported);
    if (classes.length !== 1)
        throw new Error(`expected one top-level parser class, got ${Object.keys(exported).join(', ')}`);
    return classes[0];
}

function parseFile(Parser, filePath) {
    const { KaitaiStream } = installed('kaitai-struct');
    return new Parser(new KaitaiStream(fs.readFileSync(filePath)));
}

module.exports = { compile, loadParser, parseFile, DEFAULT_KSY };

if (require.main === module) {
    const [language, outDir, ksyPath = DEFAULT_KSY] = process.argv.slice(2);
    if (!language || !outDir) {
        console.error(`usage: node ${path.relative(process.cwd(), __filename)} LANGUAGE OUTDIR [KSY]`);
        console.error(`languages: ${compiler.languages.join(', ')}`);
        process.exit(2);
    }
    compile(language, ksyPath).then((files) => {
        for (const [name, source] of Object.entries(files)) {
            const target = path.join(outDir, name);
            fs.mkdirSync(path.dirname(target), { recursive: true });
            fs.writeFileSync(target, source);
            console.log(target);
        }
    }, (e) => {
        console.error(e.message);
        process.exit(1);
    });
}
