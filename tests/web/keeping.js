// What a crash or a reload at a random moment after a purchase or a chest's opening leaves, for the browser suite in
// Chromium and in Firefox: the player of tests/play/shop/rubies.json buys the ruby pack of 160, or a medium chest for
// 100 rubies, and the page crashes or is reloaded a random while after the tap that confirms it. The next start must
// play on from what the browser had stored by then, once and whole: nothing paid for is lost or given twice, and a
// chest's reward that was stored is not rolled again.
'use strict';

const { execFileSync, spawnSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '../..');
const driver = path.join(root, 'build/release/pelrook-drive');
const profile = 'shop/rubies.json';
// In CSS pixels, on a phone's screen of 390 by 844.
const taps = {
  shop: [342, 801], rubyPack: [70, 670], buy: [265, 552], mediumChest: [195, 463], openChest: [195, 576],
};
const rubyPack = 160;
const chestPrice = 100;
const chestCoins = [600, 800];
// The longest while after the confirming tap that the page is crashed or reloaded, in seconds: past the reveal.
const longestDelay = 6;
// The while after which the purchase or the chest has been shown, and kept, in milliseconds.
const shownBy = 3000;

// The data folder of the player, as the desktop's driver leaves it: its files, in base64.
function playedFiles() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-keeping-'));
  execFileSync(driver, ['--profile', path.join(root, 'tests/play', profile), '--data-dir', folder, 'run', '-'],
    { input: 'until Play 15\n' });
  const files = { 'preferences.db': fs.readFileSync(path.join(folder, 'preferences.db')).toString('base64') };
  fs.rmSync(folder, { recursive: true });
  return files;
}

// Before the game starts: writes the files given (base64) into a data folder that the browser has not yet stored, and
// keeps what the browser brought back of the saved game as window.restoredSave, and of the purchases that the store
// owes as window.restoredOwed.
function prepareDataFolder(files) {
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (value) => {
    // The game's script assigns the page's object again.
    if (value === module) return;
    module = value;
    module.preRun.unshift(() => {
      const removeRunDependency = module.removeRunDependency;
      module.removeRunDependency = (id) => {
        const { FS } = module;
        const folder = '/data/pelrook';
        if (id === 'storage' && !FS.analyzePath(folder).exists) {
          FS.mkdirTree(folder);
          for (const [name, bytes] of Object.entries(files)) {
            FS.writeFile(`${folder}/${name}`, Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
          }
        }
        if (id === 'storage' && FS.analyzePath(`${folder}/preferences.db`).exists) {
          window.restoredSave = Array.from(FS.readFile(`${folder}/preferences.db`));
        }
        if (id === 'storage' && FS.analyzePath(`${folder}/purchases-owed.txt`).exists) {
          window.restoredOwed = new TextDecoder().decode(FS.readFile(`${folder}/purchases-owed.txt`));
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

// One trial on a tab of the game that has come to its home, through what the browser gives:
//   tab.tap([x, y]), tab.wait(ms), tab.save() (the saved game as the game has it now), tab.end(how) (crashes the page
//   or reloads it), tab.waitForHome(), tab.restored() ({ save, owed }: what the start found stored) and
//   tab.settled() (until every request to store has been answered).
// Gives what went wrong, or null.
async function playTrial(tab, kind, ending, delay, before) {
  await tab.tap(taps.shop);
  await tab.wait(2500);
  if (kind === 'purchase') {
    await tab.tap(taps.rubyPack);
    await tab.wait(1500);
    await tab.tap(taps.buy);
  } else {
    await tab.tap(taps.mediumChest);
    await tab.wait(1500);
    await tab.tap(taps.openChest);
  }
  await tab.wait(delay);
  await tab.end(ending);
  await tab.waitForHome();
  const { save, owed } = await tab.restored();
  // A purchase still owed is delivered at the start.
  await tab.wait(3000);
  await tab.settled();
  const after = holdings(await tab.save());
  const wrong = misdeed(kind, before, holdings(save), after, Boolean(owed && owed.length));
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

// Runs the trials, so many at once, each in a tab of its own that `open()` gives, and says how they went.
async function runTrials(open, count, atOnce) {
  const before = holdings(Buffer.from(playedFiles()['preferences.db'], 'base64'));
  const failures = [];
  const waiting = trials(count);
  const work = async () => {
    for (let trial = waiting.shift(); trial; trial = waiting.shift()) {
      const name = `${trial.kind} ${trial.ending} after ${trial.delay} ms`;
      try {
        const tab = await open();
        try {
          const wrong = await playTrial(tab, trial.kind, trial.ending, trial.delay, before);
          if (wrong) failures.push(`${name}: ${wrong}`);
        } finally {
          await tab.close();
        }
      } catch (error) {
        failures.push(`${name} failed: ${error.message}`);
      }
    }
  };
  await Promise.all(Array.from({ length: atOnce }, work));
  const counts = ['doubled', 'lost', 're-rolled', 'not whole'].map((kind) =>
    `${failures.filter((failure) => failure.includes(`: ${kind}:`)).length} ${kind}`);
  counts.push(`${failures.filter((failure) => failure.includes(' failed: ')).length} failed to play`);
  return { summary: `${count} crashes and reloads: ${counts.join(', ')}`, failures };
}

module.exports = { prepareDataFolder, playedFiles, runTrials };
