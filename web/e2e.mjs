// The browser build's end-to-end test: Debian's Chromium, driven through playwright-core, plays
// build-web/ in a landscape phone profile with touch.
//
//   1. a fresh page (cross-origin isolated, so the threaded program runs) shows its first frame;
//      a tap clears the cover, a tap on Accept the consent panel, and after the splash a tap on
//      the title's Play makes a new world;
//   2. the left thumb moves with the stick while the right thumb turns the view, both at once;
//   3. the player looks down and the Break button breaks a block (see BREAK_STEP);
//   4. the page is hidden, which saves to the browser's storage; after a reload and the taps
//      through the title the world comes from the save file with the edit in it;
//   5. a page without isolation runs the one-thread program and makes the same world, and its
//      player walks on the W key;
//   6. where the desktop build is there too (build/app/blockvale), its save file for the same
//      seed is the one-thread page's, byte for byte;
//   7. the median frame interval in Fast is measured;
//   8. a scripted pad (the Gamepad API) walks, opens the pause menu and works its buttons;
//   9. in a profile of its own, Chromium's installability check of the manifest and the service
//      worker is printed and must find nothing missing; then, with the server gone and the
//      browser offline, the page reloads from the service worker's cache and plays the saved
//      world.
//
// The budgets and measurements go to build-web/e2e-report.json, screenshots of the phone profile
// to build-web/: e2e-consent.png, e2e-title.png and e2e-phone.png (the game). Exit code 0 when every check passed. The download size is
// a check; the times depend on the machine (the budgets hold on a many-core desktop, a 2-core CI
// machine comes close), so they are reported against their budgets and never fail the run.
import { execFileSync, spawn, spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const buildDir = path.join(root, "build-web");
const SEED = 4242;
const QUERY = `?seed=${SEED}&graphics=Fast`;
// Off, the block step is reported as skipped and the reload looks for the untouched world.
const BREAK_STEP = true;

// The world's time runs from the tap on Play, since the splash alone takes five seconds.
const BUDGET = { downloadBytes: 8 * 1024 * 1024, firstFrameSeconds: 3, worldReadySeconds: 10 };
// A landscape phone: 844 x 390 CSS pixels at 3 device pixels each.
const PHONE = {
  viewport: { width: 844, height: 390 },
  screen: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/120.0 Mobile Safari/537.36",
};

const report = { budgets: {}, checks: [], measured: {} };
let failed = 0;
function check(name, ok, detail = "") {
  report.checks.push({ name, ok, detail });
  if (!ok) failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? `: ${detail}` : ""}`);
}

function skip(name, why) {
  report.checks.push({ name, ok: true, detail: `skipped: ${why}` });
  console.log(`skip ${name}: ${why}`);
}

function budget(name, measured, limit, unit) {
  const met = measured < limit;
  report.budgets[name] = { measured, limit, met };
  console.log(`${met ? "met " : "MISS"} budget ${name}: ${measured.toFixed(2)} ${unit} ` +
    `(under ${limit} ${unit})`);
}

function startServer(extraArgs) {
  return new Promise((resolve, reject) => {
    const server = spawn(
      "python3",
      [path.join(root, "web/serve.py"), "--dir", buildDir, "--port", "0", "--quiet", ...extraArgs],
      { stdio: ["ignore", "pipe", "inherit"] },
    );
    server.on("error", reject);
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/[\d.]+:(\d+)\//.exec(chunk.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on("exit", (code) => reject(new Error(`the server ended (${code})`)));
  });
}

async function status(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("blockvale_status", "string", [], [])));
}

async function gridHash(page) {
  return page.evaluate(() => Module.ccall("blockvale_grid_hash", "string", [], []));
}

// Polls the game until `done(status)` holds; throws after `seconds`.
async function waitFor(page, what, seconds, done) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const ready = await page.evaluate(
      () => typeof Module !== "undefined" && Module.calledRun === true,
    );
    if (ready) {
      const s = await status(page);
      if (done(s)) return s;
    }
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}

async function openGame(context, url, log, extraQuery = "") {
  const page = await context.newPage();
  page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => log.push(`pageerror: ${e.message}`));
  await page.goto(url + QUERY + extraQuery);
  return page;
}

function horizontalDistance(a, b) {
  return Math.hypot(a[0] - b[0], a[2] - b[2]);
}

function angleBetween(a, b) {
  const dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return (Math.acos(Math.max(-1, Math.min(1, dot))) * 180) / Math.PI;
}

// Any number of fingers through the DevTools protocol (Playwright's own touch screen only taps).
// Each event lists every finger that is down; the browser works out which of them changed.
async function touchScreen(page) {
  const cdp = await page.context().newCDPSession(page);
  return {
    send: (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points }),
    close: () => cdp.detach(),
  };
}

// The simulated ad network answers in the browser as on a desktop: an interstitial comes two
// minutes in and every 90 s. A player waits out its overlay and closes it; so does the test.
async function dismissAds(page) {
  for (let i = 0; i < 120; i++) {
    const overlay = await uiElement(page, "AdsLoadCanvas");
    const ad = await uiElement(page, "CloseButton");
    if (!(overlay && overlay.shown) && !(ad && ad.shown)) return;
    if (ad && ad.shown) await rawTap(page, ad.x, ad.y);
    await page.waitForTimeout(250);
  }
}

async function tap(page, x, y) {
  await dismissAds(page);
  await rawTap(page, x, y);
}

// One finger down and up again a few frames later, as a thumb taps: a press and a release in the
// same frame would not reach a button.
async function rawTap(page, x, y) {
  const { send, close } = await touchScreen(page);
  await send("touchStart", [{ x, y, id: 0 }]);
  await page.waitForTimeout(120);
  await send("touchEnd", []);
  await close();
}

// The interface element of that name as the game lays it out, in the page's CSS pixels from
// the top-left corner: { shown, x, y } with x, y its middle, or null when there is none.
async function uiElement(page, name) {
  return page.evaluate((n) => {
    const e = JSON.parse(Module.ccall("blockvale_ui_rect", "string", ["string"], [n]));
    if (!e.found) return null;
    const c = Module.canvas;
    const box = c.getBoundingClientRect();
    const [x, y, w, h] = e.rect;
    return {
      shown: e.shown,
      x: box.left + ((x + w / 2) * box.width) / c.width,
      y: box.top + ((c.height - (y + h / 2)) * box.height) / c.height,
    };
  }, name);
}

// Waits for the element to show, then taps its middle.
async function tapElement(page, name, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const e = await uiElement(page, name);
    if (e && e.shown) {
      await tap(page, e.x, e.y);
      return e;
    }
    if (Date.now() > until) throw new Error(`timed out waiting for the ${name} to show`);
    await page.waitForTimeout(100);
  }
}

async function waitForHidden(page, name, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const e = await uiElement(page, name);
    if (!e || !e.shown) return;
    if (Date.now() > until) throw new Error(`timed out waiting for the ${name} to go`);
    await page.waitForTimeout(100);
  }
}

// The splash, then the title: a tap on Play starts the game. Returns the page's clock at the tap.
async function playFromTitle(page) {
  await waitFor(page, "the title", 30, (x) => x.scene === "title");
  const tappedAt = await page.evaluate(() => performance.now() / 1000);
  await tapElement(page, "PlayButton", 10);
  return tappedAt;
}

// Two thumbs at once.
async function moveAndLook(page) {
  await dismissAds(page);
  const { send, close } = await touchScreen(page);
  const { width, height } = PHONE.viewport;
  const stick = { x: width * 0.15, y: height * 0.6, id: 0 };
  const look = { x: width * 0.52, y: height * 0.3, id: 1 };
  await send("touchStart", [stick]);
  await page.waitForTimeout(50);
  // Thumb pushed forward past full deflection, held there while the other thumb drags.
  const pushed = { ...stick, y: stick.y - height * 0.2 };
  await send("touchMove", [pushed]);
  await send("touchStart", [pushed, look]);
  const steps = 30;
  for (let i = 1; i <= steps; i++) {
    const dragged = { ...look, x: look.x + (width * 0.12 * i) / steps };
    await send("touchMove", [pushed, dragged]);
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(500);
  await send("touchEnd", []);
  await close();
}

// Short drags on the right half until the view points about 45 degrees down, at the ground a
// step ahead of the feet. Returns the camera's direction then.
async function lookDown(page) {
  const { width, height } = PHONE.viewport;
  let now = await status(page);
  // A drag down the screen should tilt the view down; the sign is read from the first drag.
  let sign = 1;
  // At least 37 degrees down, and further while nothing is within reach: on ground that falls
  // away about as steeply as the view, the ray passes over it.
  const done = (s) => s.cameraForward[1] < -0.6 && (s.aim !== null || s.cameraForward[1] < -0.97);
  for (let tries = 0; tries < 16 && !done(now); tries++) {
    await dismissAds(page);
    const { send, close } = await touchScreen(page);
    const start = { x: width * 0.6, y: height * 0.4, id: 0 };
    const dy = sign * height * 0.08;
    await send("touchStart", [start]);
    for (let i = 1; i <= 4; i++) {
      await send("touchMove", [{ ...start, y: start.y + (dy * i) / 4 }]);
      await page.waitForTimeout(30);
    }
    await send("touchEnd", []);
    await close();
    await page.waitForTimeout(100);
    const before = now.cameraForward[1];
    now = await status(page);
    if (tries === 0 && now.cameraForward[1] > before) sign = -sign;
  }
  return now.cameraForward;
}

// The game's own layout in CSS pixels from the top-left corner: every target a finger can
// press ({ name, x, y, w, h }) and every text ({ name, px, x, y, w, h }).
async function layout(page) {
  return page.evaluate(() => {
    const l = JSON.parse(Module.ccall("blockvale_ui_layout", "string", [], []));
    const c = Module.canvas;
    const box = c.getBoundingClientRect();
    const sx = box.width / c.width, sy = box.height / c.height;
    const css = ([x, y, w, h]) => ({
      x: box.left + x * sx, y: box.top + (c.height - y - h) * sy, w: w * sx, h: h * sy,
    });
    return {
      targets: l.targets.map((t) => ({ name: t.name, ...css(t.rect) })),
      texts: l.texts.map((t) => ({ name: t.name, px: t.px * sy, ...css(t.rect) })),
    };
  });
}

// The middle of the touch screen's button of that name (CSS pixels), or null while it is not up.
async function touchButton(page, name) {
  const t = (await layout(page)).targets.find((b) => b.name === `touch:${name}`);
  return t ? { x: t.x + t.w / 2, y: t.y + t.h / 2 } : null;
}

// Turns a little until the middle of the screen is on a block within reach, as a player
// would; the status names what the middle ray meets.
async function aimAtABlock(page) {
  const { width, height } = PHONE.viewport;
  for (let i = 0; i < 8; i++) {
    const s = await status(page);
    if (s.aim && s.aim.object) return s.aim;
    await dismissAds(page);
    const { send, close } = await touchScreen(page);
    const start = { x: width * 0.6, y: height * 0.4, id: 0 };
    await send("touchStart", [start]);
    for (let k = 1; k <= 3; k++) {
      await send("touchMove", [{ ...start, x: start.x + (width * 0.03 * k) / 3 }]);
      await page.waitForTimeout(30);
    }
    await send("touchEnd", []);
    await close();
    await page.waitForTimeout(150);
  }
  return (await status(page)).aim;
}

async function pressBreak(page) {
  await aimAtABlock(page);
  const b = await touchButton(page, "Break");
  if (!b) throw new Error("the Break button is not up");
  await tap(page, b.x, b.y);
  await page.waitForTimeout(300);
}

// Hiding the page is what saves on a phone (the player switches apps); headless Chromium never
// hides its pages, so the page is told it is hidden.
async function hidePage(page, log) {
  const before = log.length;
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const until = Date.now() + 10000;
  while (Date.now() < until) {
    const saved = log.slice(before).find((l) => l.includes("Storage: saved"));
    if (saved) return saved;
    await page.waitForTimeout(100);
  }
  return null;
}

async function frameIntervals(page, seconds) {
  return page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const times = [];
        const end = performance.now() + ms;
        function tick(t) {
          times.push(t);
          if (t < end) requestAnimationFrame(tick);
          else {
            const d = times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b);
            resolve({ median: d[Math.floor(d.length / 2)], frames: d.length });
          }
        }
        requestAnimationFrame(tick);
      }),
    seconds * 1000,
  );
}

// Hashed in the page: the file is megabytes, too much to carry over the driver's connection.
async function saveFileDigest(page) {
  return page.evaluate(async () => {
    const digest = await crypto.subtle.digest("SHA-256", Module.FS.readFile("/data/general.data"));
    return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
  });
}

// The desktop game's save file for the same seed and mode, made headless; null without a build.
function desktopSaveDigest() {
  const game = path.join(root, "build/app/blockvale");
  if (!fs.existsSync(game)) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "blockvale-e2e-"));
  try {
    const args = ["--headless", "--scene", "main", "--seed", String(SEED), "--graphics", "Fast",
      "--seconds", "8", "--data-dir", dir];
    const run = spawnSync(game, args, { stdio: "ignore", timeout: 120000 });
    const file = path.join(dir, "general.data");
    if (run.status !== 0 || !fs.existsSync(file)) return "the desktop run failed";
    return crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function fileSize(name) {
  const p = path.join(buildDir, name);
  return fs.existsSync(p) ? fs.statSync(p).size : 0;
}

// --- The installable, offline app and the controller -------------------------------------

// Resolves once the service worker controls the page and has the programs in its cache.
async function waitForOfflineReady(page, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const ready = await page.evaluate(async () => {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
      for (const name of await caches.keys()) {
        if (!name.startsWith("blockvale-")) continue;
        const cache = await caches.open(name);
        if ((await cache.match("blockvale.wasm")) && (await cache.match("index.html"))) return true;
      }
      return false;
    });
    if (ready) return true;
    if (Date.now() > until) return false;
    await page.waitForTimeout(200);
  }
}

// In a profile of its own (an incognito one is never installable): Chromium's own verdict on the
// manifest and the service worker, then the page reloaded with the server gone and the browser
// offline, played from the title to the saved world.
async function offlineAppStep(executablePath, args, log) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "blockvale-e2e-profile-"));
  const served = await startServer([]);
  const context = await chromium.launchPersistentContext(profile,
    { executablePath, headless: true, args, ...PHONE });
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => log.push(`pageerror: ${e.message}`));
    await page.goto(served.url + QUERY + "&scene=main");
    await waitFor(page, "the world for the offline step", 60, (x) => x.worldReadySeconds >= 0);
    const kept = await waitForOfflineReady(page, 30);
    check("the service worker keeps the page and its programs", kept);

    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    await cdp.detach();
    const errors = installabilityErrors.map((e) => e.errorId +
      (e.errorArguments && e.errorArguments.length
        ? `(${e.errorArguments.map((a) => `${a.name}=${a.value}`).join(", ")})` : ""));
    report.measured.installability = { manifestUrl: manifest.url, errors };
    console.log(`installability: manifest ${manifest.url}, ` +
      `${errors.length ? `errors: ${errors.join("; ")}` : "no errors: Chromium offers Install"}`);
    check("Chromium finds the app installable", kept && errors.length === 0,
      errors.join("; ") || "no installability errors");

    const saved = await hidePage(page, log);
    check("the offline step's world is saved", saved !== null);
    served.server.kill();
    await context.setOffline(true);
    await page.reload();
    await waitFor(page, "the offline page", 30, (x) => x.firstFrameSeconds >= 0);
    const s = await waitFor(page, "the saved world offline", 60, (x) => x.worldReadySeconds >= 0);
    check("offline, the reloaded page plays the saved world",
      s.scene === "main" && s.world && s.world.fromSaveFile === true);
  } finally {
    await context.close();
    served.server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A pad laid out in the standard mapping, held in the page as window.testPad: its buttons and
// axes are what the test pushes, and the page's navigator hands it out as a real one.
function fakeGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "Scripted pad (STANDARD GAMEPAD)", index: 0, connected: true,
    mapping: "standard", axes: [0, 0, 0, 0], buttons, timestamp: 0, vibrationActuator: null };
  window.testPad = {
    press(i, on) { buttons[i].pressed = on; buttons[i].value = on ? 1 : 0; pad.timestamp++; },
    axis(i, v) { pad.axes[i] = v; pad.timestamp++; },
  };
  navigator.getGamepads = () => [pad, null, null, null];
}

async function padPress(page, button) {
  await page.evaluate((b) => window.testPad.press(b, true), button);
  await page.waitForTimeout(150);
  await page.evaluate((b) => window.testPad.press(b, false), button);
  await page.waitForTimeout(150);
}

// The Gamepad API: the stick walks, Start opens the pause menu, the D-pad moves the focus and A
// presses the focused button.
async function gamepadStep(browser, url, log) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(fakeGamepad);
  try {
    const page = await openGame(context, url, log, "&scene=main");
    await waitFor(page, "the world for the pad", 60, (x) => x.worldReadySeconds >= 0);
    const before = await waitFor(page, "the player on the ground", 10,
      (x) => x.player && x.player.grounded);
    await waitForHidden(page, "LoadingScreen", 20);
    check("the page sees the scripted pad", before.gamepad && before.gamepad.connected === true,
      before.gamepad ? before.gamepad.name : "");
    await page.evaluate(() => window.testPad.axis(1, -1)); // forward
    await page.waitForTimeout(1000);
    await page.evaluate(() => window.testPad.axis(1, 0));
    let s = await status(page);
    const walked = horizontalDistance(before.player.position, s.player.position);
    check("the pad's stick walks", walked > 0.5, `${walked.toFixed(2)} m`);
    await padPress(page, 9); // Start
    await padPress(page, 13); // D-pad down: Options
    s = await status(page);
    check("Start opens the pause menu and the D-pad moves the focus",
      s.pauseMenu.paused === true && s.uiFocus.focused === "OptionsButton",
      `focus on ${s.uiFocus.focused}`);
    await padPress(page, 0); // A
    s = await status(page);
    check("A presses the focused button", s.pauseMenu.options === true);
  } finally {
    await context.close();
  }
}

// --- What a thumb needs: sizes, places, taps that strike only the open world, saves that last.

const countLines = (log, text) => log.filter((l) => l.includes(text)).length;

// Every target at least 44 x 44 CSS pixels, 8 from any other and on the screen, every text at
// least 12 pixels tall; with `sizes` false only the places count (a tablet, where nothing may
// overlap).
async function layoutProblems(page, sizes = true) {
  const l = await layout(page);
  const { width, height } = page.viewportSize();
  const problems = [];
  for (const t of l.targets) {
    if (sizes && (t.w < 43.5 || t.h < 43.5))
      problems.push(`${t.name} ${t.w.toFixed(0)} x ${t.h.toFixed(0)}`);
    if (t.x < -0.5 || t.y < -0.5 || t.x + t.w > width + 0.5 || t.y + t.h > height + 0.5)
      problems.push(`${t.name} off the screen`);
  }
  for (let i = 0; i < l.targets.length; i++)
    for (let j = i + 1; j < l.targets.length; j++) {
      const a = l.targets[i], b = l.targets[j];
      const gap = Math.max(b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h),
        a.y - (b.y + b.h));
      if (gap < (sizes ? 7.5 : 0)) problems.push(`${a.name} and ${b.name} ${gap.toFixed(1)} apart`);
    }
  if (sizes)
    for (const t of l.texts)
      if (t.px < 11.95) problems.push(`text ${t.name} ${t.px.toFixed(1)} px`);
  return { problems, targets: l.targets.length };
}

async function checkLayout(page, what, sizes = true) {
  const { problems, targets } = await layoutProblems(page, sizes);
  check(`${what}: ${sizes ? "thumb-sized and apart" : "nothing overlaps"}`,
    problems.length === 0 && targets > 0,
    problems.length ? problems.slice(0, 4).join("; ") : `${targets} targets`);
}

async function resize(page, width, height) {
  await page.setViewportSize({ width, height });
  // The game lays itself out again on its next frames.
  await page.waitForTimeout(500);
}

// The screens of a game at each phone size: the world with the touch controls, the pause menu,
// its options and the block inventory; then a tablet, where nothing may overlap.
async function checkEveryScreen(page) {
  const sizes = [[667, 375], [844, 390]];
  for (const [w, h] of sizes) {
    await resize(page, w, h);
    await checkLayout(page, `the world at ${w} x ${h}`);
    await tapTouchButton(page, "Pause");
    await waitForShown(page, "ResumeButton", 5);
    await checkLayout(page, `the pause menu at ${w} x ${h}`);
    await tapElement(page, "OptionsButton", 5);
    await waitForShown(page, "BackButton", 5);
    await checkLayout(page, `the options at ${w} x ${h}`);
    await tapElement(page, "BackButton", 5);
    await tapElement(page, "ResumeButton", 5);
    await waitForHidden(page, "ResumeButton", 5);
    await tapTouchButton(page, "Inventory");
    await waitForShown(page, "Block21", 5);
    await checkLayout(page, `the block inventory at ${w} x ${h}`);
    await tapTouchButton(page, "Inventory");
    await waitForHidden(page, "Block21", 5);
  }
  await resize(page, 1180, 820);
  await checkLayout(page, "the world on a 1180 x 820 tablet", false);
  await tapTouchButton(page, "Inventory");
  await waitForShown(page, "Block21", 5);
  await checkLayout(page, "the block inventory on a tablet", false);
  await page.screenshot({ path: path.join(buildDir, "e2e-tablet.png"), scale: "css" });
  await tapTouchButton(page, "Inventory");
  await waitForHidden(page, "Block21", 5);
  // Held upright, a card covers the game until the phone is turned.
  await resize(page, 390, 844);
  const card = await page.evaluate(() => {
    const e = document.getElementById("turn");
    const r = e.getBoundingClientRect();
    return { shown: getComputedStyle(e).display !== "none", w: r.width, h: r.height,
      text: e.textContent.trim() };
  });
  check("held upright, a card covers the whole game", card.shown && card.w >= 389 && card.h >= 843,
    `${card.text} (${card.w} x ${card.h})`);
  await page.screenshot({ path: path.join(buildDir, "e2e-portrait.png"), scale: "css" });
  await resize(page, PHONE.viewport.width, PHONE.viewport.height);
  check("turned back, the card goes",
    await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display === "none"));
}

async function waitForShown(page, name, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const e = await uiElement(page, name);
    if (e && e.shown) return e;
    if (Date.now() > until) throw new Error(`timed out waiting for the ${name} to show`);
    await page.waitForTimeout(100);
  }
}

async function tapTouchButton(page, name) {
  const b = await touchButton(page, name);
  if (!b) throw new Error(`the touch screen's ${name} button is not up`);
  await tap(page, b.x, b.y);
  await page.waitForTimeout(200);
}

