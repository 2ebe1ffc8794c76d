// What a crash or a reload at a random moment after a purchase or a chest's opening leaves, for the browser suite in
// Chromium and in Firefox: the player of tests/play/shop/rubies.json buys the ruby pack of 160, or a medium chest for
// 100 rubies, and the page crashes or is reloaded a random while after the tap that confirms it. The next start must
// play on from what the browser had stored by then, once and whole: nothing paid for is lost or given twice, and a
// chest's reward that was stored is not rolled again.
'use strict';

const { spawnSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { playedFiles } = require('./screens');

const root = path.resolve(__dirname, '../..');
const driver = path.join(root, 'build/release/pelrook-drive');
const profile = 'shop/rubies.json';
const rubyPack = 160;
const chestPrice = 100;
const chestCoins = [600, 800];
// The longest while after the confirming tap that the page is crashed or reloaded, in seconds: past the reveal.
const longestDelay = 6;
// The while after which the purchase or the chest has been shown, and kept, in milliseconds.
const shownBy = 3000;

// Before the game starts, in each document: keeps what the browser brought back of the data folder, in base64, as
// window.restoredFiles.
function noteRestored() {
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (value) => {
    // The game's script assigns the page's object again.
    if (value === module) return;
    module = value;
    module.preRun.push(() => {
      const removeRunDependency = module.removeRunDependency;
      module.removeRunDependency = (id) => {
        const folder = '/data/pelrook';
        if (id === 'storage' && module.FS.analyzePath(folder).exists) {
          window.restoredFiles = {};
          for (const name of module.FS.readdir(folder).filter((each) => !each.startsWith('.'))) {
            let text = '';
            for (const byte of module.FS.readFile(`${folder}/${name}`)) text += String.fromCharCode(byte);
            window.restoredFiles[name] = btoa(text);
          }
        }
        removeRunDependency(id);
      };
    });
  } });
}

// What a saved game (preferences.db's bytes) holds of rubies, coins and cards, as the desktop's driver reads it.
function holdings(save) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-keeping-'));
  fs.writeFileSync(path.join(folder, 'preferences.db'), Buffer.from(save));
  const run = spawnSync(driver, ['--data-dir', folder, 'run', '-'],
                        { input: 'until Play 15\nprofile\n', encoding: 'utf8' });
  fs.rmSync(folder, { recursive: true });
  if (run.status !== 0) throw new Error(`the saved game cannot be read: ${run.stderr}`);
  const { Loots, Cards } = JSON.parse(run.stdout);
  const amount = (loot) => (Loots.Loots[loot] && Loots.Loots[loot].q) || 0;
  return { rubies: amount('lootRuby'), coins: amount('lootCoin'), cards: JSON.stringify(Cards || null) };
}

// What is wrong with the outcome of one trial: the holdings before it, those that the next start found stored, and
// those once that start has settled; whether the store still owed the purchase when the page went. None when all is
// well.
function misdeed(kind, before, restored, after, wasOwed) {
  // The cards by a digest of theirs.
  const short = ({ rubies, coins, cards }) =>
    ({ rubies, coins, cards: crypto.createHash('sha1').update(cards).digest('hex').slice(0, 8) });
  const describe = (what) => `${what}: ${JSON.stringify({ before: short(before), restored: short(restored),
    after: short(after), wasOwed })}`;
  if (kind === 'purchase') {
    const bought = before.rubies + rubyPack;
    if (after.rubies > bought) return describe('doubled');
    const isPaid = wasOwed || restored.rubies === bought;
    if (isPaid && after.rubies !== bought) return describe('lost');
    if (after.rubies !== bought && after.rubies !== before.rubies) return describe('not whole');
    return null;
  }
  const isOpened = (held) => held.rubies === before.rubies - chestPrice;
  const isCredited = (held) => held.coins !== before.coins;
  const reward = after.coins - before.coins;
  if (after.rubies < before.rubies - chestPrice || reward > chestCoins[1]) return describe('doubled');
  if ((isOpened(restored) || isCredited(restored)) && !(isOpened(after) && isCredited(after))) return describe('lost');
  if (isCredited(restored) && (restored.coins !== after.coins || restored.cards !== after.cards)) {
    return describe('re-rolled');
  }
  const isWhole = isOpened(after) ? reward >= chestCoins[0] && reward <= chestCoins[1] :
    after.rubies === before.rubies && !isCredited(after);
  return isWhole ? null : describe('not whole');
}

