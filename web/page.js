// Starts the game in the page: it checks what the browser must have, claims the game's storage for this tab, brings
// back what the browser stored, and then loads the game. The game calls back through Module.pelrook.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const box = document.getElementById('message');
  const dataFolder = '/data';
  const messages = [];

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
  // A keyboard put away by the player comes back at a touch, which is when a phone allows it.
  canvas.addEventListener('touchend', () => {
    if (typing.isWanted && document.activeElement !== typing.field) typing.field.focus({ preventScroll: true });
  });

  // In place of the game, for good.
  function stop(text) {
    loading.textContent = text;
    loading.hidden = false;
    canvas.hidden = true;
  }

  // The browser keeps the data folder in its storage. Writes follow one another, and each save is complete only
  // once the browser has said that it is stored.
  const storage = {
    isWriting: false,
    isAskedAgain: false,
    hasToldOfRefusal: false,
    refuse(error) {
      console.warn(`The browser does not store the game: ${error}`);
      if (this.hasToldOfRefusal) return;
      this.hasToldOfRefusal = true;
      showMessage('This browser does not let the game keep your progress, so it will be lost when the page ' +
                  `closes.\n(${error})\nYou can play on.`);
    },
    persist() {
      if (this.isWriting) {
        this.isAskedAgain = true;
        return;
      }
      this.isWriting = true;
      Module.FS.syncfs(false, (error) => {
        this.isWriting = false;
        if (error) {
          this.refuse(error.message || error);
        } else {
          window.pelrookStored = (window.pelrookStored || 0) + 1;
        }
        if (this.isAskedAgain) {
          this.isAskedAgain = false;
          this.persist();
        }
      });
    },
  };

  function restoreStorage() {
    const { FS, ENV } = Module;
    FS.mkdir(dataFolder);
    FS.mount(FS.filesystems.IDBFS, {}, dataFolder);
    ENV.XDG_DATA_HOME = dataFolder;
    Module.addRunDependency('storage');
    FS.syncfs(true, (error) => {
      if (error) storage.refuse(error.message || error);
      Module.removeRunDependency('storage');
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  }

  window.Module = {
    canvas,
    arguments: [],
    preRun: [restoreStorage],
    print: (text) => console.log(text),
    printErr: (text) => (text.startsWith('error:') ? console.error(text) : console.warn(text)),
    onRuntimeInitialized: () => { loading.hidden = true; },
    onAbort: (reason) => stop(`The game stopped: ${reason}. Reload the page to play again.`),
    pelrook: {
      persist: () => storage.persist(),
      showMessage,
      showEnd: () => stop('The game has ended. Reload the page to play again.'),
      showKeyboard: (text, isDigitsOnly) => typing.show(text, isDigitsOnly),
      hideKeyboard: () => typing.hide(),
      takeTyped: () => typing.take(),
    },
  };

  // A game that cannot start tells the player why, in the page.
  window.addEventListener('error', (event) => {
    if (String(event.message).includes('pelrook')) stop(event.message);
  });
  const printErr = window.Module.printErr;
  window.Module.printErr = (text) => {
    if (text.startsWith('pelrook: ')) stop(text.slice('pelrook: '.length));
    printErr(text);
  };

  function load() {
    const script = document.createElement('script');
    script.src = 'pelrook.js';
    script.onerror = () => stop('The game could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }

  // Kept for playing offline, where the browser allows it (on this machine, or over https).
  if ('serviceWorker' in navigator) {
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

  if (!document.createElement('canvas').getContext('webgl2')) {
    stop('Pelrook needs WebGL 2, which this browser does not offer or has turned off. ' +
         'Try another browser, or turn on hardware acceleration.');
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