// The stick, the look drag and the buttons steer; only a tap on the open world strikes.
async function checkStrikes(page, steer) {
  const before = (await status(page)).strikes;
  await steer();
  await page.waitForTimeout(300);
  const steered = (await status(page)).strikes - before;
  check("the stick, the look drag and the buttons strike nothing", steered === 0,
    `${steered} strikes`);
  const { width, height } = page.viewportSize();
  await tap(page, width * 0.6, height * 0.35);
  await page.waitForTimeout(300);
  const tapped = (await status(page)).strikes - before - steered;
  check("a tap on the open world strikes once", tapped === 1, `${tapped} strikes`);
}

// Drags the view down until it looks at the feet.
async function lookAtTheFeet(page) {
  const { width, height } = PHONE.viewport;
  let sign = 1;
  for (let tries = 0; tries < 10; tries++) {
    const before = (await status(page)).cameraForward;
    if (before[1] < -0.95) return;
    await dismissAds(page);
    const { send, close } = await touchScreen(page);
    const start = { x: width * 0.6, y: height * 0.3, id: 0 };
    await send("touchStart", [start]);
    for (let k = 1; k <= 4; k++) {
      await send("touchMove", [{ ...start, y: start.y + (sign * height * 0.15 * k) / 4 }]);
      await page.waitForTimeout(30);
    }
    await send("touchEnd", []);
    await close();
    await page.waitForTimeout(150);
    if ((await status(page)).cameraForward[1] > before[1]) sign = -sign;
  }
}

