// The keeper of the game's data folder in the browser: IndexedDB holds a copy of the folder, which the page brings back
// before the game starts and stores again whenever the game asks. Each store is one transaction that carries every
// change since the last one, read from the folder at one moment between two of the game's calls, so the stored folder
// is always one that the game left: a reload, a crash or a closed tab finds it as it was before a store or after it,
// never part way. A request is answered once a transaction that began after it has completed.
'use strict';

const PelrookStorage = (() => {
  // The database is laid out as the game's earlier builds laid it out, so that what they stored is found: one store
  // of the folder's files and folders, by their whole paths, each with its mode and time and, for a file, its bytes.
  const version = 21;
  const storeName = 'FILE_DATA';

  function requested(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function isSame(bytes, others) {
    if (!bytes || !others) return bytes === others;
    if (bytes.length !== others.length) return false;
    for (let i = 0; i < bytes.length; ++i) if (bytes[i] !== others[i]) return false;
    return true;
  }

  return class {
    // `FS` is the game's file system and `folder` the data folder in it. `tell` shows the player a message, and
    // `answer(count, isStored)` answers the game's oldest requests that have not been answered yet.
    constructor(FS, folder, { tell, answer }) {
      Object.assign(this, { FS, folder, tell, answer });
      this.db = null;
      this.opening = null;
      // The folder as the last transaction leaves it, by path; none when what is stored is not known, and the next
      // transaction then stores the whole folder. Each whole store begins a generation of those that follow from it.
      this.issued = null;
      this.generation = 0;
      this.brokenGenerations = new Set();
      // The transactions under way, in the order begun, which is the order in which they complete.
      this.writes = [];
      this.asked = 0;
      this.answered = 0;
      // The times that all asked had been stored, and failures in a row.
      this.storedWholly = 0;
      this.failures = 0;
      this.isScheduled = false;
      this.isOff = false;
      this.wasCleared = false;
      this.hasToldOfRefusal = false;
      this.hasToldOfClearing = false;
    }

    // Brings the stored folder back into the file system. Where the browser cannot give it back, nothing is stored
    // for as long as the page is open, so that a folder that could not be read is never replaced by an empty one.
    async restore() {
      try {
        const files = (await this.open()).transaction(storeName, 'readonly').objectStore(storeName);
        const [paths, entries] = await Promise.all([requested(files.getAllKeys()), requested(files.getAll())]);
        paths.forEach((path, i) => this.bringBack(path, entries[i]));
        this.issued = this.read();
      } catch (error) {
        this.isOff = true;
        this.refuse(error);
      }
    }

    // One entry as stored; one that is not of the folder, or not whole, is left where it is and not brought back.
    bringBack(path, entry) {
      const { FS } = this;
      const isFile = entry && FS.isFile(entry.mode) && entry.contents instanceof Uint8Array;
      const isFolder = entry && FS.isDir(entry.mode);
      if (typeof path !== 'string' || !path.startsWith(`${this.folder}/`) || !(isFile || isFolder)) {
        console.warn(`The browser's storage holds ${path}, not a file or folder of the game's: it is left out`);
        return;
      }
      try {
        FS.mkdirTree(isFile ? path.slice(0, path.lastIndexOf('/')) : path);
        if (isFile) FS.writeFile(path, entry.contents);
        FS.chmod(path, entry.mode);
        if (entry.timestamp instanceof Date) FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
      } catch (error) {
        console.warn(`${path} could not be brought back from the browser's storage: ${error.message || error}`);
      }
    }

    // Asks for the folder to be stored as it is at the end of this task, with any other request of the same task.
    persist() {
      ++this.asked;
      this.schedule();
    }

    schedule() {
      if (this.isScheduled) return;
      this.isScheduled = true;
      queueMicrotask(() => this.store());
    }

    // The connection, kept until the browser closes it, as when the site's data is cleared: the folder is then
    // stored whole at once.
    open() {
      this.opening ||= new Promise((resolve, reject) => {
        const opened = indexedDB.open(this.folder, version);
        opened.onupgradeneeded = () => {
          const db = opened.result;
          const files = db.objectStoreNames.contains(storeName) ? opened.transaction.objectStore(storeName) :
            db.createObjectStore(storeName);
          if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
        };
        opened.onsuccess = () => {
          const db = opened.result;
          db.onclose = () => this.lose(db);
          // The database is being deleted: it goes, and the folder is stored in its new one.
          db.onversionchange = () => {
            db.close();
            this.lose(db);
          };
          this.db = db;
          resolve(db);
        };
        opened.onerror = () => reject(opened.error);
      });
      this.opening.catch(() => { this.opening = null; });
      return this.opening;
    }

    lose(db) {
      if (this.db !== db) return;
      this.db = null;
      this.opening = null;
      this.issued = null;
      this.wasCleared = true;
      this.schedule();
    }

    // Every folder and file under the data folder by its path, each file with a copy of its bytes.
    read() {
      const { FS } = this;
      const entries = new Map();
      const visit = (folder) => {
        for (const name of FS.readdir(folder)) {
          if (name === '.' || name === '..') continue;
          const path = `${folder}/${name}`;
          const { mode, mtime } = FS.stat(path);
          if (FS.isDir(mode)) {
            entries.set(path, { timestamp: mtime, mode });
            visit(path);
          } else if (FS.isFile(mode)) {
            entries.set(path, { timestamp: mtime, mode, contents: FS.readFile(path) });
          }
        }
      };
      visit(this.folder);
      return entries;
    }

    store() {
      this.isScheduled = false;
      if (this.isOff) return this.settle(this.asked, false);
      if (!this.db) {
        if (!this.opening) this.open().then(() => this.store(), (error) => this.fail(error, this.asked));
        return undefined;
      }
      const folder = this.read();
      const isFull = !this.issued;
      const puts = [...folder].filter(([path, entry]) => isFull || this.isChanged(path, entry));
      const removals = isFull ? [] : [...this.issued.keys()].filter((path) => !folder.has(path));
      const write = { covers: this.asked, generation: this.generation + (isFull ? 1 : 0) };
      if (!isFull && !puts.length && !removals.length) {
        // Nothing has changed since the last transaction began, so its completion answers these requests too.
        const last = this.writes.at(-1);
        if (last) {
          last.covers = write.covers;
        } else {
          this.settle(write.covers, true);
          this.countIfAllStored();
        }
        return undefined;
      }
      let transaction;
      try {
        transaction = this.db.transaction(storeName, 'readwrite', { durability: 'strict' });
        const files = transaction.objectStore(storeName);
        if (isFull) files.clear();
        for (const [path, entry] of puts) files.put(entry, path);
        for (const path of removals) files.delete(path);
        // Sent at once rather than at the end of the task, which a closing page may not see.
        if (transaction.commit) transaction.commit();
      } catch (error) {
        try {
          if (transaction) transaction.abort();
        } catch {
          // It had ended already.
        }
        // The browser is closing the connection, as when the site's data is cleared; its close event is to come.
        this.wasCleared ||= error.name === 'InvalidStateError';
        return this.fail(error, write.covers);
      }
      this.generation = write.generation;
      this.issued = folder;
      this.writes.push(write);
      transaction.oncomplete = () => this.completed(write);
      transaction.onabort = () => this.completed(write, transaction.error || new Error('the storage was interrupted'));
      return undefined;
    }

    isChanged(path, entry) {
      const stored = this.issued.get(path);
      return !stored || stored.mode !== entry.mode || !isSame(stored.contents, entry.contents);
    }

    // A transaction that began on one that failed stores only part of what it answers for, and one that began before
    // a later full store need not be tried again: the full store answers for both.
    completed(write, error) {
      this.writes.shift();
      if (this.brokenGenerations.has(write.generation)) return undefined;
      if (error) {
        this.brokenGenerations.add(write.generation);
        return write.generation === this.generation ? this.fail(error, write.covers) : undefined;
      }
      this.failures = 0;
      this.settle(write.covers, true);
      this.countIfAllStored();
      if (this.wasCleared && !this.hasToldOfClearing) {
        this.hasToldOfClearing = true;
        this.tell('The browser\'s storage of the game was cleared while you played. All of your progress has ' +
                  'been stored there again.');
      }
      this.wasCleared = false;
      return undefined;
    }

    // The folder is stored again, whole and on a new connection; a second failure in a row fails the requests.
    fail(error, covers) {
      this.issued = null;
      if (this.db) this.db.close();
      this.db = null;
      this.opening = null;
      if (++this.failures < 2) return this.schedule();
      this.settle(covers, false);
      return this.refuse(error);
    }

    settle(covers, isStored) {
      if (covers <= this.answered) return;
      const count = covers - this.answered;
      this.answered = covers;
      this.answer(count, isStored);
    }

    countIfAllStored() {
      if (this.answered === this.asked && !this.writes.length) ++this.storedWholly;
    }

    refuse(error) {
      const reason = error.message || error;
      console.warn(`The browser does not store the game: ${reason}`);
      if (this.hasToldOfRefusal) return;
      this.hasToldOfRefusal = true;
      this.tell('This browser does not let the game keep your progress, so it will be lost when the page ' +
                `closes.\n(${reason})\nYou can play on.`);
    }
  };
})();
