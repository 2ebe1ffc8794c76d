// The page's frames after its first screen: node tools/web/frames.js ADDRESS [--throttle RATE], as tools/web/on-page
// runs it. In headless Chromium on a phone's screen of 540 x 960, the page itself (with its sound) is played by touch,
// as the browser suite plays it: a new player's story and first fight, then the home screen, heroes, weapons and shop
// of a player who has played, and a fight of theirs. With --throttle the processor is slowed that many times, as a
// phone's. It prints, for each step, the frames longer than 100 ms and the long tasks, and how long after the game
// opened its file each tune (a music or an ambiance) was first heard, then a line of JSON.
'use strict';

const { engines } = require('../../tests/web/engines');
const { Tab } = require('../../tests/web/tab');

const throttle = Number((process.argv.slice(3).join(' ').match(/--throttle\s+(\S+)/) || [])[1] || 1);
const longFrameMs = 100;
const chromium = engines.find((engine) => engine.name === 'Chromium');

// Watches the page's frames, its long tasks and its tunes from before its own scripts run.
function watch() {
  const seen = { frames: [], long: [], made: [], heard: [] };
  window.pelrookFrames = seen;
  let last = 0;
  const tick = (time) => {
    if (last) seen.frames.push([last, time - last]);
    last = time;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) seen.long.push([entry.startTime, entry.duration]);
  }).observe({ type: 'longtask', buffered: true });
  // A tune is asked for when the game opens its file, and heard when its first samples are scheduled: the whole of it
  // where it is played once decoded, or its first piece where it is played as it is decoded.
  const asked = [];
  const files = setInterval(() => {
    if (!window.Module || !Module.FS || !Module.FS.open) return;
    clearInterval(files);
    const open = Module.FS.open;
    Module.FS.open = function opened(path, ...rest) {
      if (typeof path === 'string' && /\/(music|ambiances)\/.*\.ogg$/.test(path)) asked.push(performance.now());
      return open.call(this, path, ...rest);
    };
  }, 1);
  // Each is made soon after its file is opened, and two opened in one frame are asked for at once.
  const askedAt = new WeakMap();
  const create = BaseAudioContext.prototype.createBuffer;
  BaseAudioContext.prototype.createBuffer = function createBuffer(channels, frames, rate) {
    const buffer = create.call(this, channels, frames, rate);
    const seconds = frames / rate;
    // A tune's later pieces are 8 s and longer, and come within a few seconds of its first.
    const isPiece = seen.made.length && performance.now() - seen.made[seen.made.length - 1][0] < 10000 &&
      seen.made[seen.made.length - 1][1] < 1;
    if ((seconds > 5 && !isPiece) || Math.abs(seconds - 0.5) < 0.01) {
      if (asked.length) askedAt.set(buffer, asked.pop());
      seen.made.push([performance.now(), seconds]);
    }
    return buffer;
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function started(...args) {
    const at = this.buffer && askedAt.get(this.buffer);
    if (at !== undefined) {
      askedAt.delete(this.buffer);
      const when = args[0] > this.context.currentTime ? (args[0] - this.context.currentTime) * 1000 : 0;
      seen.heard.push([performance.now(), performance.now() + when - at]);
    }
    return start.apply(this, args);
  };
}

async function step(tab, name, play) {
  const from = await tab.evaluate(() => performance.now());
  await play();
  const to = await tab.evaluate(() => performance.now());
  const seen = await tab.evaluate(([start, end]) => {
    const within = (list) => list.filter(([at]) => at >= start && at < end);
    const { frames, long, made, heard } = window.pelrookFrames;
    return { frames: within(frames), long: within(long), made: within(made), heard: within(heard) };
  }, [from, to]);
  const durations = seen.frames.map(([, duration]) => duration).sort((a, b) => a - b);
  const at = (list) => list.map(([time, duration]) => [Math.round(time - from), Math.round(duration)]);
  return {
    name,
    seconds: (to - from) / 1000,
    frames: durations.length,
    frameP99Ms: durations[Math.floor(durations.length * 0.99)] || 0,
    longFrames: at(seen.frames.filter(([, duration]) => duration > longFrameMs)),
    longTasks: at(seen.long),
    tunesMade: seen.made.map(([time, seconds]) => [Math.round(time - from), Math.round(seconds * 10) / 10]),
    tuneDelays: seen.heard.map(([time, delay]) => [Math.round(time - from), Math.round(delay)]),
  };
}

async function playIn(browser, options, play) {
  const engine = { context: { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 }, setUp: watch };
  let results;
  await Tab.playIn(chromium, browser, { ...options, engine }, async (tab) => {
    const cdp = await tab.page.context.newCDPSession(tab.page.page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await tab.waitForGame();
    results = await play(tab);
  });
  return results;
}

const pause = (tab, seconds) => tab.page.page.waitForTimeout(seconds * 1000);

(async () => {
  const browser = await chromium.start();
  const results = [];
  try {
    results.push(...await playIn(browser, {}, async (tab) => [
      await step(tab, 'story and first fight', async () => {
        await tab.playTheStory();
        await pause(tab, 8);
      }),
    ]));
    const home = 'until Play 15';
    results.push(...await playIn(browser, { played: 'shop/played.json' }, async (tab) => {
      const steps = [];
      for (const [button, name] of [['Heroes', 'heroes'], ['Weapons', 'weapons'], ['Shop', 'shop']]) {
        steps.push(await step(tab, `home screen, then ${name}`, async () => {
          await tab.tapOn(await tab.screen(`${home}\nwait 4`), button);
          await pause(tab, 4);
        }));
        await tab.reload();
        await tab.waitForGame();
      }
      steps.push(await step(tab, 'briefing and a fight', async () => {
        await tab.tapOn(await tab.screen(`${home}\nwait 4`), 'Play');
        await tab.tapOn(await tab.screen(`${home}\nwait 4\ntap Play\nuntil WeaponsHeading\nwait 1`), 'Play');
        await pause(tab, 8);
      }));
      return steps;
    }));
  } finally {
    await chromium.stop(browser);
  }
  console.log(`CPU throttled ${throttle}x`);
  const list = (pairs, unit) => pairs.map(([time, value]) => `${time}: ${value}${unit}`).join(', ') || 'none';
  for (const each of results) {
    console.log(`${each.name}: ${each.frames} frames in ${each.seconds.toFixed(1)} s, p99 ` +
                `${each.frameP99Ms.toFixed(1)} ms\n  frames over ${longFrameMs} ms (at: ms) ` +
                `${list(each.longFrames, '')}\n  long tasks ${list(each.longTasks, '')}\n  tunes begun (at: ` +
                `seconds) ${list(each.tunesMade, ' s')}\n  tunes heard (at: ms after their files were opened) ` +
                `${list(each.tuneDelays, '')}`);
  }
  console.log(JSON.stringify({ throttle, steps: results }));
})().catch((error) => {
  console.error(error.stack);
  process.exitCode = 1;
});
