// The page's figures beside the desktop's: node tools/web/bench.js ADDRESS [OPTIONS], as tools/web/bench runs it.
// The desktop's come from pelrook-drive bench. In headless Chromium, the page as a phone first loads it: the bytes that
// the server sent before its first frame and in all, and the time from the last of the files that it waited for to
// its first frame. Then the driver's page at 540 x 960 plays what pelrook-drive bench plays, going back to the
// browser at each frame that it draws: the frames of the idle home screen and of a crowded fight, and the heaps after
// the first fight and after the last. It prints a table, then a line of JSON, and exits with status 2 when the first
// frame takes more than 5 times the desktop's or a heap grows over the fights.
'use strict';

const { chromium } = require('playwright-core');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const address = process.argv[2];
const options = process.argv.slice(3);
const desktopFolder = path.resolve(__dirname, '../../build/release');
const served = process.env.PELROOK_SERVE_LOG;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const benchScreen = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };
const firstFrameRatio = 5;
// As the desktop's bench holds its resident set, from the second sample to the last.
const growthMiB = 16;
const quietSeconds = 3;
const MB = 1e6;

function desktop() {
  const run = spawnSync(path.join(desktopFolder, 'pelrook-drive'), ['bench', ...options],
                        { cwd: desktopFolder, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  // Its warnings are the game's notes, which its own runs show.
  process.stderr.write(run.stderr.split('\n').filter((each) => each && !each.startsWith('warning: '))
    .map((each) => `desktop: ${each}\n`).join(''));
  const line = (run.stdout || '').trim().split('\n').pop();
  if (![0, 2].includes(run.status) || !line.startsWith('{')) {
    throw new Error(`The desktop's bench failed:\n${run.stdout}`);
  }
  return JSON.parse(line);
}

function responses() {
  return fs.readFileSync(served, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

// Until the server has sent nothing for a while.
async function untilQuiet(page) {
  for (let count = -1; count !== responses().length;) {
    count = responses().length;
    await page.waitForTimeout(quietSeconds * 1000);
  }
}

function watchErrors(page, errors) {
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
}

// A first visit from a phone: with the service worker's offline copy or without it.
async function firstVisit(browser, serviceWorkers, errors) {
  const context = await browser.newContext({ ...phone, serviceWorkers });
  const page = await context.newPage();
  watchErrors(page, errors);
  const before = responses().length;
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('pelrook-first-frame').length > 0, null,
                             { timeout: 300000, polling: 50 });
  const timing = await page.evaluate(() => {
    const frame = performance.getEntriesByName('pelrook-first-frame')[0].startTime;
    const files = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((entry) => entry.responseEnd <= frame);
    return { origin: performance.timeOrigin, frame, filesIn: Math.max(...files.map((entry) => entry.responseEnd)) };
  });
  await untilQuiet(page);
  await context.close();
  const sent = responses().slice(before);
  const firstFrameAt = timing.origin + timing.frame;
  const sum = (list) => list.reduce((total, response) => total + response.bytes, 0);
  return {
    firstScreenBytes: sum(sent.filter((response) => response.at <= firstFrameAt)),
    allBytes: sum(sent),
    filesInToFrameSeconds: (timing.frame - timing.filesIn) / 1000,
  };
}

async function drivenPage(browser, errors) {
  const context = await browser.newContext(benchScreen);
  const page = await context.newPage();
  watchErrors(page, errors);
  await page.goto(`${address}?drive`);
  // An empty script, once all of the assets are in.
  await page.evaluate(() => window.pelrookDrive(''));
  const commandLine = ['--size', '540x960', ...options].join(' ');
  const result = await page.evaluate((line) => window.pelrookDriveBench(line), commandLine);
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  });
  await context.close();
  if (result.startsWith('error: ')) throw new Error(result);
  return { ...JSON.parse(result), renderer };
}

// How far a heap grew after its early samples, as the desktop's bench reckons it.
function growth(samples) {
  const values = Object.values(samples);
  if (values.length < 2) return 0;
  return values[values.length - 1] - values[values.length > 2 ? 1 : 0];
}

const ms = (value) => `${value.toFixed(2)} ms`;
const frames = (scene) => `${ms(scene.frame_p99_ms)} / ${ms(scene.frame_max_ms)}`;
const first = (samples) => Object.values(samples)[0];
const last = (samples) => Object.values(samples).pop();

(async () => {
  const computer = desktop();
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--enable-precise-memory-info', '--js-flags=--expose-gc'],
  });
  const errors = [];
  let page;
  try {
    const visit = await firstVisit(browser, 'block', errors);
    const kept = await firstVisit(browser, 'allow', errors);
    page = { ...visit, allBytesKeptOffline: kept.allBytes, ...(await drivenPage(browser, errors)) };
  } finally {
    await browser.close();
  }
  const fights = Object.keys(page.rss_after_fights_mib);
  const broken = [];
  if (page.filesInToFrameSeconds > firstFrameRatio * computer.first_frame_s) {
    broken.push(`the first frame took ${page.filesInToFrameSeconds.toFixed(3)} s, over ${firstFrameRatio} times the ` +
                `desktop's ${computer.first_frame_s} s`);
  }
  for (const [name, samples] of [['WebAssembly heap', page.rss_after_fights_mib],
    ['scripts\' heap', page.script_heap_after_fights_mib]]) {
    if (growth(samples) > growthMiB) {
      broken.push(`the ${name} grew by ${growth(samples).toFixed(1)} MiB over the fights`);
    }
  }
  if (errors.length) broken.push(`errors in the console:\n  ${errors.join('\n  ')}`);

  const rows = [
    ['', 'desktop', 'browser'],
    ['on', computer.renderer, page.renderer],
    ['MB to the first screen / in all', '',
     `${(page.firstScreenBytes / MB).toFixed(2)} / ${(page.allBytes / MB).toFixed(2)}`],
    ['MB in all with the offline copy', '', (page.allBytesKeptOffline / MB).toFixed(2)],
    ['first frame', `${computer.first_frame_s.toFixed(3)} s from the launch`,
     `${page.filesInToFrameSeconds.toFixed(3)} s from the files in`],
    ['home screen, frame p99 / longest', frames(computer.home), frames(page.home)],
    ['crowded fight, step p99', ms(computer.step_p99_ms), ms(page.step_p99_ms)],
    ['crowded fight, drawing p99', ms(computer.draw_cpu_p99_ms), ms(page.draw_cpu_p99_ms)],
    ['crowded fight, frame p99 / longest', frames(computer), frames(page)],
    ['crowded fight, draw calls, most', String(computer.draw_calls_max), String(page.draw_calls_max)],
    [`memory after fight ${fights[0]} / ${fights[fights.length - 1]}, MiB`,
     `resident ${first(computer.rss_after_fights_mib)} / ${last(computer.rss_after_fights_mib)}`,
     `heap ${first(page.rss_after_fights_mib)} / ${last(page.rss_after_fights_mib)}, scripts ` +
     `${first(page.script_heap_after_fights_mib)} / ${last(page.script_heap_after_fights_mib)}`],
    ['memory at most, MiB', `resident ${computer.rss_peak_mib}`, `WebAssembly memory ${page.rss_peak_mib}`],
  ];
  const widths = [0, 1, 2].map((column) => Math.max(...rows.map((row) => row[column].length)));
  for (const row of rows) console.log(row.map((cell, column) => cell.padEnd(widths[column])).join('  ').trimEnd());
  console.log(JSON.stringify({ desktop: computer, browser: page, broken }));
  for (const each of broken) console.error(`Broken: ${each}`);
  process.exitCode = broken.length ? 2 : 0;
})().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
