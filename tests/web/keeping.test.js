// A crash or a reload at a random moment after a purchase or a chest's opening (keeping.js), in the engines that can
// crash a page: Chromium's renderer, and the whole of Firefox ESR, killed and started again on its profile folder.
// WebKit's WebDriver can end its browser only by closing the session, which takes the session's storage with it, so
// its page is not crashed. node --test tests/web/keeping.test.js, with the page served at PELROOK_PAGE.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const { chromium, firefox } = require('./engines');
const keeping = require('./keeping');
const { Tab } = require('./tab');

for (const [engine, options] of [
  // The service worker stays out of it: what it keeps is not what is being held to.
  [chromium, { context: { serviceWorkers: 'block' } }],
  [firefox, { alone: true }],
]) {
  describe(engine.name, () => {
    let browser;
    before(async () => { browser = await engine.start(); });
    after(() => browser && engine.stop(browser));

    test('a crash or a reload at a random moment after a purchase or a chest neither doubles, loses nor re-rolls',
         async () => {
           const { summary, failures } = await keeping.runTrials(async (files) => {
             const setUp = keeping.noteRestored;
             const tab = await Tab.open(engine, browser, { files, engine: { ...options, setUp } });
             await tab.waitForGame();
             return tab;
           });
           console.log(summary);
           assert.deepEqual(failures, []);
         });
  });
}
