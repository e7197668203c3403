// The game's data folder in the browser: an in-memory folder that the game reads and writes as on disk
// (its writes are atomic there: a temporary file renamed over the old one), copied into IndexedDB after
// every frame in which it changed. Each copy is one IndexedDB transaction holding the whole folder as it
// stood between two frames, so a tab closed or killed at any moment leaves the last copy or the one
// before it, never a mix, and never a file caught halfway through a write.
//
// One tab at a time plays on the stored progress: a Web Lock held for the page's lifetime, which the
// browser lets go when the tab closes or dies. A second tab waits for it and says why.
// emscripten's minifier mangles destructuring in loops and parameters, so there is none here.
var SoftlandStore = {
  folder: '/softland-data',
  databaseName: 'softland',
  storeName: 'files',
  lockName: 'softland-progress',
  database: null,
  // Per file: the MEMFS node's id, time and size when last copied. A write through a temporary file
  // makes a new node, so a changed id means changed contents.
  issued: '',

  open() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(SoftlandStore.databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(SoftlandStore.storeName, { keyPath: 'path' });
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  },

  readAll(database) {
    return new Promise((resolve, reject) => {
      const request = database.transaction(SoftlandStore.storeName, 'readonly')
        .objectStore(SoftlandStore.storeName).getAll();
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  },

  // Only whole files count: a temporary one is a write in progress (none survives a frame, but a failed
  // write could leave one, and it must never be taken for progress).
  isTemporary(path) {
    return /\.tmp(\.\d+)?$/.test(path);
  },

  files() {
    const found = [];
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = folder + '/' + name;
        const node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) walk(path);
        else if (FS.isFile(node.mode) && !SoftlandStore.isTemporary(path)) found.push({ path: path, node: node });
      }
    };
    walk(SoftlandStore.folder);
    return found;
  },

  signature(files) {
    return files.map((file) => file.path + ':' + file.node.id + ':' + file.node.timestamp + ':' + file.node.usedBytes).join('|');
  },

  // Called after every frame; cheap when nothing changed.
  sync() {
    if (!SoftlandStore.database) return;
    const files = SoftlandStore.files();
    const signature = SoftlandStore.signature(files);
    if (signature === SoftlandStore.issued) return;
    SoftlandStore.issued = signature;
    // Strict: the browser has it on disk before it calls the copy done, as fsync does on the desktop.
    const transaction = SoftlandStore.database.transaction(SoftlandStore.storeName, 'readwrite', { durability: 'strict' });
    const store = transaction.objectStore(SoftlandStore.storeName);
    store.clear();
    for (const file of files) {
      store.put({ path: file.path.slice(SoftlandStore.folder.length + 1), data: FS.readFile(file.path) });
    }
    // Transactions on one store commit in the order they were made: a later copy never lands first.
    transaction.onerror = () => {
      console.warn('Softland could not store its progress: ' + transaction.error);
      SoftlandStore.issued = '';
    };
  },

  restore(records) {
    FS.mkdirTree(SoftlandStore.folder);
    for (const record of records) {
      if (SoftlandStore.isTemporary(record.path) || record.path.includes('..')) continue;
      const full = SoftlandStore.folder + '/' + record.path;
      FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
      FS.writeFile(full, record.data);
    }
    SoftlandStore.issued = SoftlandStore.signature(SoftlandStore.files());
  },

  // Resolves once this tab holds the lock; the lock is kept until the page goes.
  takeLock() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((resolve) => {
      const hold = () => { resolve(); return new Promise(() => {}); };
      navigator.locks.request(SoftlandStore.lockName, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        if (Module.onWaitingForOtherTab) Module.onWaitingForOtherTab();
        navigator.locks.request(SoftlandStore.lockName, hold);
        return undefined;
      });
    });
  },

  start() {
    ENV.SOFTLAND_DATA_DIR = SoftlandStore.folder;
    addRunDependency('softland-store');
    SoftlandStore.takeLock()
      .then(() => SoftlandStore.open())
      .then((database) => SoftlandStore.readAll(database).then((records) => {
        SoftlandStore.restore(records);
        SoftlandStore.database = database;
      }))
      .catch((error) => {
        // Private windows may refuse IndexedDB: the game still plays, its progress lasts the visit.
        console.warn('Softland keeps no progress in this browser: ' + error);
        FS.mkdirTree(SoftlandStore.folder);
      })
      .then(() => removeRunDependency('softland-store'));
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(SoftlandStore.start);
// After every frame; the first one's moment is kept for scripts/measure-web.
Module.postMainLoop = () => {
  if (Module.firstFrameAt === undefined) Module.firstFrameAt = performance.now();
  SoftlandStore.sync();
};
addEventListener('pagehide', SoftlandStore.sync);
document.addEventListener('visibilitychange', SoftlandStore.sync);
