// What is held in Chromium alone, on an emulated phone with touch, through what only its driver gives: the page's own
// scripts replaced before it runs, requests answered or held back, a second finger, the bytes served and the storage
// cleared. The core that every engine plays is in core.test.js, and the crashes in keeping.test.js. Each test plays the
// player's page, and taps where the desktop's driver finds each button on the same screen of the same game
// (screens.js). node --test tests/web/chromium.test.js, with the page served at PELROOK_PAGE (tools/web/test).
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const zlib = require('node:zlib');
const { pageFiles } = require('../../tools/web/seal.js');
const { chromium } = require('./engines');
const { noteRestored } = require('./keeping');
const { drive, playedFiles } = require('./screens');
const { address, describeIn, poll } = require('./tab');

const root = path.resolve(__dirname, '../..');
// The bytes allowed as served, to the first screen and in all.
const firstScreenBytes = 15e6;
const allBytes = 40e6;

const base64 = (text) => Buffer.from(text).toString('base64');

// Fails with what the desktop's driver says when the saved game does not hold the value at the pointer of its profile.
function expectSaved(save, check, what) {
  const files = { 'preferences.db': Buffer.from(save).toString('base64') };
  assert.doesNotThrow(() => drive([], `until Play 15\nprofile ${check}\n`, files), what);
}

// How many times the saved game has been written: its header counts the changes.
function writes(save) {
  return Buffer.from(save).readUInt32BE(24);
}

// What a tab of Chromium's gives of the browser's own: its page and its context.
const browserOf = (tab) => ({ page: tab.page.page, context: tab.page.context });

