// The player's files (settings and analytics) live in the browser's
// IndexedDB: the page loads them before the game starts, and the game asks
// for them to be saved after each write (Module.savePlayerFiles). Under node
// (the determinism test) there is no IndexedDB and the files stay in memory.
var playerFilesFolder = '/saves';

if (typeof indexedDB !== 'undefined') {
  Module['arguments'] = ['--save', playerFilesFolder].concat(Module['arguments'] || []);
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(playerFilesFolder);
    FS.mount(IDBFS, {}, playerFilesFolder);
    addRunDependency('player files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('outpost: cannot read the saved game, starting afresh:', error);
      removeRunDependency('player files');
    });
  });

  // One save at a time; writes made while one runs are taken by one more.
  var saving = false;
  var saveAgain = false;
  Module['savePlayerFiles'] = function () {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.warn('outpost: cannot save the game:', error);
      if (saveAgain) {
        saveAgain = false;
        Module['savePlayerFiles']();
      }
    });
  };
}
