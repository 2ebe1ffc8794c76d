// Writes the service worker of a browser build, sealed to that build's files, and gives the page the game's icon:
//   node tools/web/seal.js FOLDER TEMPLATE ASSETS
// The worker keeps all of the files under a name made from their contents, so a new build is kept, and served, whole;
// it knows the assets' parts by their digests too, to take them from the page rather than fetch them again.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const [folder, template, assets] = process.argv.slice(2);

const index = JSON.parse(fs.readFileSync(path.join(assets, 'index.json'), 'utf8'));
const icon = index.sprites.find((sprite) => sprite.paths.includes('UI/windowIcon'));
fs.copyFileSync(path.join(assets, icon.file), path.join(folder, 'icon.png'));

const files = ['index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.png', 'pelrook.js', 'pelrook.wasm',
               'assets.json', 'first.data', 'rest.data'];
const digest = crypto.createHash('sha256');
for (const file of files) {
  digest.update(file);
  digest.update(fs.readFileSync(path.join(folder, file)));
}
const { parts } = JSON.parse(fs.readFileSync(path.join(folder, 'assets.json'), 'utf8'));
const worker = fs.readFileSync(template, 'utf8')
  .replace('__BUILD__', digest.digest('hex').slice(0, 16))
  .replace('__FILES__', JSON.stringify(['./', ...files]))
  .replace('__PARTS__', JSON.stringify(Object.fromEntries(parts.map((part) => [part.name, part.sha256]))));
fs.writeFileSync(path.join(folder, 'sw.js.new'), worker);
fs.renameSync(path.join(folder, 'sw.js.new'), path.join(folder, 'sw.js'));
