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

// Keeps the screen on while the game asks for it (Module.setScreenSleep(false)), where the
// browser has a wake lock. Without one, or when the browser refuses, the screen sleeps as set.
(function () {
  // Worker threads run this script too; they have no page.
  if (typeof document === "undefined") return;
  let keepOn = false;
  let lock = null;
  function request() {
    if (!keepOn || lock || !navigator.wakeLock || document.visibilityState !== "visible") return;
    navigator.wakeLock.request("screen").then(function (l) {
      lock = l;
      l.addEventListener("release", function () { lock = null; });
      if (!keepOn) l.release();
    }, function (err) {
      console.log("Screen: the browser keeps its own sleep setting (" + err.message + ")");
    });
  }
  document.addEventListener("visibilitychange", request);
  Module.setScreenSleep = function (allowed) {
    keepOn = !allowed;
    if (keepOn) request();
    else if (lock) lock.release();
  };
})();
