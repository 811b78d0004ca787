// The game's persistent data folder in the browser: /data, kept in IndexedDB (emscripten's
// IDBFS). It is read back before the game starts, and written out after every change the game
// makes there (the save file, the preferences and the analytics queue are all written to a
// temporary file and renamed into place), so a reload or a closed tab loses nothing that the
// game had saved.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var root = "/data";
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);

  var syncing = false;
  var again = false;
  function under(path) {
    return typeof path === "string" && (path === root || path.indexOf(root + "/") === 0);
  }
  function persist() {
    if (syncing) {
      again = true;  // one more pass once the one in flight has finished
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("Brisk: could not write the saved data to browser storage: " + err);
      if (again) {
        again = false;
        persist();
      }
    });
  }
  // Coalesces the writes of one save (write, flush, rename) into one pass after the frame.
  var pending = false;
  function changed(path) {
    if (!under(path) || pending) return;
    pending = true;
    setTimeout(function () {
      pending = false;
      persist();
    }, 0);
  }
  // A tab closing gives no next turn of the event loop: what the game wrote as it left (on
  // beforeunload) goes out at once.
  window.addEventListener("pagehide", function () {
    if (pending) {
      pending = false;
      persist();
    }
  });
  Module["brisk_persist"] = persist;
  // The browser test reads the save file back.
  Module["brisk_readData"] = function (name) {
    try {
      return FS.readFile(root + "/" + name, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  };

  addRunDependency("brisk-storage");
  FS.syncfs(true, function (err) {
    if (err) console.error("Brisk: could not read the saved data from browser storage: " + err);
    // Every change to a file goes through these, from C's rename, unlink, close and mkdir.
    function after(name, pathOf) {
      var inner = FS[name];
      FS[name] = function () {
        var result = inner.apply(this, arguments);
        changed(pathOf.apply(null, arguments));
        return result;
      };
    }
    after("rename", function (from, to) { return to; });
    after("unlink", function (path) { return path; });
    after("rmdir", function (path) { return path; });
    after("mkdir", function (path) { return path; });
    // Only streams opened for writing (O_WRONLY 1, O_RDWR 2) change the file.
    after("close", function (stream) { return stream && (stream.flags & 3) ? stream.path : null; });
    removeRunDependency("brisk-storage");
  });
});