// One trial on a tab of the game (tab.js) that has started, in an engine that can crash it and runs noteRestored in
// each document. Gives what went wrong, or null.
async function playTrial(tab, kind, ending, delay, before) {
  const home = 'until Play 15';
  await tab.tapOn(await tab.screen(home), 'Shop');
  const shop = `${home}\nwait 4\ntap Shop`;
  const [box, confirm] = kind === 'purchase' ? ['"$2.00"', 'Buy'] : ['"100"', 'Open'];
  await tab.tapOn(await tab.screen(shop), box);
  await tab.tapOn(await tab.screen(`${shop}\nwait 4\ntap ${box}`), confirm);
  await new Promise((resolve) => setTimeout(resolve, delay));
  if (ending === 'reload') await tab.reload();
  else await tab.page.crash(tab.url);
  await tab.waitForGame();
  const restored = await tab.evaluate(() => window.restoredFiles);
  // A purchase still owed is delivered at the start, and the game comes to the home screen that the desktop's comes
  // to from the same folder.
  await tab.waitForScreen(await tab.screen(home, restored));
  await tab.until('settle what the store owes', () => {
    const owed = '/data/pelrook/purchases-owed.txt';
    return (!Module.FS.analyzePath(owed).exists || Module.FS.readFile(owed).length === 0) &&
      window.pelrookAnswered === window.pelrookAsked;
  });
  const after = holdings(await tab.save());
  const owed = restored['purchases-owed.txt'];
  const wrong = misdeed(kind, before, holdings(Buffer.from(restored['preferences.db'], 'base64')), after,
                        Boolean(owed && owed.length));
  // By then the purchase or the chest has been on the screen for a while.
  if (!wrong && delay >= shownBy && JSON.stringify(after) === JSON.stringify(before)) {
    return `lost: nothing was bought or opened ${delay} ms after the tap`;
  }
  return wrong;
}

// The trials, as many as asked for: each of a purchase or a chest, ended by a crash or a reload, after a random while,
// one in each of as many even slices of the longest while, in a random order.
function trials(count) {
  const slices = Array.from({ length: count }, (_, i) => i);
  for (let i = count - 1; i > 0; --i) {
    const other = Math.floor(Math.random() * (i + 1));
    [slices[i], slices[other]] = [slices[other], slices[i]];
  }
  return slices.map((slice, i) => ({
    kind: i % 2 ? 'chest' : 'purchase',
    ending: i % 4 < 2 ? 'crash' : 'reload',
    delay: Math.round(((slice + Math.random()) / count) * longestDelay * 1000),
  }));
}

// Runs the trials, as many as PELROOK_WEB_CRASHES asks for (four by default), as many as two at a time, each in a tab
// that `open(files)` gives on the player's folder, and says how they went.
async function runTrials(open) {
  const count = Number(process.env.PELROOK_WEB_CRASHES || 4);
  const files = playedFiles(profile);
  const before = holdings(Buffer.from(files['preferences.db'], 'base64'));
  const failures = [];
  const waiting = trials(count);
  const work = async () => {
    for (let trial = waiting.shift(); trial; trial = waiting.shift()) {
      const name = `${trial.kind} ${trial.ending} after ${trial.delay} ms`;
      try {
        const tab = await open(files);
        try {
          const wrong = await playTrial(tab, trial.kind, trial.ending, trial.delay, before);
          if (wrong) failures.push(`${name}: ${wrong}`);
        } finally {
          await tab.close().catch((error) => failures.push(`${name}: ${error.message}`));
        }
      } catch (error) {
        failures.push(`${name} failed: ${error.message}`);
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(count, 2) }, work));
  const counts = ['doubled', 'lost', 're-rolled', 'not whole'].map((kind) =>
    `${failures.filter((failure) => failure.includes(`: ${kind}:`)).length} ${kind}`);
  counts.push(`${failures.filter((failure) => failure.includes(' failed: ')).length} failed to play`);
  return { summary: `${count} crashes and reloads: ${counts.join(', ')}`, failures };
}

module.exports = { noteRestored, runTrials };
