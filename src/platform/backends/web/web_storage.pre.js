// Opens the game's IndexedDB database and reads every record before main runs, so the stored settings
// are whole from the first frame. The page's pthread workers load this file too and leave storage alone.
(() => {
  if (typeof window === 'undefined') return;

  // A browser whose database never answers (it happens in some private modes) must not hold the game.
  const OPEN_TIMEOUT_MS = 5000;
  const STORES = ['settings', 'statistics', 'set_aside'];

  const openDatabase = () => new Promise((resolve, reject) => {
    if (!self.indexedDB) throw new Error('this browser has no IndexedDB');
    const request = indexedDB.open('vantoro', 1);
    const timer = setTimeout(() => reject(new Error('the database did not open in time')), OPEN_TIMEOUT_MS);
    request.onupgradeneeded = () => {
      const db = request.result;
      for (const name of STORES) {
        if (db.objectStoreNames.contains(name)) continue;
        db.createObjectStore(name, name === 'set_aside' ? { autoIncrement: true } : undefined);
      }
    };
    request.onsuccess = () => {
      clearTimeout(timer);
      resolve(request.result);
    };
    request.onerror = () => {
      clearTimeout(timer);
      reject(request.error);
    };
  });

  const readStore = (transaction, name) => new Promise((resolve, reject) => {
    const store = transaction.objectStore(name);
    const keys = store.getAllKeys();
    const values = store.getAll();
    values.onsuccess = () => resolve(keys.result.map((key, i) => ({ key, value: values.result[i] })));
    values.onerror = () => reject(values.error);
  });

  const readAll = (db) => {
    const transaction = db.transaction(['settings', 'statistics'], 'readonly');
    return Promise.all([readStore(transaction, 'settings'), readStore(transaction, 'statistics')]);
  };

  const open = async () => {
    const db = await openDatabase();
    // Another tab upgrading the database waits for this one to let go; the writes then fail here and
    // the game keeps to memory.
    db.onversionchange = () => db.close();
    // No destructuring here: Emscripten's minifier drops it.
    const stores = await readAll(db);
    return { db, available: true, error: '', loaded: { settings: stores[0], statistics: stores[1] } };
  };

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(() => {
    addRunDependency('vantoro-storage');
    open()
      .catch((error) => ({ db: null, available: false, error: String(error && error.message || error),
                           loaded: { settings: [], statistics: [] } }))
      .then((state) => {
        Module.vantoroStorage = Object.assign(state, { outcomes: [], toldNotKept: false });
      })
      .finally(() => removeRunDependency('vantoro-storage'));
  });
})();