// As a phone does when the page is hidden or shown again, which a headless browser does not do by itself.
async function setHidden(tab, hidden) {
  await tab.evaluate((isHidden) => {
    Object.defineProperty(document, 'hidden', { value: isHidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: isHidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// A build's page, served from a folder of its own, into which another build can be put file by file, as a server is
// updated. `another()` makes a second build from this one, with one picture changed, packed and sealed as the build
// packs and seals it, with the same code. The server notes what it sends in `log`.
class Site {
  static async start() {
    const site = new Site(fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-site-')));
    site.put(site.a);
    site.log = path.join(site.folder, 'sent.jsonl');
    site.server = spawn('node', [path.join(root, 'tools/web/serve.js'), site.served, '127.0.0.1', '0'],
                        { env: { ...process.env, PELROOK_SERVE_LOG: site.log } });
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
    this.a = path.join(folder, 'a');
    fs.mkdirSync(this.served);
    fs.cpSync(path.join(root, 'build/web/site'), path.join(this.a, 'site'), { recursive: true });
  }

  // The build folder that seal.js takes: the page's files and the code, with a copy of the assets in which the
  // picture at `file` has changed; its site starts from this one's, whose files by contents it keeps where it names
  // them.
  another(file) {
    const build = path.join(this.folder, 'b');
    const assets = path.join(build, 'assets');
    const web = path.join(root, 'build/web');
    for (const name of [...pageFiles(path.join(root, 'web/sw.js')), 'pelrook.js', 'pelrook.wasm']) {
      fs.cpSync(path.join(web, name), path.join(build, name));
    }
    fs.cpSync(path.join(root, 'build/assets-web'), assets, { recursive: true });
    fs.writeFileSync(path.join(assets, file), withNote(fs.readFileSync(path.join(assets, file)), 'Another build'));
    fs.cpSync(path.join(this.a, 'site'), path.join(build, 'site'), { recursive: true });
    const tool = (name, ...args) => execFileSync('node', [path.join(root, 'tools/web', name), ...args]);
    tool('pack.js', assets, path.join(root, 'build/assets-web-wanted.json'), path.join(build, 'files'));
    tool('seal.js', build, path.join(root, 'web/sw.js'), assets, path.join(build, 'files'));
    return build;
  }

  // Puts the build's site in place, or only the files named: those by contents first, the worker last, as a host is
  // updated.
  put(build, files = fs.readdirSync(path.join(build, 'site')).filter((file) => !/\.(br|gz)$/.test(file))) {
    const order = (file) => (file === 'sw.js' ? 2 : Number(!/^[0-9a-f]{32}\./.test(file)));
    for (const file of [...files].sort((x, y) => order(x) - order(y))) {
      for (const form of ['', '.br', '.gz']) {
        const from = path.join(build, 'site', file + form);
        if (fs.existsSync(from)) fs.copyFileSync(from, path.join(this.served, file + form));
      }
    }
  }

  // The page's own files' digests, as a build has them.
  static digests(build) {
    return Object.fromEntries(pageFiles(path.join(root, 'web/sw.js')).map((file) =>
      [file, crypto.createHash('sha256').update(fs.readFileSync(path.join(build, 'site', file))).digest('hex')]));
  }

  // The bytes of body sent since the last call, by address.
  sent() {
    const lines = fs.existsSync(this.log) ? fs.readFileSync(this.log, 'utf8').split('\n').filter(Boolean) : [];
    const fresh = lines.slice(this.linesRead || 0).map((line) => JSON.parse(line));
    this.linesRead = lines.length;
    return fresh;
  }

  stop() {
    this.server.kill();
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

// A PNG with a note added after its header: another file, drawn the same.
function withNote(picture, note) {
  const header = 8 + 25;
  const chunk = Buffer.alloc(12 + 4 + note.length);
  chunk.writeUInt32BE(4 + note.length);
  chunk.write(`tEXt`, 4, 'latin1');
  chunk.write(`Note\0${note}`, 8, 'latin1');
  chunk.writeUInt32BE(zlib.crc32(chunk.subarray(4, chunk.length - 4)), chunk.length - 4);
  return Buffer.concat([picture.subarray(0, header), chunk, picture.subarray(header)]);
}

// The files that the page is given now, by their digests, and the names of the builds that the browser keeps.
async function keptBuild(page, files) {
  return page.evaluate(async (names) => {
    const hex = (bytes) => Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');
    const given = {};
    for (const name of names) {
      given[name] = hex(await crypto.subtle.digest('SHA-256', await (await fetch(name)).arrayBuffer()));
    }
    return { given, kept: (await caches.keys()).filter((name) => name !== 'pelrook-files') };
  }, files);
}

// Until the build's worker alone keeps its files, once it has taken over.
async function takenOver(context, build) {
  const name = fs.readFileSync(path.join(build, 'site', 'sw.js'), 'utf8').match(/const build = '([^']+)'/)[1];
  const kept = () => caches.keys().then((names) => names.filter((each) => each !== 'pelrook-files'));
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

// The bytes that the server has sent for the requests of the context that have ended, as they came over the network,
// counted from the time that this is made.
function countBytes(context) {
  const requests = new Set();
  const sizes = [];
  let lastRequestAt = 0;
  context.on('request', (request) => {
    requests.add(request);
    lastRequestAt = Date.now();
  });
  context.on('requestfailed', (request) => requests.delete(request));
  context.on('requestfinished', (request) => {
    requests.delete(request);
    sizes.push(request.sizes());
  });
  // Once those under way have ended too; requests, the service worker's above all, are told a while after they are
  // made, so the count waits for two seconds without one.
  return async () => {
    await poll(() => requests.size === 0 && Date.now() - lastRequestAt > 2000, () => 'requests went on', 30000);
    const all = await Promise.all(sizes);
    return all.reduce((sum, size) => sum + size.responseHeadersSize + size.responseBodySize, 0);
  };
}

describeIn(chromium, (withTab) => {
  test('a second finger is ignored: the story turns only under the first', () => withTab({}, async (tab) => {
    await tab.waitForGame();
    const first = await tab.screen('until Pager 8');
    await tab.waitForScreen(first);
    const [from, to] = [await tab.onPage({ x: 900, y: 900 }), await tab.onPage({ x: 200, y: 900 })];
    const still = await tab.onPage({ x: 540, y: 500 });
    // Held still, the first finger is the pointer, and the second one's swipes are none: one swipe of the first finger
    // then turns to the second page of three, not the last.
    for (let i = 0; i < 2; ++i) await tab.swipe(from, to, still);
    await tab.swipe(from, to);
    await tab.waitForScreen(await tab.screen('until Pager 8\nwait 2.5\ndrag 900 900 200 900'));
    assert.ok(!(await tab.events()).includes('FlowStoryCompleted'), 'a second finger swiped the story');
  }));

  test('the canvas is as sharp as the screen, after a rotation too', () => withTab({}, async (tab) => {
    await tab.waitForGame();
    const size = () => tab.evaluate(() => `${canvas.width},${canvas.height}`);
    assert.equal(await size(), '1170,2532');
    await browserOf(tab).page.setViewportSize({ width: 844, height: 390 });
    await tab.until('turn its canvas', () => `${canvas.width},${canvas.height}` === '2532,1170');
  }));

  test('the sound starts when the first touch lifts', () => withTab({
    // As a phone's browser has it: the page's sound waits for the player, and starts only in answer to an event that
    // counts as the player's, which for a touch is its end.
    engine: {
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
    },
  }, async (tab) => {
    await tab.waitForGame();
    const state = () => tab.evaluate(() => AL.currentCtx.audioCtx.state);
    assert.equal(await state(), 'suspended', 'the sound plays before a touch');
    await tab.swipe([330, 400], [60, 400]);
    await tab.until('play its sound', () => AL.currentCtx.audioCtx.state === 'running');
  }));

  test('a field of the game raises the phone\'s keyboard, and what is typed there reaches it', () => withTab({
    // The scene of one of every control, which has a field for a name, "Your name" until something is typed.
    engine: {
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
    },
  }, async (tab) => {
    await tab.until('start', () => document.getElementById('loading').hidden);
    const sample = await tab.screen('wait 1', {}, ['--scene', 'Sample']);
    await tab.tapOn(sample, '"Your name"');
    const field = () => tab.evaluate(() => `${document.activeElement.id},${document.activeElement.inputMode}`);
    await tab.until('focus its field', () => document.activeElement.id === 'typing');
    assert.equal(await field(), 'typing,text');
    // As a phone's keyboard types: no key presses, only text put into the field; the game's field then shows it
    // where its placeholder was.
    const [x, y] = await tab.onPage(sample.where('"Your name"'));
    const placeholder = () => browserOf(tab).page.screenshot({ clip: { x: x - 25, y: y - 16, width: 50, height: 32 } });
    const before = await placeholder();
    const session = await browserOf(tab).context.newCDPSession(browserOf(tab).page);
    await session.send('Input.insertText', { text: 'Pip' });
    await poll(async () => !(await placeholder()).equals(before),
               () => 'the typed text did not reach the game\'s field');
    // A touch elsewhere takes the keys from the field, and the keyboard goes down.
    await tab.tap(await tab.onPage({ x: 540, y: 100 }));
    await tab.until('put its keyboard away', () => document.activeElement.id !== 'typing');
  }));

  test('a hidden page saves, its sound pauses, and a reload finds what was stored', () => withTab({}, async (tab) => {
    await tab.waitForGame();
    await tab.playTheStory();
    await tab.settled();
    const stored = await tab.evaluate(() => window.pelrookStored);
    await setHidden(tab, true);
    await tab.until('store as it hides', (before) => window.pelrookStored > before &&
      window.pelrookAnswered === window.pelrookAsked, stored);
    await tab.until('pause its sound', () => AL.currentCtx.audioCtx.state === 'suspended');
    await setHidden(tab, false);
    const hidden = await tab.storedFiles();
    await tab.reload();
    await tab.waitForGame();
    await tab.waitForScreen(await tab.screen('wait 10', hidden));
    assert.ok((await tab.events()).includes('LevelStarted'), 'the reload lost the stored folder');
  }));

  test('a reload just after the end of a fight finds the save that the browser said it stored', () => withTab({
    played: 'map-profile.json',
    engine: { setUp: noteRestored },
  }, async (tab) => {
    await tab.waitForGame();
    const home = 'until Play 15';
    await tab.tapOn(await tab.screen(home), 'Play');
    const briefing = `${home}\nwait 4\ntap Play`;
    await tab.tapOn(await tab.screen(briefing), 'Play');
    const fight = `${briefing}\nwait 4\ntap Play\nwait 6`;
    await tab.tapOn(await tab.screen(fight), 'PauseButton');
    await tab.tapOn(await tab.screen(`${fight}\ntap PauseButton`), 'Quit');
    const inFight = await tab.save();
    const asked = await tab.asked();
    await tab.tapOn(await tab.screen(`${fight}\ntap PauseButton\nwait 3\ntap Quit`), 'Quit');
    await tab.settled(asked);
    // With no frame between, so that this is the save that the game last heard was complete. The page goes as the
    // call ends, which the driver may hear of as a failure, or not at all, and the call may end before the page has
    // begun to go: the game is waited for once the tab holds a document of a later start.
    const started = await tab.evaluate(() => performance.timeOrigin);
    tab.evaluate(() => {
      sessionStorage.setItem('stored', JSON.stringify(Array.from(Module.FS.readFile('/data/pelrook/preferences.db'))));
      location.reload();
    }).catch(() => {});
    await poll(() => tab.evaluate(() => performance.timeOrigin).then((origin) => origin !== started, () => false),
               () => 'the page did not reload');
    await tab.waitForGame();
    const stored = JSON.parse(await tab.evaluate(() => sessionStorage.getItem('stored')));
    const restored = Buffer.from(await tab.evaluate(() => window.restoredFiles['preferences.db']), 'base64');
    assert.ok(writes(stored) > writes(inFight), 'the end of the fight saved nothing');
    // Hiding the page on the way out may save once more, and the new start too.
    assert.ok(writes(restored) >= writes(stored), `the reload found write ${writes(restored)} of ${writes(stored)}`);
  }));

  test('storage cleared while the game runs is stored again whole and told once, and a purchase after it is kept',
       () => withTab({ played: 'shop/played.json' }, async (tab) => {
         await tab.waitForGame();
         const { page, context } = browserOf(tab);
         const clear = async () => {
           const session = await context.newCDPSession(page);
           await session.send('Storage.clearDataForOrigin',
                              { origin: new URL(address).origin, storageTypes: 'indexeddb' });
           await session.detach();
         };
         await tab.waitForScreen(await tab.screen('until Play 15'));
         await clear();
         await tab.until('tell of the clearing',
                         () => document.getElementById('message').textContent.includes('cleared'));
         await page.tap('#message button');
         // Told once, however often it is cleared.
         const stored = await tab.evaluate(() => window.pelrookStored);
         await clear();
         await tab.until('store again', (before) => window.pelrookStored > before, stored);
         assert.equal(await tab.shownText(), '', 'told again');
         await tab.buyTheRubyPack();
         await tab.reload();
         await tab.waitForGame();
         expectSaved(await tab.save(), '/Loots/Loots/lootRuby/q 260',
                     'the played game and the purchase after the clearing were not both kept');
       }));

  test('a second tab is refused', () => withTab({}, async (tab) => {
    await tab.waitForGame();
    const second = await browserOf(tab).context.newPage();
    await second.goto(address);
    await second.waitForFunction(() => document.getElementById('loading').textContent.includes('another tab'));
    assert.match(await second.evaluate(() => document.getElementById('loading').textContent),
                 /already open in another tab/);
  }));

  test('storage that the browser refuses is said, and the game plays on', () => withTab({
    engine: { setUp: () => { indexedDB.open = () => { throw new DOMException('Refused here', 'SecurityError'); }; } },
  }, async (tab) => {
    await tab.waitForGame();
    await tab.until('say so', () => document.getElementById('message').textContent.includes('Refused here'));
    assert.match(await tab.shownText(), /does not let the game keep your progress/);
  }));

  for (const [documentId, answer, error] of [
    ['slow', (route) => setTimeout(() => route.fulfill({ body: '1' }).catch(() => {}), 12000),
      'No server answered in time'],
    ['large', (route) => route.fulfill({ body: Buffer.alloc((16 << 20) + 1, 'x') }), 'The response is too large'],
  ]) {
    test(`a request goes through the fetch, which gives up on an answer too ${documentId}`, async () => {
      let askedAt;
      const warnings = [];
      const settings = { Tables: { Endpoint: `${address}sheets`, DocumentId: documentId } };
      // The first request asks for the published version, which is newer, and then come the sheets.
      const sheets = (route) => {
        if (!askedAt) return route.fulfill({ body: '999' }).then(() => { askedAt = Date.now(); });
        return answer(route);
      };
      await withTab({
        files: { 'settings.json': base64(JSON.stringify(settings)) },
        // The service worker's own requests would go round the routes.
        engine: {
          context: { serviceWorkers: 'block' },
          routes: { [`**/sheets/spreadsheets/d/${documentId}/**`]: sheets },
        },
      }, async (tab) => {
        browserOf(tab).page.on('console', (message) => message.type() === 'warning' &&
          warnings.push({ text: message.text(), at: Date.now() }));
        const failure = () => warnings.find((warning) => warning.text.includes('download failed'));
        await poll(failure, () => `no failed download: ${JSON.stringify(warnings)}`);
        assert.ok(askedAt && failure().text.includes(error), failure().text);
        // The tables' time-out is 4 seconds.
        const seconds = (failure().at - askedAt) / 1000;
        assert.ok(documentId !== 'slow' || (seconds > 3.5 && seconds < 7), `gave up after ${seconds} s`);
      });
    });
  }

  test('the settings\' link opens in a new tab, and switching vibration on vibrates', () => {
    const link = 'https://community.example.org/pelrook';
    return withTab({
      files: {
        ...playedFiles('map-profile.json'),
        'settings.json': base64(JSON.stringify({ Links: { Community: link } })),
      },
      engine: {
        setUp: () => {
          window.vibrations = [];
          navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
        },
        routes: { 'https://community.example.org/**': (route) => route.fulfill({ body: 'The community' }) },
      },
    }, async (tab) => {
      await tab.waitForGame();
      await tab.tapOn(await tab.screen('until Play 15'), 'Settings');
      const settings = 'until Play 15\nwait 4\ntap Settings';
      // Vibration is on at first: the first tap turns it off, and the second on again, which vibrates.
      await tab.tapOn(await tab.screen(settings), 'VibrationToggle');
      await tab.tapOn(await tab.screen(`${settings}\nwait 2\ntap VibrationToggle`), 'VibrationToggle');
      await tab.until('vibrate', () => String(window.vibrations) === '20');
      const { page, context } = browserOf(tab);
      const opened = context.waitForEvent('page', { timeout: 30000 });
      await tab.tapOn(await tab.screen(`${settings}\nwait 2\ntap VibrationToggle\nwait 2\ntap VibrationToggle`),
                      'Community');
      const community = await opened;
      await community.waitForLoadState();
      assert.equal(community.url(), link);
      assert.ok(page.url() === address && (await tab.shownText()) === '', 'the game has left its tab');
    });
  });

  test('the back gesture closes the screen on top, as its close button does', () => withTab({
    played: 'map-profile.json',
  }, async (tab) => {
    await tab.waitForGame();
    const home = await tab.screen('until Play 15');
    await tab.tapOn(home, 'Settings');
    await tab.waitForScreen(await tab.screen('until Play 15\nwait 4\ntap Settings'));
    await tab.evaluate(() => history.back());
    await tab.waitForScreen(home);
    // The page keeps a step of its history in hand for the next gesture, and the settings open again.
    await tab.tapOn(home, 'Settings');
    await tab.waitForScreen(await tab.screen('until Play 15\nwait 4\ntap Settings'));
    assert.equal(browserOf(tab).page.url(), address, 'the back gesture left the page');
  }));

  // A headless browser carries out none of its own keys, so this holds the page to what lets a browser do it: nothing
  // prevents the key's default, as the game's input did for every key once the canvas had them.
  test('F5 and Ctrl+R on the canvas are left to the browser, and the storage is asked to be kept only after a win',
       () => withTab({
         engine: {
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
         },
       }, async (tab) => {
         await tab.waitForGame();
         await tab.playTheStory();
         assert.equal(await tab.evaluate(() => window.keepAsked), 0, 'the page asked to keep its storage at once');
         const { page } = browserOf(tab);
         await page.focus('#canvas');
         for (const key of ['F5', 'Control+R', 'Control+Tab', 'Control+Equal', 'F11', 'Escape']) {
           await page.keyboard.press(key);
         }
         const prevented = await tab.evaluate(() => window.prevented.filter((key) => key !== 'Escape'));
         assert.deepEqual(prevented, [], 'the page kept keys from the browser');
         // What the game asks once the first fight is won, and what an installed page asks at once, is asked once.
         await tab.evaluate(() => {
           Module.pelrook.keepForGood();
           window.dispatchEvent(new Event('appinstalled'));
         });
         await tab.until('ask to keep its storage', () => window.keepAsked === 1);
       }));

  test('the game\'s code is asked for once the loading line has been painted, the context made meanwhile is the one ' +
       'that the game asks for, and the driver\'s page asks for none of the code', () => {
    const code = Object.values(JSON.parse(fs.readFileSync(path.join(root, 'build/web/site/assets.json'))).code);
    const asked = [];
    const prepare = (context) => {
      context.on('request', (request) => asked.push(new URL(request.url()).pathname.slice(1)));
    };
    return withTab({ engine: { prepare } }, async (tab) => {
      await tab.waitForGame();
      const { paint, codeAsked } = await tab.evaluate((names) => ({
        paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
        codeAsked: performance.getEntriesByType('resource')
          .filter((entry) => names.includes(entry.name.split('/').pop())).map((entry) => entry.startTime),
      }), code);
      assert.equal(codeAsked.length, code.length, 'the code was not asked for once each');
      assert.ok(codeAsked.every((at) => at >= paint), `the code was asked for at ${codeAsked} ms, before ${paint}`);
      const otherwise = await tab.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const asked = canvas.GLctxObject.attributes;
        const made = canvas.getContext('webgl2').getContextAttributes();
        return Object.keys(made).filter((key) => key in asked && made[key] !== asked[key]);
      });
      assert.deepEqual(otherwise, [], 'the context has other attributes than those that the game asks for');
      asked.length = 0;
      await tab.goto(`${address}?drive`);
      await tab.until('take scripts', () => Boolean(window.pelrookDrive && Module.pelrook.haveAllAssetsCome()));
      assert.deepEqual(asked.filter((name) => code.includes(name)), [], 'the driver\'s page asked for it');
    });
  });

  test('without WebGL 2 the page says so', () => withTab({
    engine: {
      setUp: () => {
        // The page's worker asks first, out of a script's reach: without OffscreenCanvas the page asks itself.
        delete window.OffscreenCanvas;
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      },
    },
  }, async (tab) => {
    await tab.until('say so', () => document.getElementById('loading').textContent.includes('needs WebGL 2'));
  }));

  test('the story and the first fight play before the rest of the assets has come, in the bytes allowed, the music, ' +
       'which is of the rest, starts when it comes, and the first fight\'s files are asked for only once the first ' +
       'screen shows, a few at a time', () => {
    // The page holds the rest back itself: a route would turn the browser's cache off, and the service worker would
    // then fetch the code again where a phone's browser asks only whether it has changed. Each request for a file of
    // the list that the page sends is noted with how many of them were then under way and whether the first frame had
    // been shown.
    const holdTheRest = () => {
      // A tune, or an ambiance's bed, is heard as a buffer of its whole length or of a piece of several seconds; no
      // effect lasts as long.
      window.longSoundsStarted = 0;
      window.firstPiecesStarted = 0;
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function started(...args) {
        if (this.buffer && this.buffer.duration > 4) ++window.longSoundsStarted;
        // A tune is heard from a first piece of half a second while the rest of it is decoded.
        if (this.buffer && Math.abs(this.buffer.duration - 0.5) < 1e-6) ++window.firstPiecesStarted;
        return start.apply(this, args);
      };
      const held = new Promise((resolve) => { window.letTheRestCome = resolve; });
      let groups;
      const { open, send } = XMLHttpRequest.prototype;
      window.pelrookSent = [];
      let underWay = 0;
      XMLHttpRequest.prototype.open = function (method, url, ...more) {
        this.name = String(url);
        return open.call(this, method, url, ...more);
      };
      XMLHttpRequest.prototype.send = function (...body) {
        groups ??= fetch('assets.json').then((response) => response.json())
          .then((list) => new Map(list.files.map(([, name, , group]) => [name, group])));
        groups.then(async (group) => {
          if (!group.has(this.name)) return send.apply(this, body);
          if (group.get(this.name) === 2) await held;
          const isShown = performance.getEntriesByName('pelrook-first-frame').length > 0;
          window.pelrookSent.push({ name: this.name, group: group.get(this.name), underWay: ++underWay, isShown });
          // Done as its answer is whole, before the page hears of it and asks for the next.
          this.addEventListener('readystatechange', () => { if (this.readyState === 4) --underWay; });
          return send.apply(this, body);
        });
      };
    };
    let served;
    // The files that the service worker asks for itself: none that the page has put aside for it.
    const workerAsked = [];
    const prepare = (context) => {
      served = countBytes(context);
      context.on('request', (request) => {
        if (request.serviceWorker()) workerAsked.push(new URL(request.url()).pathname.slice(1));
      });
    };
    return withTab({ engine: { setUp: holdTheRest, prepare } }, async (tab) => {
      await tab.waitForGame();
      const first = await served();
      await tab.playTheStory();
      assert.equal(await tab.count('LevelStarted'), 1);
      assert.ok(!(await tab.evaluate(() => Module.pelrook.haveAllAssetsCome())), 'the rest came though held back');
      const sent = await tab.evaluate(() => window.pelrookSent);
      const early = sent.filter(({ group, isShown }) => group !== 0 && !isShown);
      assert.deepEqual(early, [], 'files past the first screen were asked for before it showed');
      const most = Math.max(...sent.map(({ underWay }) => underWay));
      assert.ok(most <= 3, `${most} requests at once`);
      assert.equal(await tab.shownText(), '', 'the game waited');
      assert.equal(await tab.evaluate(() => window.longSoundsStarted), 0, 'a tune came with the first fight');
      await tab.evaluate(() => window.letTheRestCome());
      // A page held busy as a tune begins lets the tune's playing overtake its decoding: it goes on all the same.
      await tab.until('start a tune once it came', () => window.firstPiecesStarted > 0);
      await tab.evaluate(() => { for (const end = performance.now() + 1500; performance.now() < end;); });
      await tab.until('go on with the fight\'s music', () => window.longSoundsStarted > 0);
      // In all is once the page has the rest and the service worker has kept the game.
      await tab.until('keep the game', async () => {
        if (!Module.pelrook.haveAllAssetsCome()) return false;
        const names = (await caches.keys()).filter((name) => name !== 'pelrook-files');
        return names.length === 1 &&
          (await navigator.serviceWorker.ready).active.state === 'activated';
      });
      const all = await served();
      const putAside = new Set((await tab.evaluate(() => window.pelrookSent)).map(({ name }) => name));
      assert.deepEqual(workerAsked.filter((name) => putAside.has(name)), [], 'files put aside were fetched again');
      console.log(`served: ${(first / 1e6).toFixed(2)} MB to the first screen, ${(all / 1e6).toFixed(2)} MB in all`);
      assert.ok(first <= firstScreenBytes && all <= allBytes, `${first} bytes to the first screen, ${all} in all`);
    });
  });

  test('a screen that needs the rest of the assets waits for it, and a failed fetch of them is told and retried',
       () => withTab({
         // Without the service worker, which would answer the reload from what it keeps.
         engine: { context: { serviceWorkers: 'block' } },
       }, async (tab) => {
         await tab.waitForGame();
         await tab.playTheStory();
         await tab.settled();
         const stored = await tab.storedFiles();
         let letGo;
         const held = new Promise((resolve) => { letGo = resolve; });
         const outcomes = [503, held];
         const list = await (await fetch(new URL('assets.json', tab.url))).json();
         const rest = new Set(list.files.filter((entry) => entry[3] === 2).map((entry) => entry[1]));
         await browserOf(tab).context.route((url) => rest.has(url.pathname.slice(1)), async (route) => {
           const outcome = outcomes.length > 1 ? outcomes.shift() : outcomes[0];
           if (typeof outcome === 'number') return route.fulfill({ status: outcome, body: 'Not now' });
           await outcome;
           return route.continue();
         });
         // The story has been seen, so the boot goes to the map; the heroes that its Heroes shows are of the rest.
         await tab.reload();
         await tab.waitForGame();
         await tab.until('tell of the failure', () => document.getElementById('message').textContent.includes('503'));
         assert.match(await tab.shownText(), /could not be downloaded \(the server answered 503\).*play on/s);
         await browserOf(tab).page.tap('#message button');
         const map = 'wait 10';
         await tab.tapOn(await tab.screen(map, stored), 'Heroes');
         // The game waits, under word of it, as the rest is tried again and held back this time.
         await tab.until('wait for the rest', () => {
           const cover = document.getElementById('waiting');
           return !cover.hidden && cover.textContent.includes('Loading the rest of the game');
         });
         assert.ok(!(await tab.evaluate(() => Module.pelrook.haveAllAssetsCome())), 'the rest came though held back');
         letGo();
         await tab.until('take the rest', () => document.getElementById('waiting').hidden);
         // The heroes' screen comes, and the game plays on from there.
         await tab.tapOn(await tab.screen(`${map}\ntap Heroes`, stored), 'Close');
         await tab.tapOn(await tab.screen(map, stored), 'Play');
         await tab.tapOn(await tab.screen(`${map}\ntap Play`, stored), 'Play');
         await poll(async () => (await tab.count('LevelStarted')) === 2, async () => `events: ${await tab.events()}`);
       }, (error) => error.includes('status of 503')));

  test('once kept, a new build with one picture changed comes in less than a megabyte besides the picture, and ' +
       'replaces the kept one whole once no page of the old one is open; one half in place is not kept', async () => {
    const site = await Site.start();
    try {
      const list = (build) => JSON.parse(fs.readFileSync(path.join(build, 'site/assets.json'), 'utf8'));
      const [picture] = list(site.a).files.find(([file, , , group]) => group === 0 && file.endsWith('.png'));
      const builds = { a: site.a, b: site.another(picture) };
      const changed = list(builds.b).files.find(([file]) => file === picture)[1];
      assert.ok(!fs.existsSync(path.join(site.a, 'site', changed)), 'the picture did not change');
      const files = Object.keys(Site.digests(builds.a));
      // Which build the page is given, or what it is given of each.
      const given = async (page) => {
        const { given: digests, kept } = await keptBuild(page, files);
        const from = Object.entries(builds).map(([name, build]) => [name, Site.digests(build)]);
        const whole = from.find(([, build]) => files.every((file) => build[file] === digests[file]));
        return { build: whole ? whole[0] : 'mixed', kept: kept.length };
      };
      await withTab({ url: site.address }, async (tab) => {
        const { context } = browserOf(tab);
        await tab.waitForGame();
        await tab.evaluate(() => navigator.serviceWorker.ready);
        await tab.reload();
        await tab.waitForGame();
        assert.deepEqual(await given(browserOf(tab).page), { build: 'a', kept: 1 }, 'the first build is not kept');
        site.sent();

        // A server being updated has the new build's worker before the rest of its files: that worker is not kept.
        site.put(builds.b, ['sw.js']);
        assert.equal(await lookForNewBuild(browserOf(tab).page), 'redundant', 'a build half in place was kept');
        assert.deepEqual(await given(browserOf(tab).page), { build: 'a', kept: 1 }, 'with a build half in place');

        // The whole new build is kept beside the old one, which serves its pages until none is open.
        site.put(builds.b);
        assert.equal(await lookForNewBuild(browserOf(tab).page), 'installed', 'the new build was not installed');
        await tab.reload();
        await tab.waitForGame();
        assert.deepEqual(await given(browserOf(tab).page), { build: 'a', kept: 2 }, 'reloaded, the old build');

        // The new build takes over once the last page of the old one has closed.
        const next = await context.newPage();
        await browserOf(tab).page.close();
        tab.page.page = next;
        await takenOver(context, builds.b);
        await tab.goto(site.address);
        await tab.waitForGame();
        assert.deepEqual(await given(next), { build: 'b', kept: 1 }, 'once the old build\'s pages are closed');

        // What the update took from the server, the failed half included, is the picture and a few small files.
        const sent = site.sent().filter((line) => line.path !== '/favicon.ico');
        assert.ok(sent.some((line) => line.path === `/${changed}`), 'the changed picture was not sent');
        const besides = sent.filter((line) => line.path !== `/${changed}`);
        const bytes = besides.reduce((sum, line) => sum + line.bytes, 0);
        console.log(`the update sent ${(bytes / 1e3).toFixed(1)} KB besides the picture, in ${besides.length} answers`);
        assert.ok(bytes < 1e6, `${bytes} bytes besides the picture: ${besides.map((line) => line.path).join(' ')}`);

        await context.setOffline(true);
        await tab.reload();
        await tab.waitForGame();
        assert.equal((await given(next)).build, 'b', 'offline, the page is given another build');
      });
    } finally {
      site.stop();
    }
  });
});

// Playwright's waitForFunction takes the promise of an async function for a true value at once, so such a wait would
// never wait: Tab.until waits for one.
test('no wait of the suite or of the benchmark is an async function given to waitForFunction', () => {
  for (const file of [...fs.readdirSync(__dirname).map((name) => path.join(__dirname, name)),
    path.join(root, 'tools/web/bench.js')]) {
    assert.doesNotMatch(fs.readFileSync(file, 'utf8'), /waitForFunction\(\s*async/, path.relative(root, file));
  }
});
