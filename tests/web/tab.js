// A tab of the game's page on a phone-sized screen, in any of the suite's engines: what the tests do to the page and
// read of it, written once over what each engine's driver gives (engines.js). Every wait is on the game's own state:
// what it has written into its data folder, what the page says it has stored, or the canvas showing the screen that
// the desktop's driver shows at that point of the same game (screens.js).
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe } = require('node:test');
const { Screen, picture, playedFiles } = require('./screens');

const address = process.env.PELROOK_PAGE;
// However slowly a busy machine plays, the game has come this far by then.
const patienceMs = 60000;
// A quarter of a second of the game's frames, at sixty a second.
const framesSettled = 15;

// Until the check gives a true value, which it then gives; fails with what `failure` says of the last one. A check
// that has not answered in a while, as of a page that is going or busy compiling, has not come true yet.
async function poll(check, failure, ms = patienceMs) {
  let last;
  for (const deadline = Date.now() + ms; Date.now() < deadline;) {
    const late = new Promise((resolve) => setTimeout(() => resolve(undefined), 10000));
    last = await Promise.race([check(), late]);
    if (last) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(await failure(last));
}

// In a document of the page's address, before the page has run: stores the files given (base64) as the page's
// storage keeps the data folder, as though an earlier visit had left them.
async function storeFiles(files) {
  const opened = indexedDB.open('/data', 21);
  opened.onupgradeneeded = () => opened.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  const db = await new Promise((resolve, reject) => {
    opened.onsuccess = () => resolve(opened.result);
    opened.onerror = () => reject(opened.error);
  });
  const transaction = db.transaction('FILE_DATA', 'readwrite');
  const store = transaction.objectStore('FILE_DATA');
  const timestamp = new Date();
  store.put({ timestamp, mode: 0o40777 }, '/data/pelrook');
  for (const [name, bytes] of Object.entries(files)) {
    const contents = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
    store.put({ timestamp, mode: 0o100666, contents }, `/data/pelrook/${name}`);
  }
  await new Promise((resolve, reject) => {
    transaction.oncomplete = resolve;
    transaction.onerror = () => reject(transaction.error);
  });
  db.close();
  return true;
}

// The data folder's files as the browser has stored them, in base64.
async function storedFiles() {
  const opened = indexedDB.open('/data');
  const db = await new Promise((resolve, reject) => {
    opened.onsuccess = () => resolve(opened.result);
    opened.onerror = () => reject(opened.error);
  });
  const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
  const asked = (request) => new Promise((resolve) => { request.onsuccess = () => resolve(request.result); });
  const [paths, entries] = await Promise.all([asked(store.getAllKeys()), asked(store.getAll())]);
  db.close();
  const files = {};
  paths.forEach((name, i) => {
    if (!entries[i].contents || name.split('/').length !== 4) return;
    let text = '';
    for (const byte of entries[i].contents) text += String.fromCharCode(byte);
    files[name.slice('/data/pelrook/'.length)] = btoa(text);
  });
  return files;
}

class Tab {
  // A new tab of the engine's browser, with storage of its own. The files (base64) are in the data folder before the
  // game starts, as a played game's are; `played` names a profile of tests/play/ whose folder they are then.
  // What `engine` holds goes to the engine's own open().
  static async open(engine, browser, { url = address, played, files = played && playedFiles(played), ...more } = {}) {
    const page = await engine.open(browser, more.engine);
    const tab = new Tab(engine, page, files || {});
    tab.url = url;
    try {
      if (files) {
        await page.goto(new URL('assets.json', url).href);
        await page.evaluate(storeFiles, files);
        // The browser's asking that document's address for an icon is none of the game's.
        await page.errors();
      }
      await tab.goto(url);
    } catch (error) {
      await page.close().catch(() => {});
      throw error;
    }
    return tab;
  }

  // Plays `play(tab)` on a new tab that `open` would give, and closes the tab whatever became of it; an error in the
  // console fails the test, but for those that `isExpected` lets through.
  static async playIn(engine, browser, options, play, isExpected = () => false) {
    const tab = await Tab.open(engine, browser, options);
    try {
      await play(tab);
    } catch (error) {
      // A tab that failed in the middle of something, as a page on its way to another document, may never close:
      // the failure is told all the same.
      const closing = tab.page.close().catch(() => {});
      await Promise.race([closing, new Promise((resolve) => setTimeout(resolve, 30000).unref())]);
      throw error;
    }
    await tab.close(isExpected);
  }

  constructor(engine, page, files) {
    this.engine = engine;
    this.page = page;
    this.files = files;
  }

  async goto(url) {
    await this.page.goto(url);
  }

  async reload() {
    await this.page.reload();
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  // Until the game has drawn its first frame, over the loading text, with the data folder that the browser brought
  // back.
  async waitForGame() {
    // A page that is still going fails to answer.
    const hasStarted = () => this.evaluate(() => document.getElementById('loading').hidden && Boolean(window.Module &&
      Module.FS && Module.FS.analyzePath('/data/pelrook/analytics.jsonl').exists));
    await poll(() => hasStarted().catch(() => false), async () => `the game did not start: ${await this.shownText()}`);
  }

  // The screen that the desktop's game comes to with the script, from this tab's files, on a screen of the canvas'
  // size; `files` stand for another folder than the one the tab began with, and `args` are more of the driver's
  // options.
  async screen(script, files = this.files, args = []) {
    const size = await this.evaluate(() => ({ width: canvas.width, height: canvas.height }));
    return Screen.of(script, { files, size, args });
  }

  // Until the canvas shows the screen, settled: twice in a row, so that what covers it as it comes in has gone, and
  // the same over a quarter of a second of frames that the game has shown, as a screen that has just come in may not
  // take taps yet, and the game may stand still on a frame while it reads the pictures of the next.
  async waitForScreen(screen) {
    let inARow = 0;
    let sameSince = 0;
    let last = null;
    await poll(async () => {
      const shown = await this.shownFrames();
      last = screen.compare(await this.page.screenshot());
      inARow = last.isSame ? inARow + 1 : 0;
      if (inARow === 1) sameSince = shown;
      return inARow >= 2 && (shown === null || (await this.shownFrames()) - sameSince >= framesSettled);
    }, async () => {
      const file = path.join(os.tmpdir(), `pelrook-seen-${process.pid}-${Date.now()}.png`);
      fs.writeFileSync(file, await this.page.screenshot());
      const apartBy = last && last.distance.toFixed(1);
      return `the page did not come to the screen of\n${screen.script}\nits canvas is ${apartBy} apart from it ` +
        `(${file}), and it shows "${await this.shownText()}"`;
    });
  }

  // Where a point of the driver's picture is on the page, in CSS pixels.
  async onPage({ x, y }) {
    const box = await this.evaluate(() => {
      const { left, top, width, height } = canvas.getBoundingClientRect();
      return { left, top, width, height };
    });
    return [box.left + (x * box.width) / picture.width, box.top + (y * box.height) / picture.height];
  }

  // Taps the control or text of the screen that it names as the driver does, once the canvas shows that screen.
  async tapOn(screen, name) {
    await this.waitForScreen(screen);
    await this.tap(await this.onPage(screen.where(name)));
  }

  // A finger held still for a moment and lifted.
  async tap(point) {
    await this.page.touch([{ fingers: [point], ms: 60 }, { fingers: [] }]);
  }

  // A finger drawn from one point to another in a quarter of a second, with another held still when one is given.
  async swipe(from, to, otherFinger) {
    const fingers = (point) => (otherFinger ? [otherFinger, point] : [point]);
    const steps = Array.from({ length: 11 }, (_, step) => ({
      fingers: fingers([from[0] + ((to[0] - from[0]) * step) / 10, from[1] + ((to[1] - from[1]) * step) / 10]),
      ms: 25,
    }));
    await this.page.touch([...(otherFinger ? [{ fingers: [otherFinger], ms: 25 }] : []), ...steps, { fingers: [] }]);
  }

  // A swipe between two points of the driver's picture.
  async swipeOn(screen, from, to) {
    await this.waitForScreen(screen);
    await this.swipe(await this.onPage(from), await this.onPage(to));
  }

  // The story's three pages, swiped through as the player does, and TO BATTLE!, which starts the first fight.
  async playTheStory() {
    const turn = 'drag 900 900 200 900\nwait 2';
    const pages = ['until Pager 8', `until Pager 8\nwait 2.5\n${turn}`, `until Pager 8\nwait 2.5\n${turn}\n${turn}`];
    for (const page of pages.slice(0, 2)) {
      await this.swipeOn(await this.screen(page), { x: 900, y: 900 }, { x: 200, y: 900 });
    }
    await this.tapOn(await this.screen(pages[2]), '"TO BATTLE!"');
    await this.waitForEvent('LevelStarted');
  }

  // From the home screen of a player of tests/play/shop/: the ruby pack of 160 bought, and its grant stored, once
  // the store has been told that all is settled.
  async buyTheRubyPack(home = 'until Play 15') {
    await this.tapOn(await this.screen(home), 'Shop');
    const shop = `${home}\nwait 4\ntap Shop`;
    await this.tapOn(await this.screen(shop), '"$2.00"');
    await this.tapOn(await this.screen(`${shop}\nwait 4\ntap "$2.00"`), 'Buy');
    // The store owes the purchase until its grant is stored, and then the game tells it that all is settled.
    await this.until('settle the purchase', () => {
      const owed = '/data/pelrook/purchases-owed.txt';
      return Module.FS.analyzePath(owed).exists && Module.FS.readFile(owed).length === 0 &&
        window.pelrookAnswered === window.pelrookAsked;
    });
  }

  async shownText() {
    return this.evaluate(() => ['loading', 'message', 'waiting'].map((id) => document.getElementById(id))
      .filter((element) => element && !element.hidden).map((element) => element.textContent.trim()).join(' '));
  }

  // The names of what the game has noted so far, in its local analytics.
  async events() {
    return this.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/pelrook/analytics.jsonl'))
      .split('\n').filter(Boolean).map((line) => JSON.parse(line).name).filter(Boolean));
  }

  async count(event) {
    return (await this.events()).filter((name) => name === event).length;
  }

  async waitForEvent(name) {
    await poll(async () => (await this.events()).includes(name),
               async () => `no ${name} in the events: ${await this.events()}; ${await this.state()}`);
  }

  // What the page shows besides the canvas and how many frames the game has shown, twice a second apart: whether it
  // waits for files, stands still on a frame or plays on.
  async state() {
    const now = () => this.evaluate(() => ({
      shown: 'pelrookShown' in window ? window.pelrookShown : null,
      waiting: document.getElementById('waiting').hidden ? '' : document.getElementById('waiting').textContent,
    }));
    const first = await now();
    await new Promise((resolve) => setTimeout(resolve, 500));
    const then = await now();
    return `frames shown ${first.shown}, then ${then.shown} half a second later; the page says ` +
      `"${then.waiting}${await this.shownText()}"`;
  }

  // Until the function gives true in the page; `what` says what the page did not come to.
  async until(what, predicate, arg) {
    await poll(() => this.evaluate(predicate, arg), async () => `the page did not come to ${what}`);
  }

  // Until every request to store that the game has made has been answered, and at least one since `asked`.
  async settled(asked = 0) {
    await this.until('answer every request to store', (since) => window.pelrookAsked > since &&
      window.pelrookAnswered === window.pelrookAsked, asked);
  }

  // The frames that the game has put on the screen, or null on a page that does not count them.
  async shownFrames() {
    return this.evaluate(() => ('pelrookShown' in window ? window.pelrookShown : null));
  }

  async asked() {
    return this.evaluate(() => window.pelrookAsked || 0);
  }

  // The saved game as the game has it now, in bytes.
  async save() {
    return this.evaluate(() => Array.from(Module.FS.readFile('/data/pelrook/preferences.db')));
  }

  async storedFiles() {
    return this.evaluate(storedFiles);
  }

  // Closes the tab, and fails on an error in the page's console, but for those that `isExpected` lets through.
  async close(isExpected = () => false) {
    const errors = (await this.page.errors()).filter((error) => !isExpected(error));
    await this.page.close();
    if (errors.length) throw new Error(`errors in the console:\n  ${errors.join('\n  ')}`);
  }
}

// The tests of one engine under its name, on one browser of it that they share: `tests(withTab)` declares them, and
// withTab(options, play, isExpected) plays each in a tab of its own, as Tab.playIn does.
function describeIn(engine, tests) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.start(); });
    after(() => browser && engine.stop(browser));
    tests((options, play, isExpected) => Tab.playIn(engine, browser, options, play, isExpected));
  });
}

module.exports = { Tab, address, describeIn, poll };
