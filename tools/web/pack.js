// Packs a baked set of assets for the page in two parts: what first.txt names, which the game needs before its first
// screen, and the rest, which the page fetches while the player plays.
//   node tools/web/pack.js ASSETS FOLDER
// FOLDER gets first.data and rest.data, each file after the other, and assets.json, which says where each file lies:
//   { "parts": [ { "name": "first.data", "size": BYTES, "sha256": HEX, "files": [ [ PATH, START, LENGTH ], ... ] },
//               ... ] }
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const [assets, folder] = process.argv.slice(2);

// Every file under the folder, by its path from there, leaving out the baker's own records (".ledger.json").
function listFiles(top, under = '') {
  return fs.readdirSync(path.join(top, under), { withFileTypes: true })
    .filter((entry) => !entry.name.startsWith('.'))
    .flatMap((entry) => {
      const name = under ? `${under}/${entry.name}` : entry.name;
      return entry.isDirectory() ? listFiles(top, name) : [name];
    })
    .sort();
}

function writeWhole(file, content) {
  fs.writeFileSync(`${file}.new`, content);
  fs.renameSync(`${file}.new`, file);
}

const all = listFiles(assets);
const first = new Set(['first.txt', ...fs.readFileSync(path.join(assets, 'first.txt'), 'utf8').split('\n')
  .filter(Boolean)]);
const unknown = [...first].filter((file) => !all.includes(file));
if (unknown.length) {
  console.error(`${path.join(assets, 'first.txt')} names files that are not there: ${unknown.join(', ')}`);
  process.exit(1);
}

const split = [['first.data', all.filter((file) => first.has(file))],
               ['rest.data', all.filter((file) => !first.has(file))]];
const parts = split.map(([name, files]) => {
  const contents = files.map((file) => fs.readFileSync(path.join(assets, file)));
  let start = 0;
  const placed = files.map((file, i) => {
    const entry = [file, start, contents[i].length];
    start += contents[i].length;
    return entry;
  });
  const content = Buffer.concat(contents);
  writeWhole(path.join(folder, name), content);
  return { name, size: start, sha256: crypto.createHash('sha256').update(content).digest('hex'), files: placed };
});
writeWhole(path.join(folder, 'assets.json'), JSON.stringify({ parts }));