// Break held down, looking at the feet: a block, then the next one down after the repeat delay.
// Where the stick left the player decides what lies below: a hole that opens onto a cave drops
// the player out of reach of the next block, so a hold that took only one is tried again from
// where the player landed.
async function holdOnce(page) {
  await waitFor(page, "the player on the ground", 10, (x) => x.player && x.player.grounded);
  await lookAtTheFeet(page);
  const b = await touchButton(page, "Break");
  if (!b) throw new Error("the Break button is not up");
  await dismissAds(page);
  const vibrations = (await status(page)).vibrations;
  const { send, close } = await touchScreen(page);
  const hashes = new Set([await gridHash(page)]);
  await send("touchStart", [{ x: b.x, y: b.y, id: 0 }]);
  const until = Date.now() + 1600;
  while (Date.now() < until) {
    hashes.add(await gridHash(page));
    await page.waitForTimeout(80);
  }
  await send("touchEnd", []);
  await close();
  await page.waitForTimeout(200);
  hashes.add(await gridHash(page));
  return { blocks: hashes.size - 1, felt: (await status(page)).vibrations - vibrations };
}

async function holdBreak(page) {
  let held = await holdOnce(page);
  for (let tries = 1; tries < 3 && held.blocks < 2; tries++) held = await holdOnce(page);
  check("holding Break breaks more than one block", held.blocks >= 2, `${held.blocks} blocks`);
  check("each break asks for a vibration", held.felt >= held.blocks, `${held.felt} pulses`);
}

