// The browsers that the suite plays the page in, each through its own driver, behind one small adapter: start() gives
// a browser for the tests of one engine, open(browser) a tab of it with storage of its own on a phone-sized screen,
// which can goto(url), reload(), evaluate(fn, arg), touch(frames) (each frame the fingers down, then a pause in ms;
// none lifts them), screenshot() (a PNG of the canvas), errors() (those of the console since last asked) and close();
// and where the engine can, setOffline(isOffline) and crash(url), after which the tab is at the address again.
// Firefox and WebKit draw WebGL only in a window, so they run on a display of Xvfb's, which tools/web/test starts.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');

const phone = { width: 390, height: 844 };

// A point of the canvas' picture, rounded as the drivers want whole CSS pixels.
const whole = ([x, y]) => [Math.round(x), Math.round(y)];

// A screenshot of the canvas alone, by its box in CSS pixels.
async function canvasBox(page) {
  return page.evaluate(() => {
    const { left, top, width, height } = canvas.getBoundingClientRect();
    return { x: left, y: top, width, height };
  });
}

// Chromium, through playwright-core over CDP: an emulated phone with touch, three device pixels to a CSS pixel.
const chromium = {
  name: 'Chromium',
  async start() {
    // The service worker's requests are counted with the page's.
    process.env.PW_EXPERIMENTAL_SERVICE_WORKER_NETWORK_EVENTS = '1';
    return require('playwright-core').chromium.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    });
  },
  stop: (browser) => browser.close(),
  // For tests of Chromium's own, `context` adds to the options of the browser context, which `prepare` is given
  // first, `setUp` runs in each document before the page's scripts, and `routes` answer requests, by pattern.
  async open(browser, { context: options, prepare, setUp, routes = {} } = {}) {
    const context = await browser.newContext({
      viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true, ...options,
    });
    if (prepare) prepare(context);
    if (setUp) await context.addInitScript(setUp);
    for (const [pattern, handler] of Object.entries(routes)) await context.route(pattern, handler);
    const errors = [];
    const hear = (tab) => {
      tab.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
      tab.on('pageerror', (error) => errors.push(error.message));
      return tab;
    };
    let session = null;
    const adapter = {
      context,
      page: hear(await context.newPage()),
      errors: async () => errors.splice(0),
      goto: (url) => adapter.page.goto(url),
      reload: () => adapter.page.reload(),
      evaluate: (fn, arg) => adapter.page.evaluate(fn, arg),
      screenshot: async () => adapter.page.screenshot({ clip: await canvasBox(adapter.page), scale: 'css' }),
      async touch(frames) {
        session ||= await context.newCDPSession(adapter.page);
        let down = 0;
        for (const { fingers, ms } of frames) {
          const type = fingers.length > down ? 'touchStart' : fingers.length < down ? 'touchEnd' : 'touchMove';
          const touchPoints = fingers.map((point, id) => {
            const [x, y] = whole(point);
            return { x, y, id };
          });
          await session.send('Input.dispatchTouchEvent', { type, touchPoints });
          down = fingers.length;
          if (ms) await adapter.page.waitForTimeout(ms);
        }
      },
      setOffline: (isOffline) => context.setOffline(isOffline),
      // The renderer's crash; the player's reload is then a new tab on the same storage, opened at the address.
      async crash(url) {
        session ||= await context.newCDPSession(adapter.page);
        const crashed = adapter.page.waitForEvent('crash');
        session.send('Page.crash').catch(() => {});
        await crashed;
        session = null;
        adapter.page = hear(await context.newPage());
        await adapter.page.goto(url);
      },
      close: () => context.close(),
    };
    return adapter;
  },
};

// Firefox ESR, through puppeteer-core over WebDriver BiDi, with a mouse for the finger: Firefox on a desktop has no
// touch. Each tab is a browser context of its own, or with `alone` a browser of its own on a profile folder of its
// own, which can crash: a SIGKILL of the whole browser, as a phone that ends Firefox in the middle of a save, and a
// restart on the same folder. `setUp` runs in each document before the page's scripts.
const firefox = {
  name: 'Firefox ESR',
  start: (userDataDir) => require('puppeteer-core').launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false,
    userDataDir,
    // A restart after a kill opens the game's page, not what the killed browser had open.
    extraPrefsFirefox: { 'browser.sessionstore.resume_from_crash': false, 'toolkit.startup.max_resumed_crashes': -1 },
  }),
  stop: (browser) => browser.close(),
  async open(shared, { alone, setUp } = {}) {
    const profile = alone && fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-firefox-'));
    const errors = [];
    const adapter = {
      errors: async () => errors.splice(0),
      goto: (url) => adapter.page.goto(url),
      reload: () => adapter.page.reload(),
      evaluate: (fn, arg) => adapter.page.evaluate(fn, arg),
      screenshot: async () => adapter.page.screenshot({ clip: await canvasBox(adapter.page) }),
      touch: (frames) => mouse(frames, {
        move: ([x, y]) => adapter.page.mouse.move(x, y),
        down: () => adapter.page.mouse.down(),
        up: () => adapter.page.mouse.up(),
      }),
      // No setOffline: Firefox takes BiDi's offline switch, and its page reaches the server all the same.
      async close() {
        await (alone ? adapter.browser.close() : adapter.context.close());
        if (profile) fs.rmSync(profile, { recursive: true, force: true });
      },
    };
    const launch = async () => {
      adapter.browser = alone ? await firefox.start(profile) : shared;
      adapter.context = alone ? adapter.browser.defaultBrowserContext() : await shared.createBrowserContext();
      adapter.page = await adapter.context.newPage();
      await adapter.page.setViewport(phone);
      adapter.page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
      adapter.page.on('pageerror', (error) => errors.push(error.message));
      if (setUp) await adapter.page.evaluateOnNewDocument(setUp);
    };
    await launch();
    if (alone) {
      adapter.crash = async (url) => {
        const closed = new Promise((resolve) => adapter.browser.process().once('exit', resolve));
        adapter.browser.process().kill('SIGKILL');
        await closed;
        await launch();
        await adapter.page.goto(url);
      };
    }
    return adapter;
  },
};

