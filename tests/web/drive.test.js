// The driver in the page (?drive, window.pelrookDrive), held to the desktop's pelrook-drive: the same scripts of
// tests/play/ print the same, wait as long and fail with the same words. node --test tests/web/drive.test.js, with
// the page served at PELROOK_PAGE (tools/web/test).
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { chromium, engines } = require('./engines');
const { Tab, address } = require('./tab');

// The desktop's driver, which plays each script that the page's plays, from the folder that the tests run it in.
const desktopFolder = path.resolve(__dirname, '../../build/release');

// A script's file as the tests name it, from the desktop's build folder, and its text.
function playScript(name) {
  const file = `../../tests/play/${name}.drive`;
  return { file, script: fs.readFileSync(path.join(desktopFolder, file), 'utf8') };
}

// What pelrook-drive run prints for the script, given the options of its first line, as the tests run it.
function playOnDesktop(script) {
  const options = (script.match(/^# options:(.*)$/m) || ['', ''])[1].split(/\s+/).filter(Boolean);
  const run = spawnSync(path.join(desktopFolder, 'pelrook-drive'), [...options, 'run', '-'],
                        { cwd: desktopFolder, input: script, encoding: 'utf8' });
  return { status: run.status, printed: run.stdout, failure: run.stderr };
}

// The page's driver, with what the script printed, or the text of its failure.
function playInPage(tab, script, name) {
  return tab.evaluate(([text, title]) => window.pelrookDrive(text, title)
    .then((printed) => ({ printed }), (error) => ({ failure: error.message })), [script, name]);
}

for (const engine of engines) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.start(); });
    after(() => browser && engine.stop(browser));

    // A tab of the driver's page, ready to play, closed after the test; a console's error fails it. `options` are the
    // engine's own.
    const withDriver = (play, options) => Tab.playIn(engine, browser, { url: `${address}?drive`, engine: options },
                                                     async (tab) => {
      await tab.until('take scripts', () => Boolean(window.pelrookDrive && Module.pelrook.haveAllAssetsCome()));
      await play(tab);
    });

    test('the page\'s driver plays scripts as the desktop\'s does: taps, a fight, a restart, what they print', () =>
      withDriver(async (tab) => {
        // Each ends on the screen's texts, which are the same as the desktop's where the game plays the same.
        for (const name of ['home', 'hud-fight', 'boot']) {
          const { file, script } = playScript(name);
          const played = `${script}\ntexts\n`;
          const desktop = playOnDesktop(played);
          assert.equal(desktop.status, 0, `${name} failed on the desktop: ${desktop.failure}`);
          const page = await playInPage(tab, played, 'stdin');
          assert.equal(page.failure, undefined, `${file} failed in the page`);
          assert.equal(page.printed, desktop.printed, `${name} printed otherwise in the page than on the desktop`);
        }
      }));

    test('the driver in the page waits in real time, and fails as the desktop does', () => withDriver(async (tab) => {
      const started = Date.now();
      const waited = await playInPage(tab, 'wait 3\nshot shots/waited.png\n', 'stdin');
      const seconds = (Date.now() - started) / 1000;
      assert.ok(waited.printed === '' && seconds >= 3, `wait 3 took ${seconds} s: ${JSON.stringify(waited)}`);
      // A shot is kept in the page's file system, from the scripts' folder.
      const size = await tab.evaluate(() => {
        const png = Module.FS.readFile('/pelrook/build/web/shots/waited.png');
        const header = new DataView(png.buffer, png.byteOffset);
        return `${header.getUint32(16)},${header.getUint32(20)}`;
      });
      assert.equal(size, '1080,1920');
      for (const script of ['absent "Loading configurations..."\n', 'tap 540\n', 'profile\n', 'jump\n']) {
        const desktop = playOnDesktop(script);
        const page = await playInPage(tab, script, 'stdin');
        assert.ok(desktop.status === 1 && page.failure && desktop.failure.endsWith(`${page.failure}\n`),
                  `${JSON.stringify(script)} failed in the page with:\n${page.failure}\nand on the desktop with:\n` +
                  `${desktop.failure}`);
      }
      // The page has no server of its own for the promo codes' sheet.
      const { file, script } = playScript('promo');
      const promo = await playInPage(tab, script, file);
      assert.match(promo.failure || '', /cannot serve a sheet of promo codes/);
    }));

    // Only Chromium has promise integration to take away; the other engines never had it.
    if (engine === chromium) {
      const withoutSuspending = { setUp: () => { delete WebAssembly.Suspending; } };
      test('the driver plays in a browser that cannot suspend a call into WebAssembly', () => withDriver(async (tab) =>
        assert.deepEqual(await playInPage(tab, 'until Pager 8\nabsent "Loading configurations..."\n', 'stdin'),
                         { printed: '' }), withoutSuspending));
    }
  });
}
