// Runs inside the program's script before the program starts.

// The save file and preferences live in the browser's database: the data folder is filled from
// it before main runs, and written back when the game saves (see WebMain.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("storage");
  FS.syncfs(true, function (err) {
    if (err) console.error("Storage: cannot read the browser's storage, starting afresh: " + err);
    removeRunDependency("storage");
  });
});

// Browsers keep audio silent until the player touches the page; the page resumes every context
// the program made on its first tap (Module.resumeAudio).
(function () {
  const Base = self.AudioContext || self.webkitAudioContext;
  if (!Base) return;
  const made = [];
  class TrackedAudioContext extends Base {
    constructor(options) {
      super(options);
      made.push(this);
    }
  }
  self.AudioContext = TrackedAudioContext;
  self.webkitAudioContext = TrackedAudioContext;
  Module.resumeAudio = function () {
    for (const ctx of made) if (ctx.state === "suspended") ctx.resume();
  };
})();
