// What the game shows on a screen, as the desktop's driver sees it: where each control and text stands, and how the
// screen looks once it has settled. The browser suite asks it where to tap, and holds the page's canvas to its picture
// to know that the page has come to that screen and takes taps there: the page's game says neither by itself.
'use strict';

const { spawnSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const root = path.resolve(__dirname, '../..');
const driver = path.join(root, 'build/release/pelrook-drive');
// The points of the driver's texts, whatever the screen's size.
const picture = { width: 1080, height: 1920 };
// A screen is told from another by the mean colours of a coarse grid, which leave out the small differences of two
// renderers and the animations of a screen at rest: two looks of one screen differ by a few levels of 255, and a
// screen still under the loading screen's cover by fifty.
const grid = { columns: 18, rows: 32 };
const sameScreen = 8;

// The driver's clock, set to the machine's, so that what a played game's timers show is what the page shows.
function now() {
  const date = new Date();
  const pad = (number) => String(number).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${pad(date.getHours())}:` +
    `${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
}

// Runs pelrook-drive on a data folder that holds the files given (base64), with the script, in which {folder} stands
// for that folder, and gives what it printed and the bytes of the files named in `kept`; fails with what it said.
function drive(args, script, files = {}, kept = []) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-screen-'));
  try {
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes, 'base64');
    const run = spawnSync(driver, ['--now', now(), '--data-dir', folder, ...args, 'run', '-'],
                          { input: script.replaceAll('{folder}', folder), encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`pelrook-drive could not play to the screen:\n${run.stderr}`);
    return { printed: run.stdout, kept: kept.map((name) => fs.readFileSync(path.join(folder, name))) };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The data folder of a player of tests/play/, as the desktop's driver leaves it after a boot: its files in base64.
function playedFiles(profile) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-played-'));
  try {
    const run = spawnSync(driver, ['--now', now(), '--profile', path.join(root, 'tests/play', profile), '--data-dir',
                                   folder, 'run', '-'], { input: 'until Play 15\n', encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`pelrook-drive could not play ${profile}:\n${run.stderr}`);
    return { 'preferences.db': fs.readFileSync(path.join(folder, 'preferences.db')).toString('base64') };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// An 8-bit PNG without interlacing, as the browsers' screenshots and the driver's shots are, as RGBA pixels.
function decodePng(png) {
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const kind = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[body[9]];
      if (body[8] !== 8 || body[12] !== 0 || !channels) throw new Error('the picture is not a plain 8-bit PNG');
    }
    if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const lines = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let above = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = lines[y * (stride + 1)];
    const line = Buffer.from(lines.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) line[x] += unfiltered(filter, x >= channels ? line[x - channels] : 0, above[x],
                                                           x >= channels ? above[x - channels] : 0);
    for (let x = 0; x < width; ++x) {
      const from = x * channels;
      const grey = channels < 3;
      pixels.set([line[from], line[grey ? from : from + 1], line[grey ? from : from + 2]], (y * width + x) * 4);
    }
    above = line;
  }
  return { width, height, pixels };
}

// What the filter of a PNG line added to a byte, from the bytes to its left, above it and above to the left.
function unfiltered(filter, left, up, upLeft) {
  if (filter === 1) return left;
  if (filter === 2) return up;
  if (filter === 3) return (left + up) >> 1;
  if (filter !== 4) return 0;
  const guess = left + up - upLeft;
  const [toLeft, toUp, toUpLeft] = [left, up, upLeft].map((byte) => Math.abs(guess - byte));
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// The mean colour of each cell of the grid over a picture.
function look(png) {
  const { width, height, pixels } = decodePng(png);
  const cells = new Float64Array(grid.columns * grid.rows * 3);
  for (let y = 0; y < height; ++y) {
    const row = Math.floor((y * grid.rows) / height) * grid.columns;
    for (let x = 0; x < width; ++x) {
      const cell = (row + Math.floor((x * grid.columns) / width)) * 3;
      for (let channel = 0; channel < 3; ++channel) cells[cell + channel] += pixels[(y * width + x) * 4 + channel];
    }
  }
  const perCell = (width * height) / (grid.columns * grid.rows);
  return cells.map((sum) => sum / perCell);
}

// How far two looks are apart, in levels of 255 on average.
function apart(look1, look2) {
  let sum = 0;
  for (let i = 0; i < look1.length; ++i) sum += Math.abs(look1[i] - look2[i]);
  return sum / look1.length;
}

// One line of the driver's texts: ` 540 1821  "TO BATTLE!"`, or a control's name, then what keeps it from taps.
function parseTexts(printed) {
  return printed.split('\n').filter(Boolean).map((line) => {
    const [, x, y, rest] = line.match(/^\s*(\d+)\s+(\d+)\s+(.*)$/) || [];
    if (!rest) throw new Error(`the driver printed ${JSON.stringify(line)} among the screen's texts`);
    const notes = rest.match(/(\s+\((covered|disabled)\))*$/)[0];
    return { x: Number(x), y: Number(y), name: rest.slice(0, rest.length - notes.length), notes: notes.trim() };
  });
}

// A screen of the game, played to by a script of pelrook-drive's commands, from a data folder of the files given, on a
// screen of the canvas' size in pixels, with more of the driver's options where `args` gives them, and let settle:
// where its controls and texts are, and how it looks.
class Screen {
  static #known = new Map();

  static of(script, { files = {}, size, args = [] }) {
    const key = crypto.createHash('sha256').update(JSON.stringify([script, files, size, args])).digest('hex');
    if (!Screen.#known.has(key)) {
      const played = drive(['--size', `${size.width}x${size.height}`, ...args],
                           `${script}\nwait 4\ntexts\nshot {folder}/shot.png\n`, files, ['shot.png']);
      Screen.#known.set(key, new Screen(script, parseTexts(played.printed), look(played.kept[0])));
    }
    return Screen.#known.get(key);
  }

  constructor(script, texts, screenLook) {
    this.script = script;
    this.texts = texts;
    this.look = screenLook;
  }

  // Where the control or text named stands, in the points of the driver's picture: a text in double quotes, as the
  // driver writes it, or a control's name. The frontmost that nothing covers is taken, as the driver's tap takes it.
  where(name) {
    const found = this.texts.filter((text) => text.name === name && !text.notes.includes('covered'));
    if (!found.length) {
      throw new Error(`${name} is not to be tapped on the screen of\n${this.script}\nwhich shows:\n` +
                      `${this.texts.map((text) => `${text.x} ${text.y} ${text.name} ${text.notes}`).join('\n')}`);
    }
    return found[0];
  }

  // How far a screenshot of the canvas is from this screen, and whether that is the same screen.
  compare(png) {
    const distance = apart(this.look, look(png));
    return { distance, isSame: distance < sameScreen };
  }
}

module.exports = { Screen, picture, playedFiles, drive, now };
