// The browser build in Debian's Firefox ESR, driven over WebDriver BiDi: node tests/web/firefox.js ADDRESS [WORD]
// Firefox draws WebGL only in a window, so this runs on a display of its own (tools/web/test starts one). Each trial
// has a browser of its own, whose crash is a SIGKILL of the whole browser and a restart on the same profile folder,
// as a phone that ends Firefox in the middle of a save. The last line counts the tests that passed and failed.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const keeping = require('./keeping');

const address = process.argv[2];
const startSeconds = 60;

class Tab {
  static async open(files) {
    const tab = new Tab(fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-firefox-')), files);
    await tab.launch();
    return tab;
  }

  constructor(profile, files) {
    this.profile = profile;
    this.files = files;
    this.errors = [];
  }

  async launch() {
    this.browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: false,
      userDataDir: this.profile,
      // A restart after a kill opens the game's page, not what the killed browser had open.
      extraPrefsFirefox: { 'browser.sessionstore.resume_from_crash': false, 'toolkit.startup.max_resumed_crashes': -1 },
    });
    this.page = await this.browser.newPage();
    await this.page.setViewport({ width: 390, height: 844 });
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
    this.page.on('pageerror', (error) => this.errors.push(error.message));
    await this.page.evaluateOnNewDocument(keeping.prepareDataFolder, this.files);
    await this.page.goto(address);
  }

  async waitForHome() {
    await this.page.waitForFunction(() => document.getElementById('loading').hidden && window.Module && Module.FS &&
      Module.FS.analyzePath('/data/pelrook/analytics.jsonl').exists, { timeout: startSeconds * 1000, polling: 250 });
    await this.wait(9000);
  }

  wait(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  async tap([x, y]) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.wait(60);
    await this.page.mouse.up();
  }

  async save() {
    return this.page.evaluate(() => Array.from(Module.FS.readFile('/data/pelrook/preferences.db')));
  }

  async restored() {
    return this.page.evaluate(() => ({ save: window.restoredSave, owed: window.restoredOwed }));
  }

  async end(how) {
    if (how === 'reload') return this.page.reload();
    const closed = new Promise((resolve) => this.browser.process().once('exit', resolve));
    this.browser.process().kill('SIGKILL');
    await closed;
    return this.launch();
  }

  async settled() {
    await this.page.waitForFunction(() => window.pelrookAnswered === window.pelrookAsked,
      { timeout: startSeconds * 1000, polling: 250 });
  }

  async close() {
    await this.browser.close();
    fs.rmSync(this.profile, { recursive: true, force: true });
    if (this.errors.length) throw new Error(`errors in the console:\n  ${this.errors.join('\n  ')}`);
  }
}

const tests = {
  async 'a crash or a reload at a random moment after a purchase or a chest neither doubles, loses nor re-rolls'() {
    // PELROOK_WEB_CRASHES asks for more of them, as many as two at a time.
    const count = Number(process.env.PELROOK_WEB_CRASHES || 4);
    const files = keeping.playedFiles();
    const open = async () => {
      const tab = await Tab.open(files);
      await tab.waitForHome();
      return tab;
    };
    const { summary, failures } = await keeping.runTrials(open, count, Math.min(count, 2));
    console.log(`     ${summary}`);
    if (failures.length) throw new Error(failures.join('\n     '));
  },
};

(async () => {
  let passed = 0;
  let failed = 0;
  const only = process.argv[3] || '';
  for (const [name, test] of Object.entries(tests).filter(([name]) => name.includes(only))) {
    const started = Date.now();
    try {
      await test();
      ++passed;
      console.log(`ok   ${name} in Firefox (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name} in Firefox\n     ${error.message}`);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
})();