// The median frame interval in each graphics mode, switched from the options page.
async function frameIntervalsPerMode(page) {
  const intervals = {};
  for (const mode of ["Fast", "Fancy", "Insane"]) {
    const s = await status(page);
    if (s.graphicsMode !== mode) {
      await tapTouchButton(page, "Pause");
      await tapElement(page, "OptionsButton", 5);
      for (let i = 0; i < 3 && (await status(page)).graphicsMode !== mode; i++) {
        await tapElement(page, "GraphicsButton", 5);
        await page.waitForTimeout(400);
      }
      await tapElement(page, "BackButton", 5);
      await tapElement(page, "ResumeButton", 5);
      await page.waitForTimeout(1500);
    }
    const f = await frameIntervals(page, 3);
    intervals[mode] = f.median;
    console.log(`median frame interval in ${mode}: ${f.median.toFixed(1)} ms (${f.frames} frames)`);
  }
  return intervals;
}

// An option changed on the options page (Look Speed), to find again after the reload.
async function changeAnOption(page) {
  await tapTouchButton(page, "Pause");
  await tapElement(page, "OptionsButton", 5);
  await tapElement(page, "LookSpeedButton", 5);
  await page.waitForTimeout(200);
  await tapElement(page, "BackButton", 5);
  await tapElement(page, "ResumeButton", 5);
  await waitForHidden(page, "ResumeButton", 5);
}

