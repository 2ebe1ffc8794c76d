// Gives each file of a baked set of assets a name made from its contents, for the page to fetch as it needs them:
//   node tools/web/pack.js ASSETS WANTED FOLDER
// WANTED is what `pelrook-drive wanted` printed while it played the first screen and then the first fight, in order.
// FOLDER gets each file under its name, the first 32 hex digits of its SHA-256 and its own extension, and assets.json:
//   { "groups": [ "first-screen", "first-fight", "rest" ],
//     "files": [ [ PATH, NAME, BYTES, GROUP ], ... ] }
// in the order in which the page fetches them, GROUP being a place in "groups". The first screen's group holds what
// the game reads without waiting for it (the index, the templates, the tables, the fonts) and the pictures and sounds
// that the first screen wanted; the first fight's, what the first fight wanted besides, and the interface's kit and
// icons; the rest, the others, led by the music and ambiances that the two plays wanted. A name already in FOLDER is the same file, and is left as it is, so a new build writes only what changed.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const groups = ['first-screen', 'first-fight', 'rest'];
// The interface's kit and icons, from which every screen draws, come with the first fight: a returning player's map
// and the menus reach them in more ways than one play shows, and they weigh a few hundred kilobytes.
const early = ['art/UI/kit-', 'art/UI/icons-'];
// Music and the ambiances' loops are the heaviest sounds, and a scene never waits for them: one that has yet to come
// starts when it has. So they follow the first fight's pictures and sounds, at the head of the rest, in the order
// wanted, and the first fight can begin with fewer bytes.
const late = ['music/', 'sounds/ambiances/'];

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

function nameOf(file, bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 32) + path.extname(file).toLowerCase();
}

// Each file's group: the pictures and sounds go where the play first wanted them, music and ambiances to the rest.
function groupFiles(all, index, wanted) {
  const waited = new Set([...index.sprites, ...index.clips].map((asset) => asset.file));
  const group = new Map(all.map((file) => [file, waited.has(file) ? 2 : 0]));
  const unknown = wanted.flat().filter((file) => !group.has(file));
  if (unknown.length) throw new Error(`the play wanted files that are not there: ${unknown.join(', ')}`);
  const order = new Map();
  wanted.slice(0, 2).forEach((files, i) => files.forEach((file) => {
    if (group.get(file) !== 2 || order.has(file)) return;
    if (!late.some((start) => file.startsWith(start))) group.set(file, i);
    order.set(file, order.size);
  }));
  for (const file of all) if (group.get(file) === 2 && early.some((start) => file.startsWith(start))) group.set(file, 1);
  // Within a group, in the order wanted; what nobody wanted last, by path.
  const place = (file) => order.get(file) ?? order.size;
  return [...all].sort((a, b) => group.get(a) - group.get(b) || place(a) - place(b))
    .map((file) => [file, group.get(file)]);
}

function pack(assets, wantedFile, folder) {
  const index = JSON.parse(fs.readFileSync(path.join(assets, 'index.json'), 'utf8'));
  const wanted = JSON.parse(fs.readFileSync(wantedFile, 'utf8')).groups;
  fs.mkdirSync(folder, { recursive: true });
  const files = groupFiles(listFiles(assets), index, wanted).map(([file, group]) => {
    const bytes = fs.readFileSync(path.join(assets, file));
    const name = nameOf(file, bytes);
    const place = path.join(folder, name);
    if (!fs.existsSync(place)) writeWhole(place, bytes);
    return [file, name, bytes.length, group];
  });
  writeWhole(path.join(folder, 'assets.json'), JSON.stringify({ groups, files }));
  // What earlier builds left and this one does not name.
  const named = new Set([...files.map((file) => file[1]), 'assets.json']);
  for (const name of fs.readdirSync(folder)) if (!named.has(name)) fs.rmSync(path.join(folder, name), { force: true });
  return files;
}

// What each group weighs, and what the page has fetched by the end of it.
function report(files) {
  const megabytes = (bytes) => (bytes / 1e6).toFixed(2);
  let sum = 0;
  for (const [i, group] of groups.entries()) {
    const inGroup = files.filter((file) => file[3] === i);
    const bytes = inGroup.reduce((total, file) => total + file[2], 0);
    sum += bytes;
    console.log(`${group}: ${inGroup.length} files, ${megabytes(bytes)} MB (${megabytes(sum)} MB from the start)`);
  }
}

module.exports = { groups, nameOf };
if (require.main === module) {
  const [assets, wanted, folder] = process.argv.slice(2);
  try {
    report(pack(assets, wanted, folder));
  } catch (error) {
    console.error(`The assets could not be packed: ${error.message}`);
    process.exit(1);
  }
}
