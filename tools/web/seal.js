// Writes the service worker of a browser build, sealed to that build's files, gives the page the game's icon, and puts
// the page's files, and only those, in the build's site/ folder, which is what a static host carries:
//   node tools/web/seal.js FOLDER TEMPLATE ASSETS
// The worker keeps all of the files under a name made from their contents, so a new build is kept, and served, whole,
// and knows each file's digest, so that it keeps none of another build's, and takes the assets' parts that the page
// has put aside rather than fetch them again.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

// The files of a build: the page's own, which the build copies from the worker's folder, less the worker, and what the
// build makes.
function buildFiles(template) {
  const page = fs.readdirSync(path.dirname(template)).filter((file) => file !== path.basename(template)).sort();
  return [...page, 'icon.png', 'pelrook.js', 'pelrook.wasm', 'assets.json', 'first.data', 'rest.data'];
}

function seal(folder, template, assets) {
  const index = JSON.parse(fs.readFileSync(path.join(assets, 'index.json'), 'utf8'));
  const icon = index.sprites.find((sprite) => sprite.paths.includes('UI/windowIcon'));
  fs.copyFileSync(path.join(assets, icon.file), path.join(folder, 'icon.png'));

  const files = buildFiles(template);
  const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
  const digests = Object.fromEntries(files.map((file) => [file, sha256(fs.readFileSync(path.join(folder, file)))]));
  // The folder's own address is its page.
  const kept = { './': digests['index.html'], ...digests };
  const build = sha256(JSON.stringify(kept)).slice(0, 16);
  const worker = fs.readFileSync(template, 'utf8')
    .replace('__BUILD__', build)
    .replace('__FILES__', JSON.stringify(kept));
  fs.writeFileSync(path.join(folder, 'sw.js.new'), worker);
  fs.renameSync(path.join(folder, 'sw.js.new'), path.join(folder, 'sw.js'));
}

// The site is replaced whole, the worker last, so that a server that serves it while the build runs has the new worker
// only once the files that it names are in.
function putSite(folder, files) {
  const site = path.join(folder, 'site');
  fs.mkdirSync(site, { recursive: true });
  for (const file of fs.readdirSync(site)) {
    if (!files.includes(file) && file !== 'sw.js') fs.rmSync(path.join(site, file), { recursive: true, force: true });
  }
  for (const file of [...files, 'sw.js']) {
    fs.copyFileSync(path.join(folder, file), path.join(site, `${file}.new`));
    fs.renameSync(path.join(site, `${file}.new`), path.join(site, file));
  }
}

module.exports = { buildFiles };
if (require.main === module) {
  const [folder, template, assets] = process.argv.slice(2);
  seal(folder, template, assets);
  putSite(folder, buildFiles(template));
}