// The frames of one finger as a mouse's moves, presses and releases; a second finger cannot be had.
async function mouse(frames, { move, down, up }) {
  let isDown = false;
  for (const { fingers, ms } of frames) {
    if (fingers.length > 1) throw new Error('a mouse is one finger');
    if (fingers.length) await move(whole(fingers[0]));
    if (fingers.length && !isDown) await down();
    if (!fingers.length && isDown) await up();
    isDown = fingers.length > 0;
    if (ms) await new Promise((resolve) => setTimeout(resolve, ms));
  }
}

// A free port of this machine's.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// WebKitGTK, through Debian's WebKitWebDriver: classic WebDriver over HTTP, which a plain fetch speaks. Each tab is a
// session of its own, a new MiniBrowser with storage of its own; its window is as narrow as MiniBrowser lets it be.
// Classic WebDriver has no console to listen to, no script that runs before the page's and no offline switch: each page
// that loads has its errors collected from then on, and a test that needs the rest says so.
const webkit = {
  name: 'WebKitGTK',
  async start() {
    const port = await freePort();
    const process_ = spawn(process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`],
                           { stdio: ['ignore', 'ignore', 'inherit'] });
    const base = `http://127.0.0.1:${port}`;
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(`${base}/status`);
        break;
      } catch (error) {
        if (tries > 100) throw new Error(`WebKitWebDriver did not start: ${error.message}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    return { base, process: process_ };
  },
  async stop(driver) {
    driver.process.kill();
  },
  async open(driver) {
    const call = async (method, where, body) => {
      const response = await fetch(`${driver.base}${where}`, {
        method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body),
      });
      const { value } = await response.json();
      if (value && value.error) throw new Error(`WebKitWebDriver: ${value.error}: ${value.message}`);
      return value;
    };
    const { sessionId } = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { args: ['--automation'] } } },
    });
    const session = (method, where, body) => call(method, `/session/${sessionId}${where}`, body);
    // A script of the page's driver plays for as long as it plays.
    await session('POST', '/timeouts', { script: 600000 });
    // The window's bars take some of its height, and it can be no narrower than them: the page is given a phone's
    // shape, if not its width.
    await session('POST', '/window/rect', phone);
    const inner = await session('POST', '/execute/sync', { script: 'return [innerWidth, innerHeight]', args: [] });
    const height = phone.height + Math.round((inner[0] * phone.height) / phone.width) - inner[1];
    await session('POST', '/window/rect', { width: phone.width, height });
    const evaluate = (fn, arg) => session('POST', '/execute/sync', {
      script: `return (${fn}).apply(null, arguments)`, args: arg === undefined ? [] : [arg],
    });
    const errors = [];
    // What the page that goes had heard, and then what the new one hears.
    const collect = async () => errors.push(...(await evaluate(() => window.pelrookErrors || []).catch(() => [])));
    const listen = () => evaluate(() => {
      window.pelrookErrors = [];
      const error = console.error;
      console.error = (...parts) => {
        window.pelrookErrors.push(parts.join(' '));
        error.apply(console, parts);
      };
      window.addEventListener('error', (event) => window.pelrookErrors.push(event.message));
    });
    return {
      async errors() {
        await collect();
        return errors.splice(0);
      },
      async goto(url) {
        await collect();
        await session('POST', '/url', { url });
        await listen();
      },
      async reload() {
        await collect();
        await session('POST', '/refresh', {});
        await listen();
      },
      evaluate,
      async screenshot() {
        const element = await session('POST', '/element', { using: 'css selector', value: '#canvas' });
        const id = Object.values(element)[0];
        return Buffer.from(await session('GET', `/element/${id}/screenshot`), 'base64');
      },
      async touch(frames) {
        const actions = [];
        let isDown = false;
        for (const { fingers, ms } of frames) {
          if (fingers.length > 1) throw new Error('WebKitGTK is driven by one pointer');
          if (fingers.length) {
            const [x, y] = whole(fingers[0]);
            actions.push({ type: 'pointerMove', x, y, duration: 0, origin: 'viewport' });
          }
          if (fingers.length && !isDown) actions.push({ type: 'pointerDown', button: 0 });
          if (!fingers.length && isDown) actions.push({ type: 'pointerUp', button: 0 });
          isDown = fingers.length > 0;
          if (ms) actions.push({ type: 'pause', duration: ms });
        }
        await session('POST', '/actions', {
          actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' }, actions }],
        });
        await session('DELETE', '/actions');
      },
      close: () => session('DELETE', ''),
    };
  },
};

module.exports = { engines: [chromium, firefox, webkit], chromium, firefox, webkit, phone };
