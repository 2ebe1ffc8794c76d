// The page's figures beside the desktop's: node tools/web/bench.js ADDRESS [OPTIONS], as tools/web/bench runs it.
// The desktop's come from pelrook-drive bench. In headless Chromium, the page as a phone first visits it, over a slow
// 4G line until its first fight: the bytes that the server sent before its first frame, before the first fight,
// played as the player plays the story, and in all, with the offline copy and without; when, from its start, it showed
// its first frame and started the fight; and the time from the last of the files that it waited for to its first
// frame. Lighthouse then loads the page as a phone's first visit with its
// mobile defaults (slow 4G and a processor 4 times slower, simulated), for its score, total blocking time, time to
// interactive and the longest task after the first frame. Then the driver's page at 540 x 960 plays what
// pelrook-drive bench plays, going back to the browser at each frame that it draws: the frames of the idle home
// screen and of a crowded fight, and the heaps after the first fight and after the last. It prints a table, then a
// line of JSON, and exits with status 2, naming each target that the run misses: when the first frame takes more than
// 5 times the desktop's, a heap grows over the fights, or a figure of the first visit is over its bound.
// With --visit or --lighthouse (or both) it measures only that part of the page, the first visit over slow 4G or
// Lighthouse's run, in a minute or two, and names the targets of that part that it misses. With --keep DIR it keeps
// what Lighthouse made in DIR: its report, its trace and the traces of its simulation (report-*Interactive.trace.json
// holds the requests and tasks at the times that its time to interactive is reckoned from).
'use strict';

const { chromium } = require('playwright-core');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const engines = require('../../tests/web/engines');
const { Tab } = require('../../tests/web/tab');

const address = process.argv[2];
const parts = ['--visit', '--lighthouse'].filter((part) => process.argv.includes(part));
const options = process.argv.slice(3).filter((option) => !parts.includes(option));
// --keep DIR keeps Lighthouse's report, the trace that it was made from, and the traces of its simulation of a phone,
// whose tasks and requests have the simulated times that its figures come from.
const keepAt = options.indexOf('--keep');
const keptFolder = keepAt < 0 ? null : path.resolve(options.splice(keepAt, 2)[1] || '.');
const desktopFolder = path.resolve(__dirname, '../../build/release');
const served = process.env.PELROOK_SERVE_LOG;
const benchScreen = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };
const firstFrameRatio = 5;
// As the desktop's bench holds its resident set, from the second sample to the last.
const growthMiB = 16;
const quietSeconds = 3;
const MB = 1e6;
// Lighthouse's slow 4G, which its mobile defaults simulate, as Chromium throttles a page's network.
const slow4G = { offline: false, latency: 150, downloadThroughput: (1638.4 * 1024) / 8,
                 uploadThroughput: (675 * 1024) / 8 };
const fullSpeed = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
// Waits that slow 4G can take: some 10 MB at 1.6 Mbit/s.
const slowWaitMs = 300000;
// What a phone's first visit may take, and how long the main thread may be kept from the player.
const targets = {
  firstScreenBytes: 4e6,
  firstFightBytes: 6e6,
  allBytes: 20e6,
  totalBlockingMs: 1000,
  interactiveMs: 10000,
  longestTaskAfterFirstFrameMs: 200,
};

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

const sum = (list) => list.reduce((total, response) => total + response.bytes, 0);

// When the page drew its first frame, as the server's clock has it, and when the last file that it had by then came.
async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('pelrook-first-frame').length > 0, null,
                             { timeout: slowWaitMs, polling: 50 });
  return page.evaluate(() => {
    const frame = performance.getEntriesByName('pelrook-first-frame')[0].startTime;
    const files = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((entry) => entry.responseEnd <= frame);
    return { at: performance.timeOrigin + frame, filesIn: Math.max(...files.map((entry) => entry.responseEnd)), frame };
  });
}

