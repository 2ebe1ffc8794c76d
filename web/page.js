// Starts the game in the page: it checks what the browser must have, claims the game's storage for this tab, brings
// back what the browser stored, and then loads the game with the assets of its first screen, and the rest of them while
// the player plays. The game calls back through Module.pelrook.
// With ?drive in the address the page loads the driver instead, which plays scripts through window.pelrookDrive.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const box = document.getElementById('message');
  const waiting = document.getElementById('waiting');
  const dataFolder = '/data';
  const assetFolder = '/assets';
  const messages = [];
  const isDriving = new URLSearchParams(location.search).has('drive');
  // The game's code, by the names that the build gave its files, which the page's own tag carries: the page asks for
  // it without waiting for the list of the assets. The driver's page has its own code, under its own names.
  const code = isDriving ? {} : JSON.parse(document.currentScript.dataset.code || '{}');

  // One message at a time, over the game, until the player dismisses it.
  function showMessage(text) {
    messages.push(text);
    if (messages.length === 1) showNextMessage();
  }
  function showNextMessage() {
    box.querySelector('p').textContent = messages[0];
    box.hidden = false;
  }
  box.querySelector('button').addEventListener('click', () => {
    messages.shift();
    if (messages.length) return showNextMessage();
    box.hidden = true;
    (typing.isWanted ? typing.field : canvas).focus();
  });

  // A phone raises its keyboard only for a field of the page: while a field of the game has the keys, this one has
  // the focus, and what is typed into it goes on to the game, as text with \b for a deletion and \n for Enter. Its
  // value follows what was typed, so that a correction is a deletion and the new text.
  const typing = {
    field: document.getElementById('typing'),
    isWanted: false,
    value: '',
    typed: '',
    show(text, isDigitsOnly) {
      this.isWanted = true;
      this.field.inputMode = isDigitsOnly ? 'numeric' : 'text';
      this.field.value = this.value = text;
      this.field.focus({ preventScroll: true });
    },
    hide() {
      this.isWanted = false;
      this.field.blur();
    },
    take() {
      const typed = this.typed;
      this.typed = '';
      return typed;
    },
    onInput() {
      const value = this.field.value;
      let same = 0;
      while (same < value.length && value[same] === this.value[same]) ++same;
      this.typed += '\b'.repeat(this.value.length - same) + value.slice(same);
      this.value = value;
    },
  };
  typing.field.addEventListener('input', () => typing.onInput());
  // Its keys are its own, except the back key, which is the game's.
  for (const type of ['keydown', 'keypress', 'keyup']) {
    typing.field.addEventListener(type, (event) => {
      if (event.key === 'Escape') return;
      event.stopPropagation();
      if (type === 'keydown' && event.key === 'Enter') {
        event.preventDefault();
        typing.typed += '\n';
      }
    });
  }
  // A long press or a right click plays on rather than opening the browser's menu over the game.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // The browser's own keys (reload, the address bar, zoom, tabs, full screen) stay the browser's: the game hears only
  // the back key, and while one of its fields has the keys, what types into it. The page's field hears its own.
  function isGameKey(event) {
    if (event.key === 'Escape') return true;
    const isAltGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (!typing.isWanted || (!isAltGraph && (event.ctrlKey || event.altKey || event.metaKey))) return false;
    return [...event.key].length === 1 || event.key === 'Backspace' || event.key === 'Enter';
  }
  for (const type of ['keydown', 'keypress']) {
    window.addEventListener(type, (event) => {
      if (event.target !== typing.field && !isGameKey(event)) event.stopPropagation();
    }, true);
  }
  // A keyboard put away by the player comes back at a touch, which is when a phone allows it.
  canvas.addEventListener('touchend', () => {
    if (typing.isWanted && document.activeElement !== typing.field) typing.field.focus({ preventScroll: true });
  });

  // In place of the game, for good.
  let isStopped = false;
  function stop(text) {
    isStopped = true;
    loading.textContent = text;
    loading.hidden = false;
    canvas.hidden = true;
  }

  // The assets come as files named by their contents, in the order of the list assets.json: first the first screen's
  // files, with which the game starts, three at a time beside the code; then, once the game shows its first frame,
  // those of the first fight and the rest, two at a time, which leaves the network quiet enough for the browser and the
  // player. A file that the game wants and lacks goes next, at once, on a third line if both are busy. A file that
  // comes short, long or with another digest than its name's (a new build came out meanwhile) is not taken. A browser
  // checks digests only over https or on this machine, as it keeps the game offline only there.
  const inFlightFirst = 3;
  const inFlightBehind = 2;
  const inFlightWanted = 3;

  async function hexDigest(bytes) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  }

  // Through XMLHttpRequest rather than fetch: a trace of the page ties the handling of an answer to its request only
  // for XMLHttpRequest, and Lighthouse, which simulates a phone's network from the trace, would otherwise take every
  // file as asked for at once, beside the code, which would then come last.
  function download(name) {
    return new Promise((resolve, reject) => {
      const request = new XMLHttpRequest();
      request.open('GET', name);
      request.responseType = 'arraybuffer';
      request.onload = () => {
        if (request.status === 200) resolve(new Uint8Array(request.response));
        else reject(new Error(`the server answered ${request.status}`));
      };
      request.onerror = () => reject(new Error('the connection failed'));
      request.send();
    });
  }

  async function check([file, name, size], bytes) {
    if (bytes.length !== size) throw new Error(`${file} came with ${bytes.length} bytes of ${size}`);
    if (crypto.subtle && !(await hexDigest(bytes)).startsWith(name.slice(0, name.indexOf('.')))) {
      throw Object.assign(new Error(`${file} is of another version: reload the page`), { isFinal: true });
    }
    return bytes;
  }

  // For the service worker to keep, under the same name, when it comes to keep this build: a page that it serves
  // already has nothing to put aside. The cache is opened once: opening it for each of a thousand files was a good part
  // of the page's work while they came. Putting a file in it holds the page for a few milliseconds of its own, as long
  // as a file's taking, so the files are put aside in tasks of their own too, a few milliseconds of them at a time,
  // where each was put in the task that took it, after the time that the task had counted.
  let keptFiles = null;
  const toPutAside = [];
  function putAside(name, bytes) {
    if (!window.caches || !crypto.subtle || navigator.serviceWorker?.controller) return Promise.resolve();
    return new Promise((resolve, reject) => {
      toPutAside.push({ name, bytes, resolve, reject });
      if (toPutAside.length === 1) setTimeout(putSomeAside, 0);
    });
  }

  async function putSomeAside() {
    let cache;
    try {
      cache = await (keptFiles ??= caches.open('pelrook-files'));
    } catch (error) {
      for (const file of toPutAside.splice(0)) file.reject(error);
      return;
    }
    const sliceEnd = performance.now() + sliceMilliseconds;
    do {
      const { name, bytes, resolve, reject } = toPutAside.shift();
      cache.put(name, new Response(bytes)).then(resolve, reject);
    } while (toPutAside.length && performance.now() < sliceEnd);
    if (toPutAside.length) setTimeout(putSomeAside, 0);
  }

  async function fetchList() {
    const response = await fetch('assets.json');
    if (!response.ok) throw new Error(`the server answered ${response.status}`);
    return response.json();
  }

  // Gives the browser its thread back for a moment, so that it draws and answers between the pieces of a long job.
  function letBrowserIn() {
    if (window.scheduler?.yield) return scheduler.yield();
    return new Promise((resolve) => setTimeout(resolve, 0));
  }
  const sliceMilliseconds = 4;

  const assets = {
    list: null,
    // Not yet asked for, in the order to ask; those that have come but wait for the file system; and those that have
    // come and wait for a task of their own.
    queue: [],
    come: [],
    arrived: [],
    puttingAside: [],
    byPath: new Map(),
    byName: new Map(),
    wanted: new Set(),
    fetching: 0,
    // Files and bytes still to come of the first screen's group, and of the others.
    left: [0, 0],
    bytesLeft: [0, 0],
    bytes: [0, 0],
    canWrite: false,
    folders: new Set(),
    isListed: false,
    isStarted: false,
    isRestLetIn: false,
    isRestIn: false,
    failure: '',
    pause: 0,
    hasToldOfFailure: false,
    isGameWaiting: false,
    allIn: null,
    allInOrFailed: null,

    // Begins before the game's code has come, which may come before the list.
    fetchFirst() {
      this.list = fetchList();
      this.list.then((list) => {
        for (const entry of list.files) {
          const part = entry[3] === 0 ? 0 : 1;
          this.byPath.set(entry[0], entry);
          ++this.left[part];
          this.bytes[part] += entry[2];
          const same = this.byName.get(entry[1]);
          if (same) same.push(entry);
          else this.byName.set(entry[1], [entry]);
        }
        // Files of the same contents have the same name: it is asked for once, with the first screen's if one of
        // them is of it, and written under each of their paths.
        const asked = [...this.byName.values()].map((same) => same.find((entry) => entry[3] === 0) || same[0]);
        this.queue = [...asked.filter((entry) => entry[3] === 0), ...asked.filter((entry) => entry[3] !== 0)];
        this.bytesLeft = this.bytes.slice();
        this.isListed = true;
        if (this.canWrite && this.left[0] === 0) this.start();
        this.pump();
      }, () => {});
      this.allIn = new Promise((resolve, reject) => { this.allInOrFailed = { resolve, reject }; });
      this.allIn.catch(() => {});
      return this.list;
    },

    // A file that the game asks for goes before all the others, at once.
    want(file) {
      const name = this.byPath.get(file)?.[1];
      const at = this.queue.findIndex((entry) => entry[1] === name);
      if (at < 0) return;
      const [entry] = this.queue.splice(at, 1);
      this.queue.unshift(entry);
      this.wanted.add(entry);
      this.pump();
    },

    // From the game's first frame, or the driver's start: the code and the first screen's files are in, the boot's
    // long steps are over, and the rest may come. Asked for from the game's own call, the requests follow the code
    // in a trace, as they do on the line.
    letTheRestCome() {
      if (this.isRestLetIn) return;
      this.isRestLetIn = true;
      this.pump();
    },

    mayFetch(entry) {
      if (this.wanted.has(entry)) return this.fetching < inFlightWanted;
      if (entry[3] === 0) return this.fetching < inFlightFirst;
      return this.isRestLetIn && this.fetching < inFlightBehind;
    },

    pump() {
      while (this.queue.length && this.mayFetch(this.queue[0]) && !this.failure) {
        const entry = this.queue.shift();
        ++this.fetching;
        // The next file is asked for in the task of the answer, before the answer is checked, as the line is free.
        download(entry[1]).then((bytes) => {
          --this.fetching;
          this.pump();
          return check(entry, bytes).then(() => this.arrive(entry, bytes), (error) => this.retry(entry, error));
        }, (error) => {
          --this.fetching;
          this.retry(entry, error);
        });
      }
    },

    retry(entry, error) {
      this.queue.unshift(entry);
      this.fail(entry, error.message, error.isFinal);
    },

    // The files that have come and are whole are taken in tasks of the page's own, a few milliseconds of them at a
    // time: their checks end in bunches, and taking a bunch at once lengthened the game's frame that it fell in by
    // tens of milliseconds at a phone's speed.
    arrive(entry, bytes) {
      this.arrived.push([entry, bytes]);
      if (this.arrived.length === 1) setTimeout(() => this.takeArrived(), 0);
    },

    takeArrived() {
      const sliceEnd = performance.now() + sliceMilliseconds;
      do {
        const [entry, bytes] = this.arrived.shift();
        this.wanted.delete(entry);
        this.pause = 0;
        // Put aside before it is taken: taking the last file lets the worker in, once all are put aside.
        this.puttingAside.push(putAside(entry[1], bytes)
          .catch((error) => console.warn(`${entry[0]} is not put aside to keep: ${error}`)));
        this.take(entry, bytes);
      } while (this.arrived.length && performance.now() < sliceEnd);
      if (this.arrived.length) setTimeout(() => this.takeArrived(), 0);
    },

    take(entry, bytes) {
      for (const each of this.byName.get(entry[1])) {
        if (this.canWrite) this.write(each, bytes);
        else this.come.push([each, bytes]);
      }
    },

    write(entry, bytes) {
      const place = `${assetFolder}/${entry[0]}`;
      const folder = place.slice(0, place.lastIndexOf('/'));
      if (!this.folders.has(folder)) Module.FS.mkdirTree(folder);
      this.folders.add(folder);
      // The file system keeps the bytes as they came rather than a copy of them: nothing else changes them.
      Module.FS.writeFile(place, bytes, { canOwn: true });
      const part = entry[3] === 0 ? 0 : 1;
      this.bytesLeft[part] -= entry[2];
      --this.left[part];
      if (this.left[0] === 0) this.start();
      if (this.left[0] + this.left[1] === 0 && !this.isRestIn) {
        this.isRestIn = true;
        this.allInOrFailed.resolve();
        Promise.all(this.puttingAside).then(keepOffline);
      }
      this.showProgress();
      this.showWaiting();
    },

    // From the game's preRun: the files that came before its file system are written, and it starts once the first
    // screen's files are in. They may be hundreds, and more come meanwhile: they are written a few milliseconds at a
    // time, with the browser given its thread back between, where writing them all at once held the page still for
    // the better part of a second on a phone.
    async writeFirst() {
      Module.addRunDependency('assets');
      let sliceEnd = performance.now() + sliceMilliseconds;
      while (this.come.length) {
        this.write(...this.come.shift());
        if (performance.now() > sliceEnd) {
          await letBrowserIn();
          sliceEnd = performance.now() + sliceMilliseconds;
        }
      }
      this.canWrite = true;
      if (this.left[0] === 0) this.start();
    },

    // The game's start is a task of its own, rather than the end of the last file's, once the list has said which
    // files the first screen needs and all of them are in.
    start() {
      if (this.isStarted || !this.isListed) return;
      this.isStarted = true;
      setTimeout(() => Module.removeRunDependency('assets'), 0);
    },

    showProgress() {
      if (this.isStarted || isStopped) return;
      const share = 1 - this.bytesLeft[0] / (this.bytes[0] || 1);
      loading.textContent = this.failure ?
        `Loading Pelrook… (${this.failure}; trying again)` : `Loading Pelrook… ${Math.floor(share * 100)}%`;
    },

    // The queue stands until the files come again: after a while longer each time, and at once when the browser is
    // back online; but the files of another version would never do.
    fail([file, , , group], reason, isFinal) {
      if (this.failure) return;
      console.warn(`${file} could not be downloaded: ${reason}`);
      this.failure = reason;
      if (!this.isStarted && isFinal) {
        stop(`The game could not be loaded (${reason}). Check the connection and reload the page.`);
        return;
      }
      this.showProgress();
      this.showWaiting();
      const isOfTheRest = this.isStarted || group !== 0;
      if (isOfTheRest && !(this.hasToldOfFailure && !isFinal)) {
        this.hasToldOfFailure = true;
        showMessage(`The rest of the game could not be downloaded (${reason}).\nYou can play on with what has come, ` +
                    (isFinal ? 'but whatever needs the rest waits until the page is reloaded.' :
                      'and it is tried again until it comes; whatever needs it waits for it.'));
      }
      if (isFinal) {
        this.allInOrFailed.reject(new Error(reason));
        return;
      }
      this.pause = Math.min((this.pause || 1500) * 2, 60000);
      const again = () => {
        clearTimeout(timer);
        window.removeEventListener('online', again);
        this.failure = '';
        this.showWaiting();
        this.pump();
      };
      const timer = setTimeout(again, this.pause);
      window.addEventListener('online', again);
    },

    // Over the game while it waits for files still to come.
    showWaiting() {
      waiting.hidden = !this.isGameWaiting || this.isRestIn;
      const share = 1 - this.bytesLeft[1] / (this.bytes[1] || 1);
      waiting.textContent = this.failure ?
        `Waiting for the rest of the game, which could not be downloaded (${this.failure}).` :
        `Loading the rest of the game… ${Math.floor(share * 100)}%`;
    },
  };

  // The browser keeps the data folder in its storage (storage.js), and the game hears when each of its requests to
  // store it has been answered: only then is a save complete.
  let storage = null;
  function restoreStorage() {
    const { FS, ENV } = Module;
    FS.mkdir(dataFolder);
    ENV.XDG_DATA_HOME = dataFolder;
    storage = new PelrookStorage(FS, dataFolder, {
      tell: showMessage,
      answer: (count, isStored) => Module._pelrook_stored(count, isStored ? 1 : 0),
    });
    // For the browser suite: the requests made and answered, the times that all of them had been stored, and the
    // frames that the game has shown.
    Object.defineProperties(window, {
      pelrookAsked: { get: () => storage.asked },
      pelrookAnswered: { get: () => storage.answered },
      pelrookStored: { get: () => storage.storedWholly },
      pelrookShown: { get: () => (Module._pelrook_shown_frames ? Module._pelrook_shown_frames() : 0) },
    });
    Module.addRunDependency('storage');
    storage.restore().then(() => Module.removeRunDependency('storage'));
  }

  // A browser may clear the game's storage to make room unless asked to keep it, and asking may raise a question over
  // the game: the game asks once there is progress worth keeping, as after its first win, and an installed page asks
  // at once.
  let isKeepingAsked = false;
  function keepForGood() {
    if (isKeepingAsked || !navigator.storage || !navigator.storage.persist) return;
    isKeepingAsked = true;
    navigator.storage.persisted().then((isKept) => isKept || navigator.storage.persist())
      .catch((error) => console.warn(`The browser was not asked to keep the game: ${error}`));
  }
  window.addEventListener('appinstalled', keepForGood);
  if (!isDriving && matchMedia('(display-mode: standalone)').matches) keepForGood();

  // window.pelrookDrive(script) plays a script as pelrook-drive run does, in a fresh game of its own on the canvas, in
  // real time, and gives what it printed, or fails with what went wrong, naming the script as the second argument
  // says. window.pelrookDriveBench(options) plays the bench's plan and gives its figures as a line of JSON, or
  // "error: " and what went wrong. One plays at a time, a frame of the game at each of the page's animation frames.
  // The scripts' files, such as a profile that their options name, are the build's.
  let printed = null;
  let ended = null;
  let runtime;
  const runtimeReady = new Promise((resolve, reject) => { runtime = { resolve, reject }; });
  runtimeReady.catch(() => {});  // the page says so itself
  async function playOnFrames(call, args) {
    // The driver plays with all of the assets in, as on the desktop.
    await runtimeReady;
    if (!assets.isRestIn) throw new Error(`The rest of the game's assets have not come: ${assets.failure}`);
    if (printed) throw new Error('Another script is being played: wait for its end');
    printed = [];
    try {
      const answer = await new Promise((resolve, reject) => {
        ended = { resolve, reject };
        Module.ccall(call, null, args.map(() => 'string'), args);
      });
      return { answer, printed: printed.map((line) => `${line}\n`).join('') };
    } finally {
      printed = null;
      ended = null;
    }
  }
  async function drive(script, name = 'script') {
    const { answer, printed: lines } = await playOnFrames('PelrookDriveRun', [String(script), String(name)]);
    if (answer) throw new Error(answer);
    return lines;
  }
  async function driveBench(options) {
    return (await playOnFrames('PelrookDriveBench', [String(options)])).answer;
  }

  // Whether the browser offers WebGL 2, which the game needs. A worker asks, while the page goes on loading: the first
  // context that a page makes waits while the browser starts its drawing, a quarter of a second on a phone. Where a
  // worker cannot ask, or says no, the page asks itself. The game starts only once the answer is yes.
  const webgl = new Promise((resolve) => {
    const askHere = () => Boolean(document.createElement('canvas').getContext('webgl2'));
    if (!window.Worker || !window.OffscreenCanvas) return resolve(askHere());
    const worker = new Worker('webgl.js');
    const answer = (isOffered) => {
      worker.terminate();
      resolve(isOffered || askHere());
    };
    worker.onmessage = (event) => answer(event.data === true);
    worker.onerror = () => answer(false);
  });
  webgl.then((isOffered) => isOffered || stop('Pelrook needs WebGL 2, which this browser does not offer or has ' +
                                              'turned off. Try another browser, or turn on hardware acceleration.'));
  function waitForWebGL() {
    Module.addRunDependency('webgl');
    webgl.then((isOffered) => isOffered && Module.removeRunDependency('webgl'));
  }

  window.Module = {
    canvas,
    arguments: [],
    preRun: isDriving ? [waitForWebGL, () => assets.writeFirst()] :
      [waitForWebGL, restoreStorage, () => assets.writeFirst()],
    print: (text) => {
      if (printed) printed.push(text);
      console.log(text);
    },
    printErr: (text) => (text.startsWith('error:') ? console.error(text) : console.warn(text)),
    // The game's main is called in a task of its own, after the one that made the runtime (its constructors and its
    // file system), as each takes tens of milliseconds on a phone.
    noInitialRun: !isDriving,
    onRuntimeInitialized: () => {
      // The game starts in steps, and says when it shows its first frame; the driver's page has no such frame.
      if (isDriving) {
        loading.hidden = true;
        assets.letTheRestCome();
      } else {
        setTimeout(() => Module.callMain([...(Module.arguments || [])]), 0);
      }
      runtime.resolve(assets.allIn.catch(() => {}));
    },
    onAbort: (reason) => {
      stop(`The game stopped: ${reason}. Reload the page to play again.`);
      runtime.reject(new Error(`The game stopped: ${reason}`));
      if (ended) ended.reject(new Error(`The game stopped: ${reason}`));
    },
    // The code's files by their names in the build, which the page's tag gives.
    locateFile: (file) => code[file] || file,
    ...(isDriving ? {} : { instantiateWasm }),
    pelrook: {
      wantAsset: (file) => assets.want(file),
      driveEnded: (answer) => ended.resolve(answer),
      persist: () => storage.persist(),
      keepForGood,
      showMessage,
      showEnd: () => stop('The game has ended. Reload the page to play again.'),
      showGame: () => {
        loading.hidden = true;
        assets.letTheRestCome();
      },
      showKeyboard: (text, isDigitsOnly) => typing.show(text, isDigitsOnly),
      hideKeyboard: () => typing.hide(),
      takeTyped: () => typing.take(),
      haveAllAssetsCome: () => assets.isRestIn,
      showWaitingForAssets: (isWaiting) => {
        assets.isGameWaiting = isWaiting;
        assets.showWaiting();
      },
    },
  };

  // A reload or a closed tab gives the game no other frame: the page's going is the game's pause, which saves, and the
  // save is stored in a transaction that begins before the page has gone. A page that the browser keeps to show again
  // plays on.
  window.addEventListener('pagehide', () => {
    if (storage && Module._pelrook_leaving) Module._pelrook_leaving();
  });
  window.addEventListener('pageshow', (event) => {
    if (event.persisted && storage && Module._pelrook_back) Module._pelrook_back();
  });

  // A game that cannot start tells the player why, in the page. An error that escapes the driver's frame ends the
  // script that it plays, which no later frame goes on with.
  window.addEventListener('error', (event) => {
    if (String(event.message).includes('pelrook')) stop(event.message);
    if (ended) ended.reject(new Error(`The driver stopped: ${event.message}`));
  });
  const printErr = window.Module.printErr;
  window.Module.printErr = (text) => {
    if (text.startsWith('pelrook: ')) stop(text.slice('pelrook: '.length));
    printErr(text);
  };

  function load() {
    assets.fetchFirst().catch((error) => {
      stop(`The game could not be loaded (${error.message}). Check the connection and reload the page.`);
    });
    afterFirstPaint().then(loadCode);
  }

  // The module is compiled as it comes, in pieces of a quarter of a megabyte at most, with the browser given its thread
  // back between them: the browser reads each piece that comes on the page's thread, and a fast line that brought the
  // whole module at once held the page for tens of milliseconds while it was read. Over a phone's line it comes in
  // smaller pieces than those anyway.
  const pieceBytes = 1 << 18;
  async function compileInPieces(imports) {
    const response = await fetch(code['pelrook.wasm'], { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`the server answered ${response.status}`);
    if (!WebAssembly.instantiateStreaming || !response.body) {
      return WebAssembly.instantiate(await response.arrayBuffer(), imports);
    }
    const reader = response.body.getReader();
    const pieces = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) return controller.close();
        for (let at = 0; at < value.length; at += pieceBytes) {
          if (at) await letBrowserIn();
          controller.enqueue(value.subarray(at, at + pieceBytes));
        }
        return undefined;
      },
    });
    return WebAssembly.instantiateStreaming(new Response(pieces, { headers: { 'Content-Type': 'application/wasm' } }),
                                            imports);
  }
  function instantiateWasm(imports, receive) {
    compileInPieces(imports).then(({ instance, module }) => receive(instance, module), (error) => {
      stop(`The game could not be loaded (${error.message}). Check the connection and reload the page.`);
    });
    return {};
  }

  // The module is asked for beside its glue, and the fetch above, once the glue wants the module, takes the answer
  // already coming (the same mode: cors, with same-origin credentials).
  function loadCode() {
    if (isStopped) return;
    if (!isDriving) {
      const module = document.createElement('link');
      Object.assign(module, { rel: 'preload', as: 'fetch', crossOrigin: 'anonymous', href: code['pelrook.wasm'] });
      document.head.appendChild(module);
    }
    const script = document.createElement('script');
    script.src = isDriving ? 'pelrook-drive.js' : code['pelrook.js'];
    script.onerror = () => stop('The game could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
    if (isDriving) return;
    setTimeout(readySound, 0);
    webgl.then((isOffered) => isOffered && setTimeout(readyDrawing, 0));
  }

  // The game's WebGL context, made while the code comes, in a task of its own: making it takes the browser tens of
  // milliseconds, which the window's making, once the code has come, then no longer spends, as the canvas gives back
  // the context that it has. A canvas keeps the attributes that it was first given, so these are those that the game
  // asks for: no alpha, depth, stencil or antialiasing.
  function readyDrawing() {
    canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false, antialias: false });
  }

  // The code is asked for once the loading line has been painted, and comes while it shows. Lighthouse simulates a
  // phone's visit from a trace of the page on a fast line, and takes any request that ended before the first paint as
  // one that the paint waited for: asked for as the page was read, the code had come first, and the simulated phone
  // painted nothing until the code had come over its slow line. A phone loses little by it, as the line is busy with
  // the first screen's files meanwhile. A hidden page paints nothing, and a browser that does not say when it painted
  // is given two of its frames; should the paint never be told, the code is asked for all the same.
  const paintWaitMs = 3000;
  function afterFirstPaint() {
    return new Promise((resolve) => {
      let observer = null;
      const done = () => {
        clearTimeout(timer);
        document.removeEventListener('visibilitychange', whenHidden);
        observer?.disconnect();
        resolve();
      };
      const whenHidden = () => document.visibilityState === 'hidden' && done();
      const timer = setTimeout(done, paintWaitMs);
      document.addEventListener('visibilitychange', whenHidden);
      whenHidden();
      if (!window.PerformanceObserver || !PerformanceObserver.supportedEntryTypes?.includes('paint')) {
        requestAnimationFrame(() => requestAnimationFrame(done));
        return;
      }
      observer = new PerformanceObserver((entries) => {
        if (entries.getEntriesByName('first-contentful-paint').length) done();
      });
      observer.observe({ type: 'paint', buffered: true });
    });
  }

  // A page's first sound context takes the browser tens of milliseconds to make, and later ones a few: one made and
  // closed while the code comes spares the game's start that wait.
  function readySound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      new Context().close().catch(() => {});
    } catch (error) {
      console.warn(`The sound was not made ready: ${error}`);
    }
  }

  // Kept for playing offline, where the browser allows it (on this machine, or over https), once all of it has come:
  // the worker then takes the parts that the page has put aside rather than fetching them a second time.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || isDriving) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`The game is not kept offline: ${error}`));
  }

  // The phone's back gesture or button is the game's back key: a step of the page's history is kept in hand for it.
  history.pushState({ pelrook: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ pelrook: true }, '');
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true }));
    }
  });

  // A browser lets sound start only in answer to the player, and a touch answers only when the finger lifts: each
  // touch, click or key resumes the game's sound until it plays, unless the game has paused it.
  function startSound() {
    const al = window.AL;
    if (!al || al.paused) return;
    for (const context of Object.values(al.contexts || {})) {
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  }
  for (const type of ['touchend', 'mousedown', 'pointerup', 'keydown']) window.addEventListener(type, startSound, true);

  if (isDriving) {
    // The driver plays in folders of its own in memory, and leaves the stored game alone. Its canvas keeps the
    // screen's shape.
    window.pelrookDrive = drive;
    window.pelrookDriveBench = driveBench;
    canvas.style.objectFit = 'contain';
    load();
  } else if (!navigator.locks) {
    load();
  } else {
    // One tab at a time plays from the same storage, as one copy of the game on one data folder. The claim lasts
    // as long as the page.
    navigator.locks.request('pelrook-data', { ifAvailable: true }, (lock) => {
      if (!lock) {
        stop('Pelrook is already open in another tab or window. Play it there, or close it and reload this page.');
        return undefined;
      }
      load();
      return new Promise(() => {});
    });
  }
})();