// The page's preferences as the game keeps them.
async function preferences(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile("/data/preferences.json")));
    } catch (e) {
      return {};
    }
  });
}

// A tab killed in the middle of a save: the database's transaction is cut off, then the renderer
// crashes, with no chance to save again. The next page finds the last whole save.
async function cutOffSaveThenCrash(page, log) {
  const before = log.length;
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...a) {
      const r = put.apply(this, a);
      this.transaction.abort();
      IDBObjectStore.prototype.put = put;
      return r;
    };
    Module.ccall("blockvale_save", null, ["string"], ["cut off"]);
  });
  const until = Date.now() + 10000;
  let failed = null;
  while (Date.now() < until && !failed) {
    failed = log.slice(before).find((l) => l.includes("cannot write to the browser's storage"));
    await page.waitForTimeout(100);
  }
  check("a save cut off halfway is reported", failed !== null, failed || "");
  const cdp = await page.context().newCDPSession(page);
  // The renderer dies at once; the call itself never answers.
  await Promise.race([cdp.send("Page.crash").catch(() => {}), new Promise((r) => setTimeout(r, 2000))]);
  await page.close().catch(() => {});
}

async function main() {
  for (const f of ["index.html", "blockvale.js", "blockvale.wasm"])
    if (!fs.existsSync(path.join(buildDir, f))) throw new Error(`build-web/${f} is missing`);
  const single = ["index.html", "blockvale.js", "blockvale.wasm"].map(fileSize);
  const threaded = ["index.html", "blockvale-mt.js", "blockvale-mt.wasm", "blockvale-mt.worker.js"]
    .map(fileSize);
  const sum = (a) => a.reduce((x, y) => x + y, 0);
  report.measured.downloadBytes = { single: sum(single), threaded: sum(threaded) };
  report.budgets.downloadBytes = { measured: Math.max(...[sum(single), sum(threaded)]),
    limit: BUDGET.downloadBytes, met: Math.max(sum(single), sum(threaded)) < BUDGET.downloadBytes };
  check("one-thread page download under 8 MB", sum(single) < BUDGET.downloadBytes,
    `${(sum(single) / 1048576).toFixed(2)} MB`);
  if (threaded[1])
    check("threaded page download under 8 MB", sum(threaded) < BUDGET.downloadBytes,
      `${(sum(threaded) / 1048576).toFixed(2)} MB`);

  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  // Debian's Chromium, as found on PATH.
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  const browser = await chromium.launch({ executablePath, headless: true, args });
  const isolated = await startServer([]);
  const plain = await startServer(["--no-isolation"]);
  const log = [];
  try {
    // 1. A fresh page: the cover, the consent panel, the splash and the title.
    const context = await browser.newContext(PHONE);
    let page = await openGame(context, isolated.url, log);
    let s = await waitFor(page, "the first frame", 30, (x) => x.firstFrameSeconds >= 0);
    budget("firstFrameSeconds", s.firstFrameSeconds, BUDGET.firstFrameSeconds, "s");
    await page.waitForTimeout(1500);
    s = await status(page);
    check("the splash waits behind the cover", s.scene === "splash", `${s.scene} at ${s.gameTime.toFixed(1)} s`);
    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
    const tappedCoverAt = Date.now();
    await page.waitForTimeout(200);
    check("a tap clears the cover",
      await page.evaluate(() => document.getElementById("cover").classList.contains("gone")));

    const accept = await uiElement(page, "AcceptButton");
    check("a first start asks for consent", accept !== null && accept.shown);
    await checkLayout(page, "the consent panel");
    await page.screenshot({ path: path.join(buildDir, "e2e-consent.png"), scale: "css" });
    await tapElement(page, "AcceptButton", 10);
    await page.waitForTimeout(200);
    const accepted = await uiElement(page, "AcceptButton");
    check("a tap on Accept clears the consent panel", accepted !== null && !accepted.shown);

    s = await waitFor(page, "the title", 30, (x) => x.scene === "title");
    const splashSeconds = (Date.now() - tappedCoverAt) / 1000;
    check("the splash leads to the title five seconds after the tap", splashSeconds >= 4.8,
      `${splashSeconds.toFixed(1)} s after the tap`);
    await page.waitForTimeout(300);
    await checkLayout(page, "the title");
    await page.screenshot({ path: path.join(buildDir, "e2e-title.png"), scale: "css" });

    // Quit on the title: a page cannot close its tab, so it saves and says so, and plays on.
    const quitLines = countLines(log, "everything is saved; the tab can be closed");
    await tapElement(page, "QuitButton", 5);
    await waitForShown(page, "QuitCardBackButton", 5);
    await page.waitForTimeout(1000);
    const framesAfterQuit = (await status(page)).frames;
    await page.waitForTimeout(300);
    check("Quit on the title saves, says so, and the page goes on",
      countLines(log, "everything is saved; the tab can be closed") > quitLines &&
        (await status(page)).frames > framesAfterQuit);
    await tapElement(page, "QuitCardBackButton", 5);
    await waitForHidden(page, "QuitCardBackButton", 5);

    const playAt = await playFromTitle(page);
    s = await waitFor(page, "the world", 60, (x) => x.worldReadySeconds >= 0);
    report.measured.worldReadySecondsFromLoad = s.worldReadySeconds;
    budget("worldReadySeconds", s.worldReadySeconds - playAt, BUDGET.worldReadySeconds, "s");
    const threads = await page.evaluate(() => self.crossOriginIsolated);
    check("isolated page runs the threaded program", s.workerThreads === threads && threads,
      `crossOriginIsolated ${threads}, workerThreads ${s.workerThreads}`);
    check("Play on the title makes a new world",
      s.scene === "main" && s.world && s.world.fromSaveFile === false && s.world.seed === SEED);
    check("the browser has the ad layer (the device's memory as the browser tells it)",
      s.ads && s.ads.loadRequests > 0, JSON.stringify(s.ads));
    report.measured.renderScaleInUse = s.renderScaleInUse;
    report.measured.drawable = s.drawable;
    s = await waitFor(page, "the player on the ground", 10, (x) => x.player && x.player.grounded);
    const freshHash = await gridHash(page);
    // The loading screen stays a few seconds after the world is ready, and takes every touch.
    await waitForHidden(page, "LoadingScreen", 20);
    // The first touch in the game puts the touch controls up.
    await tap(page, PHONE.viewport.width * 0.3, PHONE.viewport.height * 0.3);
    await page.waitForTimeout(300);

    // 2. Move and look at once, and jump: steering, none of it strikes.
    const before = await status(page);
    let after = before;
    await checkStrikes(page, async () => {
      await moveAndLook(page);
      after = await status(page);
      await tapTouchButton(page, "Jump");
    });
    const moved = horizontalDistance(before.player.position, after.player.position);
    const turned = angleBetween(before.cameraForward, after.cameraForward);
    report.measured.stickMetres = moved;
    report.measured.lookDegrees = turned;
    check("the stick moves the player, running past the rim", moved > 2, `${moved.toFixed(2)} m`);
    check("a drag on the right turns the view", turned > 2, `${turned.toFixed(1)} degrees`);

    // 3. Break a block, then hold Break.
    let expectedHash = freshHash;
    if (BREAK_STEP) {
      await waitFor(page, "the player on the ground", 10, (x) => x.player && x.player.grounded);
      const down = await lookDown(page);
      const beforeBreak = await gridHash(page);
      const strikesBefore = (await status(page)).strikes;
      await pressBreak(page);
      expectedHash = await gridHash(page);
      if (expectedHash === beforeBreak)
        await page.screenshot({ path: path.join(buildDir, "e2e-break-missed.png"), scale: "css" });
      check("the Break button breaks a block", expectedHash !== beforeBreak,
        `looking ${((Math.asin(-down[1]) * 180) / Math.PI).toFixed(0)} degrees down at ` +
        JSON.stringify((await status(page)).aim) + " from " +
        JSON.stringify((await status(page)).player.position) + " along " + JSON.stringify(down));
      check("the Break button strikes nothing", (await status(page)).strikes === strikesBefore);
      await holdBreak(page);
      expectedHash = await gridHash(page);
    } else {
      skip("the Break button breaks a block", "BREAK_STEP is off");
    }

    // The picture of the phone profile: the world with the touch controls up.
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(buildDir, "e2e-phone.png"), scale: "css" });

    // 4. Every screen at every size.
    await checkEveryScreen(page);

    const modes = await frameIntervalsPerMode(page);
    report.measured.medianFrameIntervalMs = modes;
    report.measured.medianFrameIntervalMsFast = modes.Fast;
    report.measured.medianFrameCpuMs = (await status(page)).medianFrameCpuMs;

    // 5. An option, the edits, the consent: the page saves them by itself soon after they
    // change, and a reload while the page shows keeps them all.
    const savesBefore = countLines(log, "(after a change)");
    await changeAnOption(page);
    let autoSaved = 0;
    for (let i = 0; i < 100 && !autoSaved; i++) {
      await page.waitForTimeout(100);
      autoSaved = countLines(log, "(after a change)") - savesBefore;
    }
    check("the page saves by itself soon after a change", autoSaved > 0);
    expectedHash = await gridHash(page);
    await page.reload();
    await waitFor(page, "the reloaded page", 30, (x) => x.firstFrameSeconds >= 0);
    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
    const askedAgain = await uiElement(page, "AcceptButton");
    check("the consent is remembered", askedAgain === null || !askedAgain.shown);
    const lookSpeed = (await preferences(page)).LookSensitivity;
    check("the options are remembered", lookSpeed === 150, `Look Speed ${lookSpeed}`);
    await playFromTitle(page);
    s = await waitFor(page, "the saved world", 60, (x) => x.worldReadySeconds >= 0);
    check("the reloaded world comes from the save file", s.world && s.world.fromSaveFile === true);
    check("the reloaded world has the saved cells" + (BREAK_STEP ? ", the broken blocks too" : ""),
      (await gridHash(page)) === expectedHash);

    // 6. A save cut off halfway, and a tab that dies before it can save again: the next page
    // finds the last whole save.
    await waitFor(page, "the player on the ground", 10, (x) => x.player && x.player.grounded);
    await waitForHidden(page, "LoadingScreen", 20);
    await tap(page, PHONE.viewport.width * 0.3, PHONE.viewport.height * 0.3);
    await page.waitForTimeout(300);
    await lookDown(page);
    await pressBreak(page);
    const lastGood = await gridHash(page);
    const savedNow = log.length;
    await page.evaluate(() => Module.ccall("blockvale_save", null, ["string"], ["before the cut"]));
    for (let i = 0; i < 100 && !log.slice(savedNow).some((l) => l.includes("Storage: saved")); i++)
      await page.waitForTimeout(100);
    await pressBreak(page);
    const lost = await gridHash(page);
    const autoBefore = countLines(log, "(after a change)");
    await cutOffSaveThenCrash(page, log);
    // A save of its own between the break and the cut would have kept the last break too.
    const keptLast = countLines(log, "(after a change)") > autoBefore;
    page = await openGame(context, isolated.url, log);
    await waitFor(page, "the page after the crash", 30, (x) => x.firstFrameSeconds >= 0);
    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
    await playFromTitle(page);
    s = await waitFor(page, "the world after the crash", 60, (x) => x.worldReadySeconds >= 0);
    const afterCrash = await gridHash(page);
    check("after a cut-off save and a crash the last whole save loads",
      s.world && s.world.fromSaveFile === true &&
        (afterCrash === lastGood || (keptLast && afterCrash === lost)),
      lost === lastGood ? "the last break broke nothing" : "");
    await page.close();
    await context.close();

    // 7. No isolation: one thread, the same world, straight into the game.
    const plainContext = await browser.newContext(PHONE);
    page = await openGame(plainContext, plain.url, log, "&scene=main");
    s = await waitFor(page, "the one-thread world", 60, (x) => x.worldReadySeconds >= 0);
    report.measured.worldReadySecondsOneThread = s.worldReadySeconds;
    check("a page without isolation runs the one-thread program", s.workerThreads === false,
      `world ready after ${s.worldReadySeconds.toFixed(2)} s`);
    check("one thread and several make the same world", (await gridHash(page)) === freshHash);
    // A keyboard works as on the desktop.
    await waitFor(page, "the player on the ground", 10, (x) => x.player && x.player.grounded);
    const beforeKeys = await status(page);
    await page.keyboard.down("w");
    await page.waitForTimeout(1000);
    await page.keyboard.up("w");
    const afterKeys = await status(page);
    const walked = horizontalDistance(beforeKeys.player.position, afterKeys.player.position);
    check("the W key walks", walked > 0.5, `${walked.toFixed(2)} m`);
    const plainSaved = await hidePage(page, log);
    const browserSave = plainSaved ? await saveFileDigest(page) : null;
    await plainContext.close();

    // 8. The desktop's world.
    const desktopSave = desktopSaveDigest();
    if (desktopSave === null) skip("the desktop makes the same save file", "no desktop build");
    else check("the desktop makes the same save file", desktopSave === browserSave);

    // 8. A controller through the Gamepad API; 9. the installable app, offline.
    await gamepadStep(browser, plain.url, log);
    await offlineAppStep(executablePath, args, log);

    // Any uncaught error on a page fails the run (the cut-off save's own lines are expected).
    const errors = log.filter((l) => l.startsWith("pageerror") || l.includes("[error]"));
    check("no errors on the page", errors.length === 0, errors.slice(0, 3).join(" | "));
  } catch (e) {
    check("the test ran to the end", false, e.message);
  } finally {
    await browser.close();
    isolated.server.kill();
    plain.server.kill();
  }
  report.ok = failed === 0;
  fs.writeFileSync(path.join(buildDir, "e2e-report.json"), JSON.stringify(report, null, 2) + "\n");
  fs.writeFileSync(path.join(buildDir, "e2e-console.log"), log.join("\n") + "\n");
  console.log(`report: build-web/e2e-report.json (${failed ? `${failed} failed` : "all passed"})`);
  return failed ? 1 : 0;
}

process.exitCode = await main();