// A phone's first visit over slow 4G, without the service worker's offline copy, whose fetches the page's throttling
// would not hold: the story played through as the player does, up to the first fight, and the rest then let in at
// full speed. The suite's tab plays it, with the desktop's driver showing it where to tap. A file counts once the
// server has sent it whole, so that one still coming when the fight starts counts only in all.
async function playedVisit(browser) {
  const before = responses().length;
  const tab = await Tab.open(engines.chromium, browser,
                             { url: 'about:blank', engine: { context: { serviceWorkers: 'block' } } });
  const { page } = tab.page;
  const line = await page.context().newCDPSession(page);
  await line.send('Network.enable');
  await line.send('Network.emulateNetworkConditions', slow4G);
  const startedAt = Date.now();
  await page.goto(address);
  const frame = await firstFrame(page);
  await tab.playTheStory();
  const fightAt = Date.now();
  await line.send('Network.emulateNetworkConditions', fullSpeed);
  await untilQuiet(page);
  await tab.close();
  const sent = responses().slice(before);
  return {
    firstScreenBytes: sum(sent.filter((response) => response.at <= frame.at)),
    firstFightBytes: sum(sent.filter((response) => response.at <= fightAt)),
    allBytes: sum(sent),
    filesInToFrameSeconds: (frame.frame - frame.filesIn) / 1000,
    firstFrameSeconds: (frame.at - startedAt) / 1000,
    firstFightSeconds: (fightAt - startedAt) / 1000,
  };
}

