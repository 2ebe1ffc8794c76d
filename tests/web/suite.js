// The browser build in headless Chromium, on a phone's screen with touch: node tests/web/suite.js ADDRESS [WORD]
// Every test fails on an error in the page's console. The last line counts the tests that passed and failed. Those that
// start from a played game take its data folder from the desktop's driver, in build/release.
'use strict';

// The service worker's requests are counted with the page's.
process.env.PW_EXPERIMENTAL_SERVICE_WORKER_NETWORK_EVENTS = '1';
const { execFileSync, spawn, spawnSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const keeping = require('./keeping');

const { prepareDataFolder } = keeping;

const { buildFiles } = require('../../tools/web/seal.js');

const address = process.argv[2];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The start of the story's last picture's button, "TO BATTLE!", in CSS pixels.
const toBattle = [195, 802];
// The Play buttons of the map and of its stage's briefing, the map's Heroes, and the heroes' screen's back button.
const mapPlay = [195, 716];
const briefingPlay = [195, 561];
const heroes = [52, 800];
const heroesBack = [195, 814];
// Buttons of the later screens, in CSS pixels; the briefing of the played game's stage 6 has its Play lower.
const buttons = {
  settings: [357, 31], vibration: [303, 367], community: [85, 578],
  play: mapPlay, briefingPlay: [195, 610], pause: [358, 28], quitLevel: [195, 560], quit: [269, 491],
  shop: [342, 801], rubyPack: [70, 670], buy: [265, 552],
};
const startSeconds = 30;
// The bytes allowed as served, to the first screen and in all.
const firstScreenBytes = 15e6;
const allBytes = 40e6;
// The desktop's driver, which plays each script that the page's plays, from the folder that the tests run it in.
const root = path.resolve(__dirname, '../..');
const desktopFolder = path.join(root, 'build/release');

// A player who has played the first stages, as the desktop's driver leaves the data folder: the map's profile, or
// another of tests/play/, past the boot.
function playedFolder(played = 'map-profile.json') {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-played-'));
  const profile = path.join(root, 'tests/play', played);
  execFileSync(path.join(root, 'build/release/pelrook-drive'), ['--profile', profile, '--data-dir', folder, 'run', '-'],
    { input: 'until Play 15\n' });
  const files = { 'preferences.db': fs.readFileSync(path.join(folder, 'preferences.db')).toString('base64') };
  fs.rmSync(folder, { recursive: true });
  return files;
}

class Phone {
  // `options` are the browser context's, over the phone's; `rest` the outcomes of answerTheRest; `files` go into the
  // data folder before the game starts, and `routes` answer requests.
  static async open(browser, { url = address, setUp, options, rest, files = {}, routes = {} } = {}) {
    const context = await browser.newContext({ ...phone, ...options });
    await context.addInitScript(prepareDataFolder, files);
    if (setUp) await context.addInitScript(setUp);
    for (const [pattern, handler] of Object.entries(routes)) await context.route(pattern, handler);
    const page = await context.newPage();
    const phoneTab = new Phone(context, page);
    if (rest) await phoneTab.answerTheRest(...rest);
    await phoneTab.goto(url);
    return phoneTab;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    this.sizes = [];
    this.requests = new Set();
    this.lastRequestAt = 0;
    context.on('request', (request) => {
      this.requests.add(request);
      this.lastRequestAt = Date.now();
    });
    context.on('requestfailed', (request) => this.requests.delete(request));
    context.on('requestfinished', (request) => {
      this.requests.delete(request);
      this.sizes.push(request.sizes());
    });
    this.warnings = [];
    this.watch(page);
  }

  // The bytes that the server has sent for the requests that have ended, as they came over the network, once those
  // under way have ended too.
  async transferred() {
    // Requests, the service worker's above all, are told a while after they are made.
    const isUnderWay = () => this.requests.size > 0 || Date.now() - this.lastRequestAt < 2000;
    for (let i = 0; i < 100 && isUnderWay(); ++i) await this.page.waitForTimeout(100);
    const sizes = await Promise.all(this.sizes);
    return sizes.reduce((sum, size) => sum + size.responseHeadersSize + size.responseBodySize, 0);
  }

  // Answers the requests for the rest of the assets with each of the outcomes in turn: a status, or a promise that
  // lets the request through once it is settled.
  async answerTheRest(...outcomes) {
    await this.context.route('**/rest.data', async (route) => {
      const outcome = outcomes.length > 1 ? outcomes.shift() : outcomes[0];
      if (typeof outcome === 'number') return route.fulfill({ status: outcome, body: 'Not now' });
      await outcome;
      return route.continue();
    });
  }

  async haveAllAssetsCome() {
    return this.page.evaluate(() => Module.pelrook.haveAllAssetsCome());
  }

  watch(page) {
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
      if (message.type() === 'warning') this.warnings.push({ text: message.text(), at: Date.now() });
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  async goto(url) {
    await this.page.goto(url);
  }

  async newTab() {
    const page = await this.context.newPage();
    this.watch(page);
    return page;
  }

  // Until the game has drawn its first frame over the loading text.
  async waitForGame() {
    await this.page.waitForFunction(() => document.getElementById('loading').hidden && window.Module &&
      Module.FS && Module.FS.analyzePath('/data/pelrook/analytics.jsonl').exists, null,
    { timeout: startSeconds * 1000 });
    // The first screen takes taps once it has come in.
    await this.page.waitForTimeout(4000);
  }

  // A played game's first screen, the home, comes in after the boot.
  async waitForHome() {
    await this.waitForGame();
    await this.page.waitForTimeout(5000);
  }

  async touch(type, points) {
    const session = this.session || (this.session = await this.context.newCDPSession(this.page));
    await session.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  }

  async tap([x, y]) {
    await this.touch('touchStart', [[x, y]]);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', []);
  }

  async swipe([x1, y1], [x2, y2], otherFinger) {
    const fingers = (point) => (otherFinger ? [otherFinger, point] : [point]);
    if (otherFinger) await this.touch('touchStart', [otherFinger]);
    await this.touch('touchStart', fingers([x1, y1]));
    for (let step = 1; step <= 10; ++step) {
      await this.page.waitForTimeout(16);
      await this.touch('touchMove', fingers([x1 + ((x2 - x1) * step) / 10, y1 + ((y2 - y1) * step) / 10]));
    }
    await this.touch('touchEnd', []);
    await this.page.waitForTimeout(1200);
  }

  // The names of what the game has noted so far, in its local analytics.
  async events() {
    return this.page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/pelrook/analytics.jsonl'))
      .split('\n').filter(Boolean).map((line) => JSON.parse(line).name).filter(Boolean));
  }

  // Until the game has noted the event, however slowly a busy machine plays.
  async waitForEvent(name) {
    await poll(async () => (await this.events()).includes(name),
               async () => `no ${name} in the events: ${await this.events()}`);
  }

  // Until the function, which may be async, gives true in the page, however slowly a busy machine plays.
  async until(what, predicate) {
    await poll(() => this.page.evaluate(predicate), async () => `the page did not come to ${what}`);
  }

  async stores() {
    return this.page.evaluate(() => window.pelrookStored || 0);
  }

  // Until the browser has stored all that the game asked it to since the count was taken.
  async waitForStoresAfter(count) {
    await this.page.waitForFunction((before) => (window.pelrookStored || 0) > before, count,
      { timeout: startSeconds * 1000, polling: 100 });
  }

  async shownText() {
    return this.page.evaluate(() => ['loading', 'message', 'waiting'].map((id) => document.getElementById(id))
      .filter((element) => !element.hidden).map((element) => element.textContent.trim()).join(' '));
  }

  async setHidden(hidden) {
    await this.page.evaluate((isHidden) => {
      Object.defineProperty(document, 'hidden', { value: isHidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: isHidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await this.page.waitForTimeout(1000);
  }

  async taps(...steps) {
    for (const [button, waitMs] of steps) {
      await this.tap(buttons[button]);
      await this.page.waitForTimeout(waitMs);
    }
  }

  // The saved game as the game has it now, and as the browser brought it back at the start.
  async saves() {
    return this.page.evaluate(() => ({ now: Array.from(Module.FS.readFile('/data/pelrook/preferences.db')),
      restored: window.restoredSave }));
  }

  // Every request to store that the game has made since it was this many has been answered.
  async waitForStores(asked) {
    await this.page.waitForFunction((since) => window.pelrookAsked > since &&
      window.pelrookAnswered === window.pelrookAsked, asked, { timeout: 10000, polling: 5 });
  }

  async playIntoTheFirstFight() {
    await this.waitForGame();
    await this.playTheStory();
  }

  async playTheStory() {
    for (let i = 0; i < 2; ++i) await this.swipe([330, 400], [60, 400]);
    await this.tap(toBattle);
    await this.waitForEvent('LevelStarted');
  }

  async count(event) {
    return (await this.events()).filter((name) => name === event).length;
  }
}

// A tab for the trials of keeping.js, whose crash is the renderer's, and whose restart is the tab's reload.
function keepingTab(tab) {
  return {
    tap: (point) => tab.tap(point),
    wait: (ms) => tab.page.waitForTimeout(ms),
    save: async () => (await tab.saves()).now,
    restored: () => tab.page.evaluate(() => ({ save: window.restoredSave, owed: window.restoredOwed })),
    async end(how) {
      if (how === 'reload') return tab.page.reload();
      const crashed = tab.page.waitForEvent('crash');
      tab.session.send('Page.crash').catch(() => {});
      await crashed;
      // A crashed page takes no more commands: the tab that the player reloads is a new one on the same storage.
      tab.session = null;
      tab.page = await tab.newTab();
      return tab.goto(address);
    },
    waitForHome: () => tab.waitForHome(),
    settled: () => tab.until('answer every request to store', () => window.pelrookAnswered === window.pelrookAsked),
    async close() {
      await tab.context.close();
      expect(tab.errors.length === 0, `errors in the console:\n  ${tab.errors.join('\n  ')}`);
    },
  };
}

// A build's page, served from a folder of its own, into which another build can be put file by file, as a server is
// updated. `another()` makes a second build from this one, with its own page.css, sealed as the build seals it.
class Site {
  static files = [...buildFiles(path.join(root, 'web/sw.js')), 'sw.js'];

  static async start() {
    const site = new Site(fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-site-')));
    site.put(site.copy('a', path.join(root, 'build/web')));
    const env = { ...process.env };
    delete env.PELROOK_SERVE_LOG;
    site.server = spawn('node', [path.join(root, 'tools/web/serve.js'), site.served, '127.0.0.1', '0'], { env });
    site.address = await new Promise((resolve, reject) => {
      site.server.stdout.on('data', (data) => {
        const found = String(data).match(/http:\/\/\S+/);
        if (found) resolve(found[0]);
      });
      site.server.on('exit', (code) => reject(new Error(`the site's server ended with ${code}`)));
    });
    return site;
  }

  constructor(folder) {
    this.folder = folder;
    this.served = path.join(folder, 'served');
    fs.mkdirSync(this.served);
  }

  copy(name, from) {
    const build = path.join(this.folder, name);
    fs.mkdirSync(build);
    for (const file of Site.files) fs.copyFileSync(path.join(from, file), path.join(build, file));
    return build;
  }

  another() {
    const build = this.copy('b', path.join(this.folder, 'a'));
    fs.appendFileSync(path.join(build, 'page.css'), '\n/* Another build */\n');
    execFileSync('node', [path.join(root, 'tools/web/seal.js'), build, path.join(root, 'web/sw.js'),
                          path.join(root, 'build/assets-web')]);
    return build;
  }

  // Puts the build's files in place, or only those named.
  put(build, files = Site.files) {
    for (const file of files) fs.copyFileSync(path.join(build, file), path.join(this.served, file));
  }

  // Each file's digest, as a build has it.
  static digests(build) {
    return Object.fromEntries(Site.files.filter((file) => file !== 'sw.js').map((file) =>
      [file, crypto.createHash('sha256').update(fs.readFileSync(path.join(build, file))).digest('hex')]));
  }

  stop() {
    this.server.kill();
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

// The files that the page is given now, by their digests, and the names of the builds that the browser keeps.
async function keptBuild(page, files) {
  return page.evaluate(async (names) => {
    const hex = (bytes) => Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');
    const given = {};
    for (const name of names) {
      given[name] = hex(await crypto.subtle.digest('SHA-256', await (await fetch(name)).arrayBuffer()));
    }
    return { given, kept: (await caches.keys()).filter((name) => name !== 'pelrook-parts') };
  }, files);
}

// Until the build's worker alone keeps its files, once it has taken over.
async function takenOver(context, build) {
  const name = fs.readFileSync(path.join(build, 'sw.js'), 'utf8').match(/const build = '([^']+)'/)[1];
  const kept = () => caches.keys().then((names) => names.filter((each) => each !== 'pelrook-parts'));
  const isKeptAlone = async (worker) => String(await worker.evaluate(kept).catch(() => [])) === name;
  await poll(async () => (await Promise.all(context.serviceWorkers().map(isKeptAlone))).includes(true),
             async () => `the build ${name} did not take over`);
}

// Has the browser look for a new build's worker, and says what became of it: "installed" when it waits to take over,
// "redundant" when it could not be installed, and "none" when the server has no new one.
async function lookForNewBuild(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (!worker) return 'none';
    while (!['installed', 'redundant'].includes(worker.state)) {
      await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
    }
    return worker.state;
  });
}

// Until the check gives true, however slowly a busy machine plays; then fails with what `failure` says.
async function poll(check, failure) {
  for (const deadline = Date.now() + startSeconds * 1000; Date.now() < deadline;) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  throw new Error(await failure());
}

function expect(isTrue, what) {
  if (!isTrue) throw new Error(what);
}

function base64(text) {
  return Buffer.from(text).toString('base64');
}

// How many times the saved game has been written: its header counts the changes.
function writes(save) {
  return Buffer.from(save).readUInt32BE(24);
}

// Why the saved game does not hold the value at the path, as the desktop's driver reads it after its boot; none when it
// does.
function savedDiffers(save, check) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-saved-'));
  fs.writeFileSync(path.join(folder, 'preferences.db'), Buffer.from(save));
  const run = spawnSync(path.join(desktopFolder, 'pelrook-drive'), ['--data-dir', folder, 'run', '-'],
                        { input: `until Play 15\nprofile ${check}\n`, encoding: 'utf8' });
  fs.rmSync(folder, { recursive: true });
  // Its first lines say what it found, and then it describes the screen.
  return run.status === 0 ? null : run.stderr.split('\n').slice(0, 2).join(' ');
}

// A script's file as the tests name it, from the desktop's build folder, and its text.
function playScript(name) {
  const file = `../../tests/play/${name}.drive`;
  return { file, script: fs.readFileSync(path.join(desktopFolder, file), 'utf8') };
}

// What pelrook-drive run prints for the script, given the options of its first line, as the tests run it.
function playOnDesktop(script, file = '-') {
  const options = (script.match(/^# options:(.*)$/m) || ['', ''])[1].split(/\s+/).filter(Boolean);
  const run = spawnSync(path.join(desktopFolder, 'pelrook-drive'), [...options, 'run', file],
                        { cwd: desktopFolder, input: file === '-' ? script : undefined, encoding: 'utf8' });
  return { status: run.status, printed: run.stdout, failure: run.stderr };
}

// The page's driver, with what the script printed, or the text of its failure.
async function playInPage(tab, script, name) {
  return tab.page.evaluate(([text, title]) => window.pelrookDrive(text, title)
    .then((printed) => ({ printed }), (error) => ({ failure: error.message })), [script, name]);
}

const tests = {
  async 'the story swipes by touch, a second finger is ignored, and TO BATTLE! starts the first fight'(browser) {
    const tab = await Phone.open(browser);
    await tab.waitForGame();
    // Held still, the first finger is the pointer, and the second one's swipes are none.
    for (let i = 0; i < 2; ++i) await tab.swipe([330, 400], [60, 400], [200, 200]);
    await tab.tap(toBattle);
    await tab.page.waitForTimeout(1500);
    expect(!(await tab.events()).includes('FlowStoryCompleted'), 'a second finger swiped the story');
    for (let i = 0; i < 2; ++i) await tab.swipe([330, 400], [60, 400]);
    await tab.tap(toBattle);
    await tab.waitForEvent('LevelStarted');
    const events = await tab.events();
    expect(events.includes('FlowStoryCompleted'), `events: ${events}`);
    return tab;
  },

  async 'the canvas is as sharp as the screen, after a rotation too'(browser) {
    const tab = await Phone.open(browser);
    await tab.waitForGame();
    const size = () => tab.page.evaluate(() => [canvas.width, canvas.height]);
    expect(String(await size()) === '1170,2532', `canvas ${await size()}`);
    await tab.page.setViewportSize({ width: 844, height: 390 });
    await tab.page.waitForTimeout(1000);
    expect(String(await size()) === '2532,1170', `turned: canvas ${await size()}`);
    return tab;
  },

  async 'the sound starts when the first touch lifts'(browser) {
    // As a phone's browser has it: the page's sound waits for the player, and starts only in answer to an event that
    // counts as the player's, which for a touch is its end.
    const tab = await Phone.open(browser, {
      setUp: () => {
        const answers = ['touchend', 'pointerup', 'click', 'keydown', 'mousedown'];
        window.AudioContext = class extends window.AudioContext {
          constructor(...rest) {
            super(...rest);
            super.suspend();
          }

          resume() {
            return answers.includes(window.event && window.event.type) ? super.resume() : new Promise(() => {});
          }
        };
      },
    });
    await tab.waitForGame();
    const state = () => tab.page.evaluate(() => AL.currentCtx.audioCtx.state);
    expect((await state()) === 'suspended', `before a touch the sound is ${await state()}`);
    await tab.swipe([330, 400], [60, 400]);
    expect((await state()) === 'running', `after a touch the sound is ${await state()}`);
    return tab;
  },

  async 'a field of the game raises the phone\'s keyboard, and what is typed there reaches it'(browser) {
    // The scene of one of every control, which has a field for a name, "Your name" until something is typed.
    const tab = await Phone.open(browser, {
      setUp: () => {
        let module;
        Object.defineProperty(window, 'Module', {
          configurable: true,
          get: () => module,
          set: (value) => {
            module = value;
            module.arguments = ['--scene', 'Sample'];
          },
        });
      },
    });
    await tab.page.waitForFunction(() => document.getElementById('loading').hidden, null,
      { timeout: startSeconds * 1000 });
    await tab.page.waitForTimeout(4000);
    await tab.tap([114, 278]);
    await tab.page.waitForTimeout(500);
    const field = () => tab.page.evaluate(() => [document.activeElement.id, document.activeElement.inputMode]);
    expect(String(await field()) === 'typing,text', `the focus is on ${await field()}`);
    // Where the placeholder's "name" is, away from the caret.
    const placeholder = () => tab.page.screenshot({ clip: { x: 94, y: 262, width: 50, height: 32 } });
    const before = await placeholder();
    // As a phone's keyboard types: no key presses, only text put into the field.
    await tab.session.send('Input.insertText', { text: 'Pip' });
    await tab.page.waitForTimeout(500);
    expect(!(await placeholder()).equals(before), 'the typed text did not reach the game\'s field');
    // A touch elsewhere takes the keys from the field, and the keyboard goes down.
    await tab.tap([195, 40]);
    await tab.page.waitForTimeout(500);
    expect((await field())[0] !== 'typing', 'the keyboard stayed up');
    return tab;
  },

  async 'a hidden page saves and a reload finds what was stored'(browser) {
    const tab = await Phone.open(browser);
    await tab.playIntoTheFirstFight();
    const before = await tab.stores();
    await tab.setHidden(true);
    await tab.waitForStoresAfter(before).catch(() => { throw new Error('hiding the page stored nothing'); });
    expect(await tab.page.evaluate(() => AL.currentCtx.audioCtx.state === 'suspended'), 'the sound plays on');
    await tab.setHidden(false);
    await tab.page.reload();
    await tab.waitForGame();
    expect((await tab.events()).includes('LevelStarted'), 'the reload lost the stored folder');
    return tab;
  },

  async 'a reload just after the end of a fight finds the save that the browser said it stored'(browser) {
    const tab = await Phone.open(browser, { files: playedFolder() });
    await tab.waitForHome();
    await tab.taps(['play', 3000], ['briefingPlay', 8000], ['pause', 1500], ['quitLevel', 1500]);
    const inFight = (await tab.saves()).now;
    const asked = await tab.page.evaluate(() => window.pelrookAsked || 0);
    await tab.tap(buttons.quit);
    await tab.waitForStores(asked);
    // With no frame between, so that this is the save that the game last heard was complete.
    await tab.page.evaluate(() => {
      sessionStorage.setItem('stored', JSON.stringify(Array.from(Module.FS.readFile('/data/pelrook/preferences.db'))));
      location.reload();
    });
    await tab.waitForGame();
    const stored = JSON.parse(await tab.page.evaluate(() => sessionStorage.getItem('stored')));
    const { restored } = await tab.saves();
    expect(writes(stored) > writes(inFight), 'the end of the fight saved nothing');
    // Hiding the page on the way out may save once more.
    expect(writes(restored) >= writes(stored), `the reload found write ${writes(restored)} of ${writes(stored)}`);
    return tab;
  },

  async 'a purchase is delivered once, when the page is reloaded once the browser has stored what it was given'(
    browser) {
    const tab = await Phone.open(browser, { files: playedFolder('shop/played.json') });
    await tab.waitForHome();
    await tab.taps(['shop', 2500], ['rubyPack', 1500], ['buy', 0]);
    // The store owes the purchase until its grant is stored, and then the game tells it that all is settled.
    await tab.until('settle the purchase', () => {
      const owed = '/data/pelrook/purchases-owed.txt';
      return Module.FS.analyzePath(owed).exists && Module.FS.readFile(owed).length === 0;
    });
    await tab.waitForStores(await tab.page.evaluate(() => window.pelrookAsked) - 1);
    await tab.page.reload();
    await tab.waitForHome();
    const differs = savedDiffers((await tab.saves()).now, '/Loots/Loots/lootRuby/q 260');
    expect(!differs, `the 160 rubies bought were not delivered once to the 100 that the player had: ${differs}`);
    return tab;
  },

  async 'a crash or a reload at a random moment after a purchase or a chest neither doubles, loses nor re-rolls'(
    browser) {
    // PELROOK_WEB_CRASHES asks for more of them, as many as two at a time.
    const count = Number(process.env.PELROOK_WEB_CRASHES || 4);
    const files = keeping.playedFiles();
    const open = async () => {
      const tab = await Phone.open(browser, { files, options: { serviceWorkers: 'block' } });
      await tab.waitForHome();
      return keepingTab(tab);
    };
    const { summary, failures } = await keeping.runTrials(open, count, Math.min(count, 2));
    console.log(`     ${summary}`);
    expect(failures.length === 0, failures.join('\n     '));
    return { errors: [] };
  },

  async 'storage cleared while the game runs is stored again whole and told once, and a purchase after it is kept'(
    browser) {
    const tab = await Phone.open(browser, { files: playedFolder('shop/played.json') });
    await tab.waitForHome();
    const clear = async () => {
      const session = await tab.context.newCDPSession(tab.page);
      await session.send('Storage.clearDataForOrigin', { origin: new URL(address).origin, storageTypes: 'indexeddb' });
      await session.detach();
    };
    await clear();
    await tab.until('tell of the clearing', () => document.getElementById('message').textContent.includes('cleared'));
    await tab.page.tap('#message button');
    // Told once, however often it is cleared.
    const stored = await tab.stores();
    await clear();
    await tab.waitForStoresAfter(stored);
    expect((await tab.shownText()) === '', `told again: ${await tab.shownText()}`);
    await tab.taps(['shop', 2500], ['rubyPack', 1500], ['buy', 0]);
    await tab.until('settle the purchase', () => {
      const owed = '/data/pelrook/purchases-owed.txt';
      return Module.FS.analyzePath(owed).exists && Module.FS.readFile(owed).length === 0 &&
        window.pelrookAnswered === window.pelrookAsked;
    });
    await tab.page.reload();
    await tab.waitForHome();
    const differs = savedDiffers((await tab.saves()).restored, '/Loots/Loots/lootRuby/q 260');
    expect(!differs, `the played game and the purchase after the clearing were not both kept: ${differs}`);
    return tab;
  },

  async 'a second tab is refused'(browser) {
    const tab = await Phone.open(browser);
    await tab.waitForGame();
    const second = await tab.newTab();
    await second.goto(address);
    await second.waitForTimeout(2000);
    const text = await second.evaluate(() => document.getElementById('loading').textContent);
    expect(text.includes('already open in another tab'), `second tab: ${text}`);
    return tab;
  },

  async 'storage that the browser refuses is said, and the game plays on'(browser) {
    const tab = await Phone.open(browser, {
      setUp: () => { indexedDB.open = () => { throw new DOMException('Refused here', 'SecurityError'); }; },
    });
    await tab.waitForGame();
    const text = await tab.shownText();
    expect(text.includes('does not let the game keep your progress') && text.includes('Refused here'), text);
    return tab;
  },

  async 'a request goes through the fetch, which gives up at its time-out and on an answer too large'(browser) {
    const cases = [
      ['slow', (route) => setTimeout(() => route.fulfill({ body: '1' }).catch(() => {}), 12000),
        'No server answered in time'],
      ['large', (route) => route.fulfill({ body: Buffer.alloc((16 << 20) + 1, 'x') }), 'The response is too large'],
    ];
    let tab;
    for (const [documentId, answer, error] of cases) {
      if (tab) await tab.context.close();
      let askedAt;
      const settings = { Tables: { Endpoint: `${address}sheets`, DocumentId: documentId } };
      // The first request asks for the published version, which is newer, and then come the sheets.
      const sheets = (route) => {
        if (!askedAt) return route.fulfill({ body: '999' }).then(() => { askedAt = Date.now(); });
        return answer(route);
      };
      tab = await Phone.open(browser, {
        files: { 'settings.json': base64(JSON.stringify(settings)) },
        // The service worker's own requests would go round the routes.
        options: { serviceWorkers: 'block' },
        routes: { [`**/sheets/spreadsheets/d/${documentId}/**`]: sheets },
      });
      await tab.page.waitForFunction(() => document.getElementById('loading').hidden, null,
        { timeout: startSeconds * 1000 });
      const failure = () => tab.warnings.find((warning) => warning.text.includes('download failed'));
      for (let waited = 0; !failure() && waited < 15000; waited += 250) await tab.page.waitForTimeout(250);
      const warning = failure();
      expect(askedAt && warning && warning.text.includes(error), `${documentId}: ${warning && warning.text}`);
      // The tables' time-out is 4 seconds.
      const seconds = (warning.at - askedAt) / 1000;
      expect(documentId !== 'slow' || (seconds > 3.5 && seconds < 7), `gave up after ${seconds} s`);
      expect(tab.errors.length === 0, `${documentId}: errors in the console:\n  ${tab.errors.join('\n  ')}`);
    }
    return tab;
  },

  async 'the settings\' link opens in a new tab, and switching vibration on vibrates'(browser) {
    const link = 'https://community.example.org/pelrook';
    const tab = await Phone.open(browser, {
      files: { ...playedFolder(), 'settings.json': base64(JSON.stringify({ Links: { Community: link } })) },
      setUp: () => {
        window.vibrations = [];
        navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
      },
      routes: { 'https://community.example.org/**': (route) => route.fulfill({ body: 'The community' }) },
    });
    await tab.waitForHome();
    // Vibration is on at first: the first tap turns it off, and the second on again.
    await tab.taps(['settings', 1500], ['vibration', 800], ['vibration', 800]);
    const vibrations = await tab.page.evaluate(() => window.vibrations);
    expect(String(vibrations) === '20', `vibrations: ${vibrations}`);
    const opened = tab.context.waitForEvent('page', { timeout: 5000 });
    await tab.tap(buttons.community);
    const community = await opened;
    await community.waitForLoadState();
    expect(community.url() === link, `opened ${community.url()}`);
    expect(tab.page.url() === address && (await tab.shownText()) === '', 'the game has left its tab');
    return tab;
  },

  async 'the back gesture closes the screen on top, as its close button does'(browser) {
    const tab = await Phone.open(browser, {
      files: playedFolder(),
      setUp: () => {
        window.vibrations = [];
        navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
      },
    });
    await tab.waitForHome();
    // The settings' vibration switch vibrates as it is turned on again: once the settings have gone, the two taps on
    // it land on the map, which does not vibrate.
    const tapTheSwitchTwice = async () => {
      await tab.taps(['vibration', 800], ['vibration', 800]);
      return String(await tab.page.evaluate(() => window.vibrations.splice(0)));
    };
    await tab.taps(['settings', 1500]);
    await tab.page.evaluate(() => history.back());
    await tab.page.waitForTimeout(1000);
    expect((await tapTheSwitchTwice()) === '', 'the settings stayed open after the back gesture');
    // The page keeps a step of its history in hand for the next gesture, and the settings open again.
    await tab.taps(['settings', 1500]);
    expect((await tapTheSwitchTwice()) === '20', 'the settings did not open again');
    expect(tab.page.url() === address, `the back gesture left for ${tab.page.url()}`);
    return tab;
  },

  // A headless browser carries out none of its own keys, so this holds the page to what lets a browser do it: nothing
  // prevents the key's default, as the game's input did for every key once the canvas had them.
  async 'F5 and Ctrl+R on the canvas are left to the browser, and the storage is asked to be kept only after a win'(
    browser) {
    const tab = await Phone.open(browser, {
      setUp: () => {
        window.keepAsked = 0;
        navigator.storage.persist = async () => ++window.keepAsked > 0;
        window.prevented = [];
        const preventDefault = KeyboardEvent.prototype.preventDefault;
        // A browser acts on the key as it goes down.
        KeyboardEvent.prototype.preventDefault = function () {
          if (this.type === 'keydown') window.prevented.push(this.key);
          preventDefault.call(this);
        };
      },
    });
    await tab.playIntoTheFirstFight();
    expect((await tab.page.evaluate(() => window.keepAsked)) === 0, 'the page asked to keep its storage at once');
    await tab.page.focus('#canvas');
    for (const key of ['F5', 'Control+R', 'Control+Tab', 'Control+Equal', 'F11', 'Escape']) {
      await tab.page.keyboard.press(key);
    }
    const prevented = await tab.page.evaluate(() => window.prevented.filter((key) => key !== 'Escape'));
    expect(prevented.length === 0, `the page kept from the browser: ${prevented}`);
    // What the game asks once the first fight is won, and what an installed page asks at once, is asked once.
    await tab.page.evaluate(() => {
      Module.pelrook.keepForGood();
      window.dispatchEvent(new Event('appinstalled'));
    });
    await tab.until('ask to keep its storage', () => window.keepAsked === 1);
    return tab;
  },

  async 'without WebGL 2 the page says so'(browser) {
    const tab = await Phone.open(browser, {
      setUp: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      },
    });
    await tab.page.waitForTimeout(1000);
    expect((await tab.shownText()).includes('needs WebGL 2'), await tab.shownText());
    return tab;
  },

  async 'the story and the first fight play before the rest of the assets has come, in the bytes allowed'(browser) {
    // The page holds the rest back itself: a route would turn the browser's cache off, and the service worker would
    // then fetch the code again where a phone's browser asks only whether it has changed.
    const holdTheRest = () => {
      const fetched = window.fetch;
      const held = new Promise((resolve) => { window.letTheRestCome = resolve; });
      window.fetch = (resource, options) => (String(resource).endsWith('rest.data') ?
        held.then(() => fetched(resource, options)) : fetched(resource, options));
    };
    const tab = await Phone.open(browser, { setUp: holdTheRest });
    await tab.waitForGame();
    const first = await tab.transferred();
    await tab.playTheStory();
    expect((await tab.count('LevelStarted')) === 1, `events: ${await tab.events()}`);
    expect(!(await tab.haveAllAssetsCome()) && !(await tab.shownText()), `waited: ${await tab.shownText()}`);
    await tab.page.evaluate(() => window.letTheRestCome());
    // In all is once the page has the rest and the service worker has kept the game.
    await tab.until('keep the game', async () => {
      if (!Module.pelrook.haveAllAssetsCome()) return false;
      const names = await caches.keys();
      return names.length === 1 && names[0] !== 'pelrook-parts' &&
        (await navigator.serviceWorker.ready).active.state === 'activated';
    });
    const all = await tab.transferred();
    console.log(`     served: ${(first / 1e6).toFixed(2)} MB to the first screen, ${(all / 1e6).toFixed(2)} MB in all`);
    expect(first <= firstScreenBytes && all <= allBytes, `${first} bytes to the first screen, ${all} in all`);
    return tab;
  },

  async 'a screen that needs the rest of the assets waits for it, and a failed fetch of them is told and retried'(
    browser) {
    // Without the service worker, which would answer the reload from what it keeps.
    const tab = await Phone.open(browser, { options: { serviceWorkers: 'block' } });
    await tab.playIntoTheFirstFight();
    expect((await tab.count('LevelStarted')) === 1, `events: ${await tab.events()}`);
    await tab.setHidden(true);
    await tab.setHidden(false);
    let letGo;
    const held = new Promise((resolve) => { letGo = resolve; });
    await tab.answerTheRest(503, held);
    // The story has been seen, so the boot goes to the map; the heroes that its Heroes shows are of the rest.
    await tab.page.reload();
    await tab.waitForGame();
    const told = await tab.shownText();
    expect(told.includes('could not be downloaded (the server answered 503)') && told.includes('play on'), told);
    await tab.page.tap('#message button');
    await tab.tap(heroes);
    // The game waits, under word of it, as the rest is tried again and held back this time.
    await tab.page.waitForFunction(() => {
      const cover = document.getElementById('waiting');
      return !cover.hidden && cover.textContent.includes('Loading the rest of the game');
    }, null, { timeout: startSeconds * 1000 });
    expect(!(await tab.haveAllAssetsCome()), 'the rest came though held back');
    letGo();
    await tab.page.waitForFunction(() => document.getElementById('waiting').hidden, null,
      { timeout: startSeconds * 1000 });
    // The heroes' screen comes, and the game plays on from there.
    await tab.page.waitForTimeout(2000);
    await tab.tap(heroesBack);
    await tab.page.waitForTimeout(2000);
    await tab.tap(mapPlay);
    await tab.page.waitForTimeout(2000);
    await tab.tap(briefingPlay);
    await tab.page.waitForTimeout(3000);
    expect((await tab.count('LevelStarted')) === 2, `events: ${await tab.events()}`);
    // What the browser said of the refused request is no fault of the page.
    tab.errors = tab.errors.filter((error) => !error.includes('status of 503'));
    return tab;
  },

  async 'the page\'s driver plays scripts as the desktop\'s does: taps, a fight, a restart, what they print'(browser) {
    const tab = await Phone.open(browser, { url: `${address}?drive` });
    // Each ends on the screen's texts, which are the same as the desktop's where the game plays the same.
    for (const name of ['home', 'hud-fight', 'boot']) {
      const { file, script } = playScript(name);
      const played = `${script}\ntexts\n`;
      const desktop = playOnDesktop(played);
      expect(desktop.status === 0, `${name} failed on the desktop: ${desktop.failure}`);
      const page = await playInPage(tab, played, 'stdin');
      expect(page.failure === undefined, `${file} failed in the page: ${page.failure}`);
      expect(page.printed === desktop.printed,
             `${name} printed in the page:\n${page.printed}\nand on the desktop:\n${desktop.printed}`);
    }
    return tab;
  },

  async 'the driver in the page waits in real time, and fails as the desktop does'(browser) {
    const tab = await Phone.open(browser, { url: `${address}?drive` });
    const started = Date.now();
    const waited = await playInPage(tab, 'wait 3\nshot shots/waited.png\n', 'stdin');
    const seconds = (Date.now() - started) / 1000;
    expect(waited.printed === '' && seconds >= 3, `wait 3 took ${seconds} s: ${JSON.stringify(waited)}`);
    // A shot is kept in the page's file system, from the scripts' folder.
    const size = await tab.page.evaluate(() => {
      const png = Module.FS.readFile('/pelrook/build/web/shots/waited.png');
      const header = new DataView(png.buffer, png.byteOffset);
      return [header.getUint32(16), header.getUint32(20)];
    });
    expect(String(size) === '1080,1920', `the shot is ${size}`);
    for (const script of ['absent "Loading configurations..."\n', 'tap 540\n', 'profile\n', 'jump\n']) {
      const desktop = playOnDesktop(script);
      const page = await playInPage(tab, script, 'stdin');
      expect(desktop.status === 1 && page.failure && desktop.failure.endsWith(`${page.failure}\n`),
             `${JSON.stringify(script)} failed in the page with:\n${page.failure}\nand on the desktop with:\n` +
             `${desktop.failure}`);
    }
    // The page has no server of its own for the promo codes' sheet.
    const { file, script } = playScript('promo');
    const promo = await playInPage(tab, script, file);
    expect(/cannot serve a sheet of promo codes/.test(promo.failure), `promo: ${JSON.stringify(promo)}`);
    return tab;
  },

  async 'the driver plays in a browser that cannot suspend a call into WebAssembly'(browser) {
    const tab = await Phone.open(browser, { url: `${address}?drive`, setUp: () => { delete WebAssembly.Suspending; } });
    const played = await playInPage(tab, 'until Pager 8\nabsent "Loading configurations..."\n', 'stdin');
    expect(played.printed === '', JSON.stringify(played));
    return tab;
  },

  async 'once kept, the game starts offline'(browser) {
    const tab = await Phone.open(browser);
    await tab.page.evaluate(() => navigator.serviceWorker.ready);
    await tab.waitForGame();
    await tab.until('keep the game', async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 9;
    });
    await tab.context.setOffline(true);
    await tab.page.reload();
    await tab.waitForGame();
    return tab;
  },
  async 'a new build replaces the kept one whole, once no page of the old one is open, and one half in place is not kept'(
    browser) {
    const site = await Site.start();
    try {
      const builds = { a: path.join(site.folder, 'a'), b: site.another() };
      const files = Object.keys(Site.digests(builds.a));
      // Which build the page is given, or what it is given of each.
      const given = async (page) => {
        const { given: digests, kept } = await keptBuild(page, files);
        const from = Object.entries(builds).map(([name, build]) => [name, Site.digests(build)]);
        const whole = from.find(([, build]) => files.every((file) => build[file] === digests[file]));
        return { build: whole ? whole[0] : 'mixed', kept: kept.length };
      };
      const tab = await Phone.open(browser, { url: site.address });
      await tab.waitForGame();
      await tab.page.evaluate(() => navigator.serviceWorker.ready);
      await tab.page.reload();
      await tab.waitForGame();
      expect(JSON.stringify(await given(tab.page)) === '{"build":"a","kept":1}', 'the first build is not kept');

      // A server being updated has the new build's worker before the rest of its files: that worker is not kept.
      site.put(builds.b, ['sw.js']);
      const halfPut = await lookForNewBuild(tab.page);
      expect(halfPut === 'redundant', `a build half in place was ${halfPut}`);
      let now = await given(tab.page);
      expect(now.build === 'a' && now.kept === 1, `with a build half in place, the page is given ${JSON.stringify(now)}`);

      // The whole new build is kept beside the old one, which serves its pages until none is open.
      site.put(builds.b);
      const whole = await lookForNewBuild(tab.page);
      expect(whole === 'installed', `the new build was ${whole}`);
      await tab.page.reload();
      await tab.waitForGame();
      now = await given(tab.page);
      expect(now.build === 'a' && now.kept === 2, `reloaded, the old build's page is given ${JSON.stringify(now)}`);
      expect(tab.errors.length === 0, `errors in the console:\n  ${tab.errors.join('\n  ')}`);

      // The new build takes over once the last page of the old one has closed.
      const next = new Phone(tab.context, await tab.context.newPage());
      await tab.page.close();
      await takenOver(tab.context, builds.b);
      await next.goto(site.address);
      await next.waitForGame();
      now = await given(next.page);
      expect(now.build === 'b' && now.kept === 1, `once the old build's pages are closed, ${JSON.stringify(now)}`);
      await next.context.setOffline(true);
      await next.page.reload();
      await next.waitForGame();
      now = await given(next.page);
      expect(now.build === 'b', `offline, the page is given ${JSON.stringify(now)}`);
      return next;
    } finally {
      site.stop();
    }
  },
};

// Playwright's waitForFunction takes the promise of an async function for a true value at once, so such a wait would
// never wait: Phone.until waits for one.
for (const file of [__filename, path.join(root, 'tools/web/bench.js')]) {
  if (/waitForFunction\(\s*async/.test(fs.readFileSync(file, 'utf8'))) {
    throw new Error(`${path.relative(root, file)} waits with waitForFunction on an async function, which never waits`);
  }
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  let passed = 0;
  let failed = 0;
  // A word in the command line after the address runs only the tests whose names have it.
  const only = process.argv[3] || '';
  for (const [name, test] of Object.entries(tests).filter(([name]) => name.includes(only))) {
    const started = Date.now();
    try {
      const tab = await test(browser);
      expect(tab.errors.length === 0, `errors in the console:\n  ${tab.errors.join('\n  ')}`);
      ++passed;
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name}\n     ${error.message}`);
    } finally {
      // A test that failed has not handed back its tabs, which would run on beside the next one.
      for (const context of browser.contexts()) await context.close();
    }
  }
  await browser.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
})();
