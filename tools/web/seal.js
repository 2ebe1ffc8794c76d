// Writes the service worker of a browser build, sealed to that build's files, gives the page the game's icon, and puts
// the page's files, and only those, in the build's site/ folder, which is what a static host carries:
//   node tools/web/seal.js FOLDER TEMPLATE ASSETS FILES
// FILES is where pack.js left the assets under names made from their contents, with their list, assets.json. The
// game's code is named by its contents too, and the list that the site gets names it, so that a build that leaves a
// file as it was leaves its name, and a browser that has it keeps it. The page's own files keep their names, and the
// worker knows each one's digest; the files by contents carry theirs in their names. Each file that compresses well
// gets its Brotli and gzip forms beside it, NAME.br and NAME.gz, made once, which the server sends in its place.
// The page's own tag names the code too, so that the page asks for it without waiting for the list, which put the
// code's requests a round trip and the list's transfer later.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { nameOf } = require('./pack.js');

const code = ['pelrook.js', 'pelrook.wasm'];
const compressible = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.xml', '.txt', '.ttf', '.otf',
  '.bytes']);

// The page's own files: those that the build copies from the worker's folder, less the worker, the icon and the list.
function pageFiles(template) {
  const page = fs.readdirSync(path.dirname(template)).filter((file) => file !== path.basename(template)).sort();
  return [...page, 'icon.png', 'assets.json'];
}

function writeWhole(file, content) {
  fs.writeFileSync(`${file}.new`, content);
  fs.renameSync(`${file}.new`, file);
}

// The list of the assets, with the names of the code.
function writeList(folder, files) {
  const list = JSON.parse(fs.readFileSync(path.join(files, 'assets.json'), 'utf8'));
  list.code = Object.fromEntries(code.map((file) => [file, nameOf(file, fs.readFileSync(path.join(folder, file)))]));
  writeWhole(path.join(folder, 'assets.json'), JSON.stringify(list));
  return list;
}

// The page, from its template beside the worker's, with the code's names, by file, on the tag of the page's script.
function writePage(folder, template, list) {
  const tag = '<script src="page.js"></script>';
  const page = fs.readFileSync(path.join(path.dirname(template), 'index.html'), 'utf8');
  if (!page.includes(tag)) throw new Error(`The page has no ${tag} to name the code on`);
  const named = `<script src="page.js" data-code='${JSON.stringify(list.code)}'></script>`;
  writeWhole(path.join(folder, 'index.html'), page.replace(tag, named));
}

function seal(folder, template, assets) {
  const index = JSON.parse(fs.readFileSync(path.join(assets, 'index.json'), 'utf8'));
  const icon = index.sprites.find((sprite) => sprite.paths.includes('UI/windowIcon'));
  fs.copyFileSync(path.join(assets, icon.file), path.join(folder, 'icon.png'));

  const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
  const page = pageFiles(template);
  const digests = Object.fromEntries(page.map((file) => [file, sha256(fs.readFileSync(path.join(folder, file)))]));
  // The folder's own address is its page.
  const kept = { './': digests['index.html'], ...digests };
  const build = sha256(JSON.stringify(kept)).slice(0, 16);
  const worker = fs.readFileSync(template, 'utf8')
    .replace('__BUILD__', build)
    .replace('__FILES__', JSON.stringify(kept));
  writeWhole(path.join(folder, 'sw.js'), worker);
}

// NAME.br and NAME.gz, where they are worth a tenth of the file or more.
function compressedForms(bytes) {
  const { constants } = zlib;
  const forms = {
    br: () => zlib.brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }),
    gz: () => zlib.gzipSync(bytes, { level: 9 }),
  };
  return Object.entries(forms).map(([form, make]) => [form, make()])
    .filter(([, compressed]) => compressed.length <= bytes.length * 0.9);
}

// Puts a file in the site, then its compressed forms, each whole as it is sent: the server sends no form older than
// its file.
function place(from, site, name) {
  const bytes = fs.readFileSync(from);
  const forms = compressible.has(path.extname(name)) ? compressedForms(bytes) : [];
  writeWhole(path.join(site, name), bytes);
  for (const form of ['br', 'gz']) {
    const compressed = forms.find(([made]) => made === form)?.[1];
    if (compressed) writeWhole(path.join(site, `${name}.${form}`), compressed);
    else fs.rmSync(path.join(site, `${name}.${form}`), { force: true });
  }
}

// The site is brought to the new build in place: the files by contents that it lacks come first, then the page's own,
// the worker last, so that a server that serves it while the build runs has the new worker only once the files that
// it names are in. A name by contents that the site has already is the same file, with its compressed forms.
function putSite(folder, template, files, list) {
  const site = path.join(folder, 'site');
  fs.mkdirSync(site, { recursive: true });
  const byContents = [...list.files.map((entry) => [path.join(files, entry[1]), entry[1]]),
    ...code.map((file) => [path.join(folder, file), list.code[file]])];
  for (const [from, name] of byContents) {
    if (!fs.existsSync(path.join(site, name))) place(from, site, name);
  }
  const page = [...pageFiles(template), 'sw.js'];
  for (const file of page) place(path.join(folder, file), site, file);
  const named = new Set([...byContents.map(([, name]) => name), ...page]);
  for (const file of fs.readdirSync(site)) {
    if (!named.has(file.replace(/\.(br|gz)$/, ''))) fs.rmSync(path.join(site, file), { recursive: true, force: true });
  }
}

module.exports = { pageFiles, putSite, seal, writeList, writePage };
if (require.main === module) {
  const [folder, template, assets, files] = process.argv.slice(2);
  const list = writeList(folder, files);
  writePage(folder, template, list);
  seal(folder, template, assets);
  putSite(folder, template, files, list);
}
