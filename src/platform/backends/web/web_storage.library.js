// The C++ side of the stored settings (web_storage.cpp): the records read before main, transactions
// written through with strict durability, their outcomes collected for the next poll.
mergeInto(LibraryManager.library, {
  // A copy of the text in the module's memory, which the C++ side frees; the backend's other
  // libraries hand texts over through it too.
  $vantoroNewText__deps: ['malloc'],
  $vantoroNewText: function (text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  $vantoroStorageState: function () {
    if (!Module.vantoroStorage) {
      Module.vantoroStorage = { db: null, available: false, error: 'the storage was never opened',
                                loaded: { settings: [], statistics: [] }, outcomes: [], toldNotKept: false };
    }
    return Module.vantoroStorage;
  },

  // What JavaScript sees of a record, for the C++ side to judge: the key's type and the value's shape.
  // No destructuring in these libraries: Emscripten's minifier drops it.
  $vantoroDescribeRecord: function (record) {
    const key = record.key;
    const value = record.value;
    const plain = value !== null && typeof value === 'object' && Object.getPrototypeOf(value) === Object.prototype;
    let type = 'other';
    let shown = null;
    if (typeof value === 'number' || typeof value === 'string') {
      type = typeof value;
      shown = value;
    } else if (plain) {
      type = 'object';
      shown = {};
      for (const field of Object.keys(value)) shown[field] = typeof value[field] === 'number' ? value[field] : null;
    }
    return { keyType: typeof key, key: typeof key === 'string' ? key : String(key), type, value: shown };
  },

  vantoro_storage_snapshot__deps: ['$vantoroStorageState', '$vantoroDescribeRecord', '$vantoroNewText'],
  vantoro_storage_snapshot__proxy: 'sync',
  vantoro_storage_snapshot: function () {
    const state = vantoroStorageState();
    return vantoroNewText(JSON.stringify({
      available: state.available,
      error: state.error,
      settings: state.loaded.settings.map(vantoroDescribeRecord),
      statistics: state.loaded.statistics.map(vantoroDescribeRecord),
    }));
  },

  $vantoroApplyOperation__deps: ['$vantoroStorageState'],
  $vantoroApplyOperation: function (transaction, operation, totals) {
    const state = vantoroStorageState();
    switch (operation.op) {
      case 'put':
        transaction.objectStore('settings').put(operation.value, operation.key);
        return;
      case 'add': {
        // Read and written in one transaction, which the browser runs alone against every other
        // transaction on the store, in this tab or another.
        const store = transaction.objectStore('settings');
        const read = store.get(operation.key);
        read.onsuccess = () => {
          const old = read.result;
          const base = Number.isInteger(old) && Math.abs(old) <= 2147483648 ? old : 0;
          const total = Math.max(-2147483648, Math.min(2147483647, base + operation.amount));
          totals[operation.key] = total;
          store.put(total, operation.key);
        };
        return;
      }
      case 'statistics': {
        const store = transaction.objectStore('statistics');
        store.clear();
        for (const opponent of Object.keys(operation.rows)) store.put(operation.rows[opponent], opponent);
        return;
      }
      case 'aside': {
        const record = state.loaded[operation.store][operation.index];
        transaction.objectStore('set_aside').add({
          store: operation.store, key: record.key, value: record.value, why: operation.why,
          time: new Date().toISOString(),
        });
        transaction.objectStore(operation.store).delete(record.key);
        return;
      }
    }
    throw new Error('unknown storage operation ' + operation.op);
  },

  $vantoroStoresOf: function (operations) {
    const stores = new Set();
    for (const operation of operations) {
      if (operation.op === 'put' || operation.op === 'add') stores.add('settings');
      if (operation.op === 'statistics') stores.add('statistics');
      if (operation.op === 'aside') stores.add('set_aside').add(operation.store);
    }
    return [...stores];
  },

  vantoro_storage_write__deps: ['$vantoroStorageState', '$vantoroApplyOperation', '$vantoroStoresOf'],
  vantoro_storage_write__proxy: 'sync',
  vantoro_storage_write: function (id, operationsText) {
    const state = vantoroStorageState();
    const operations = JSON.parse(UTF8ToString(operationsText));
    const totals = {};
    const end = (committed, error) => {
      state.outcomes.push({ id, committed, error, totals: committed ? totals : {} });
      if (typeof Module.vantoroWake === 'function') Module.vantoroWake();
    };
    let transaction = null;
    try {
      if (!state.db) throw new Error('the database is not open');
      // Strict: the transaction completes only once the data is flushed to disk.
      transaction = state.db.transaction(vantoroStoresOf(operations), 'readwrite', { durability: 'strict' });
      transaction.oncomplete = () => end(true, '');
      transaction.onabort = () => end(false, String(transaction.error ? transaction.error.message : 'aborted'));
      for (const operation of operations) vantoroApplyOperation(transaction, operation, totals);
    } catch (error) {
      // A transaction that was made ends through its abort, and says so once.
      if (transaction) transaction.abort();
      else end(false, String(error && error.message || error));
    }
  },

  vantoro_storage_outcomes__deps: ['$vantoroStorageState', '$vantoroNewText'],
  vantoro_storage_outcomes__proxy: 'sync',
  vantoro_storage_outcomes: function () {
    const state = vantoroStorageState();
    const outcomes = state.outcomes;
    state.outcomes = [];
    return vantoroNewText(JSON.stringify(outcomes));
  },

  vantoro_storage_say_not_kept__deps: ['$vantoroStorageState'],
  vantoro_storage_say_not_kept__proxy: 'sync',
  vantoro_storage_say_not_kept: function () {
    const state = vantoroStorageState();
    if (state.toldNotKept) return;
    state.toldNotKept = true;
    const notice = document.getElementById('vantoro-notice');
    if (!notice) return;
    notice.textContent = 'Progress will not be kept in this browser.';
    notice.hidden = false;
  },
});
