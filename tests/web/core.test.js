// What the page must do in every engine that the suite has: the story and the first fight played by touch or pointer,
// a reload that finds what was stored, an offline start of a kept page, and a purchase delivered once after a reload.
// The taps are where the desktop's driver finds each button on the same screen of the same game, once the canvas
// shows that screen. node --test tests/web/core.test.js, with the page served at PELROOK_PAGE (tools/web/test).
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const { engines } = require('./engines');
const { drive } = require('./screens');
const { describeIn } = require('./tab');

const root = path.resolve(__dirname, '../..');

// The page's site on a server of its own, which the test can stop.
async function serveSite() {
  const server = spawn('node', [path.join(root, 'tools/web/serve.js'), path.join(root, 'build/web/site'), '127.0.0.1',
                                '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const found = String(data).match(/http:\/\/\S+/);
      if (found) resolve(found[0]);
    });
    server.on('exit', (code) => reject(new Error(`the site's server ended with ${code}`)));
  });
  return { address, stop: () => server.kill() };
}

// Fails with what the desktop's driver says when the saved game does not hold the value at the pointer of its profile.
function expectSaved(save, pointer, value, what) {
  const files = { 'preferences.db': Buffer.from(save).toString('base64') };
  assert.doesNotThrow(() => drive([], `until Play 15\nprofile ${pointer} ${value}\n`, files), what);
}

for (const engine of engines) {
  describeIn(engine, (withTab) => {
    test('the story swipes through, and TO BATTLE! starts the first fight', () => withTab({}, async (tab) => {
      await tab.waitForGame();
      await tab.playTheStory();
      const events = await tab.events();
      assert.ok(events.includes('FlowStoryCompleted'), `events: ${events}`);
      assert.equal(await tab.count('LevelStarted'), 1, `events: ${events}`);
    }));

    test('a reload finds what the browser stored, and the game goes on from there', () => withTab({}, async (tab) => {
      await tab.waitForGame();
      await tab.playTheStory();
      await tab.settled();
      const stored = await tab.storedFiles();
      await tab.reload();
      await tab.waitForGame();
      // Where the desktop's game goes from that folder: the map, with the story seen and the first fight begun.
      await tab.waitForScreen(await tab.screen('wait 10', stored));
      assert.ok((await tab.events()).includes('LevelStarted'), 'the reload lost the fight that was begun');
    }));

    test('once kept, the game starts offline', async () => {
      const site = await serveSite();
      try {
        await withTab({ url: site.address }, async (tab) => {
          await tab.waitForGame();
          // The story is kept as seen once it shows.
          await tab.waitForScreen(await tab.screen('until Pager 8'));
          await tab.until('keep the game', async () => {
            const worker = navigator.serviceWorker && (await navigator.serviceWorker.getRegistration());
            // The build's own files under its name, and every file of its list by contents in the cache that the
            // builds share.
            const names = (await caches.keys()).filter((name) => name !== 'pelrook-files');
            if (!worker || !worker.active || worker.active.state !== 'activated' || names.length !== 1) return false;
            const list = await (await caches.open(names[0])).match('assets.json');
            if (!list) return false;
            const { files, code } = await list.json();
            const byContents = await caches.open('pelrook-files');
            const kept = new Set((await byContents.keys()).map((request) => request.url.split('/').pop()));
            return [...files.map((entry) => entry[1]), ...Object.values(code)].every((name) => kept.has(name));
          });
          await tab.settled();
          const stored = await tab.storedFiles();
          // WebKit's WebDriver has no offline switch, and Firefox's leaves the page its server: the server stops.
          if (tab.page.setOffline) await tab.page.setOffline(true);
          else site.stop();
          await tab.reload();
          await tab.waitForGame();
          // A name that the page does not keep is answered, if only with a 404, while the server can be reached.
          await tab.until('be offline', () => fetch(`not-kept-${Date.now()}`).then(() => false, () => true));
          // The story was seen, so the game goes on to the map, as the desktop's does from that folder.
          await tab.waitForScreen(await tab.screen('wait 10', stored));
        // What the browsers say of the name that could not be fetched, Chromium without naming it.
        }, (error) => error.includes('not-kept-') || error.includes('net::ERR_FAILED'));
      } finally {
        site.stop();
      }
    });

    test('a purchase is delivered once, when the page is reloaded once the browser has stored it', () =>
      withTab({ played: 'shop/played.json' }, async (tab) => {
        await tab.waitForGame();
        await tab.buyTheRubyPack();
        await tab.reload();
        await tab.waitForGame();
        await tab.waitForScreen(await tab.screen('until Play 15', await tab.storedFiles()));
        expectSaved(await tab.save(), '/Loots/Loots/lootRuby/q', 260,
                    'the 160 rubies bought were not delivered once to the 100 that the player had');
      }));
  });
}