// A first visit at full speed that the service worker keeps for offline play.
async function keptVisit(browser, errors) {
  const context = await browser.newContext({
    viewport: engines.phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  watchErrors(page, errors);
  const before = responses().length;
  await page.goto(address);
  await firstFrame(page);
  await untilQuiet(page);
  await context.close();
  return sum(responses().slice(before));
}

// Lighthouse's own run of a first visit, with its mobile defaults, in Debian's Chromium with nothing of its own on the
// network. The longest task after the first frame is the longest that the trace saw, slowed as the simulation slows
// every task, since the simulated tasks have no time of the page's marks to be set against.
function lighthouse() {
  const report = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-lighthouse-')), 'report.json');
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  // Chromium keeps its sandbox but for root, whom it refuses one.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const cli = require.resolve('lighthouse/cli/index.js');
  const keeping = keptFolder ? ['--save-assets'] : [];
  const run = spawnSync(process.execPath, [cli, address, '--quiet', '--only-categories=performance', '--output=json',
                                           `--output-path=${report}`, `--chrome-flags=${flags.join(' ')}`, ...keeping],
                        { encoding: 'utf8',
                          env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium',
                                 ...(keptFolder ? { LANTERN_DEBUG: '1' } : {}) } });
  if (run.status !== 0 || !fs.existsSync(report)) throw new Error(`Lighthouse failed:\n${run.stderr}`);
  const result = JSON.parse(fs.readFileSync(report, 'utf8'));
  if (keptFolder) fs.cpSync(path.dirname(report), keptFolder, { recursive: true });
  fs.rmSync(path.dirname(report), { recursive: true });
  const { audits } = result;
  for (const name of ['total-blocking-time', 'interactive']) {
    if (audits[name].numericValue === undefined) {
      throw new Error(`Lighthouse has no ${name}: ${audits[name].errorMessage}`);
    }
  }
  const mark = audits['user-timings'].details?.items.find((item) => item.name === 'pelrook-first-frame');
  if (!mark) throw new Error('Lighthouse saw no first frame of the page');
  const slowdown = result.configSettings.throttling.cpuSlowdownMultiplier;
  const after = audits['main-thread-tasks'].details.items.filter((task) => task.startTime >= mark.startTime);
  return {
    version: result.lighthouseVersion,
    score: result.categories.performance.score,
    totalBlockingMs: audits['total-blocking-time'].numericValue,
    interactiveMs: audits.interactive.numericValue,
    longestTaskAfterFirstFrameMs: Math.max(0, ...after.map((task) => task.duration)) * slowdown,
    longTasks: audits['long-tasks'].details.items.length,
    mainThreadMs: audits['mainthread-work-breakdown'].numericValue,
    bootUpMs: audits['bootup-time'].numericValue,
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

// Each figure of the first visit that is over its target.
function missedTargets(figures) {
  const names = {
    firstScreenBytes: ['MB to the first screen', MB], firstFightBytes: ['MB to the first fight', MB],
    allBytes: ['MB in all, with the offline copy', MB], totalBlockingMs: ['ms of total blocking time', 1],
    interactiveMs: ['ms to interactive', 1],
    longestTaskAfterFirstFrameMs: ['ms of the longest task after the first frame', 1],
  };
  return Object.entries(targets).filter(([key, bound]) => figures[key] > bound).map(([key, bound]) => {
    const [what, unit] = names[key];
    return `${(figures[key] / unit).toFixed(2)} ${what}, over ${(bound / unit).toFixed(2)}`;
  });
}

const mb = (bytes) => (bytes / MB).toFixed(2);
const seconds = (value) => `${(value / 1000).toFixed(1)} s`;

function printTable(rows) {
  const widths = [0, 1, 2].map((column) => Math.max(...rows.map((row) => row[column].length)));
  for (const row of rows) console.log(row.map((cell, column) => cell.padEnd(widths[column])).join('  ').trimEnd());
}

function lighthouseRows(run) {
  return [
    [`Lighthouse ${run.version}, mobile: performance`, '', run.score.toFixed(2)],
    ['total blocking time / time to interactive', '', `${ms(run.totalBlockingMs)} / ${seconds(run.interactiveMs)}`],
    ['longest task after the first frame, at 4x', '', ms(run.longestTaskAfterFirstFrameMs)],
    ['long tasks / main-thread work / boot-up', '',
     `${run.longTasks} / ${seconds(run.mainThreadMs)} / ${seconds(run.bootUpMs)}`],
  ];
}

function visitRow(visit) {
  const bytes = [visit.firstScreenBytes, visit.firstFightBytes, visit.allBytes].map(mb).join(' / ');
  return ['MB to the first screen / first fight / in all', '',
          `${bytes}, on slow 4G to the fight, there at ${visit.firstFrameSeconds.toFixed(1)} / ` +
          `${visit.firstFightSeconds.toFixed(1)} s`];
}

// Only the parts asked for: the first visit's figures are of the visit without the offline copy.
async function measureParts() {
  const figures = {};
  const rows = [['', '', 'browser']];
  if (parts.includes('--visit')) {
    const browser = await chromium.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    });
    try {
      figures.visit = await playedVisit(browser);
    } finally {
      await browser.close();
    }
    rows.push(visitRow(figures.visit),
              ['first frame', '', `${figures.visit.filesInToFrameSeconds.toFixed(3)} s from the files in`]);
  }
  if (parts.includes('--lighthouse')) {
    figures.lighthouse = lighthouse();
    rows.push(...lighthouseRows(figures.lighthouse));
  }
  const broken = missedTargets({ ...figures.visit, ...figures.lighthouse });
  printTable(rows);
  console.log(JSON.stringify({ ...figures, broken }));
  for (const each of broken) console.error(`Broken: ${each}`);
  process.exitCode = broken.length ? 2 : 0;
}

(async () => {
  if (parts.length) return measureParts();
  const computer = desktop();
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--enable-precise-memory-info', '--js-flags=--expose-gc'],
  });
  const errors = [];
  let page;
  try {
    const visit = await playedVisit(browser);
    const kept = await keptVisit(browser, errors);
    page = { ...visit, allBytesKeptOffline: kept, ...(await drivenPage(browser, errors)) };
  } finally {
    await browser.close();
  }
  const lighthouseRun = lighthouse();
  const fights = Object.keys(page.rss_after_fights_mib);
  const allBytes = Math.max(page.allBytes, page.allBytesKeptOffline);
  const broken = missedTargets({ ...page, allBytes, ...lighthouseRun });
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
    visitRow(page),
    ['MB in all with the offline copy', '', mb(page.allBytesKeptOffline)],
    ['first frame', `${computer.first_frame_s.toFixed(3)} s from the launch`,
     `${page.filesInToFrameSeconds.toFixed(3)} s from the files in`],
    ...lighthouseRows(lighthouseRun),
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
  printTable(rows);
  console.log(JSON.stringify({ desktop: computer, browser: page, lighthouse: lighthouseRun, broken }));
  for (const each of broken) console.error(`Broken: ${each}`);
  process.exitCode = broken.length ? 2 : 0;
})().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
