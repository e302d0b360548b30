// The browser build's end-to-end test: Debian's Chromium, driven through playwright-core, plays
// build-web/ in a landscape phone profile with touch.
//
//   1. a fresh page (cross-origin isolated, so the threaded program runs) shows its first frame
//      and its world; a tap clears the cover;
//   2. the left thumb moves with the stick while the right thumb turns the view, both at once;
//   3. a block is broken (once block interaction is in the game: see BREAK_STEP);
//   4. the page is hidden, which saves to the browser's storage; after a reload the world comes
//      from the save file with the same cells;
//   5. a page without isolation runs the one-thread program and makes the same world, and its
//      player walks on the W key;
//   6. where the desktop build is there too (build/app/blockvale), its save file for the same
//      seed is the browser's, byte for byte;
//   7. the median frame interval in Fast is measured.
//
// The budgets and measurements go to build-web/e2e-report.json, a screenshot of the phone
// profile to build-web/e2e-phone.png. Exit code 0 when every check passed. The download size is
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
// Turned on when the player can break blocks (the player's block interaction is not in the game
// yet); until then the step is reported as skipped.
const BREAK_STEP = false;

const BUDGET = { downloadBytes: 8 * 1024 * 1024, firstFrameSeconds: 3, worldReadySeconds: 10 };
// A landscape phone: 915 x 412 CSS pixels at 2.625 device pixels each.
const PHONE = {
  viewport: { width: 915, height: 412 },
  screen: { width: 915, height: 412 },
  deviceScaleFactor: 2.625,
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

async function openGame(context, url, log) {
  const page = await context.newPage();
  page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => log.push(`pageerror: ${e.message}`));
  await page.goto(url + QUERY);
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

// Two thumbs at once.
async function moveAndLook(page) {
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

async function breakBlock(page) {
  // Look down at the ground in front of the feet, then hold the Break button.
  const { send, close } = await touchScreen(page);
  const { width, height } = PHONE.viewport;
  const look = { x: width * 0.55, y: height * 0.2, id: 0 };
  await send("touchStart", [look]);
  for (let i = 1; i <= 10; i++) {
    await send("touchMove", [{ ...look, y: look.y + height * 0.06 * i }]);
  }
  await send("touchEnd", []);
  const button = { x: width * 0.925, y: height * 0.475, id: 1 };
  await send("touchStart", [button]);
  await page.waitForTimeout(400);
  await send("touchEnd", []);
  await close();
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
    // 1. A fresh page.
    const context = await browser.newContext(PHONE);
    let page = await openGame(context, isolated.url, log);
    let s = await waitFor(page, "the first frame", 30, (x) => x.firstFrameSeconds >= 0);
    budget("firstFrameSeconds", s.firstFrameSeconds, BUDGET.firstFrameSeconds, "s");
    s = await waitFor(page, "the world", 60, (x) => x.worldReadySeconds >= 0);
    budget("worldReadySeconds", s.worldReadySeconds, BUDGET.worldReadySeconds, "s");
    const threads = await page.evaluate(() => self.crossOriginIsolated);
    check("isolated page runs the threaded program", s.workerThreads === threads && threads,
      `crossOriginIsolated ${threads}, workerThreads ${s.workerThreads}`);
    check("a new world", s.world && s.world.fromSaveFile === false && s.world.seed === SEED);
    s = await waitFor(page, "the player on the ground", 10, (x) => x.player && x.player.grounded);
    const freshHash = await gridHash(page);

    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
    await page.waitForTimeout(200);
    check("a tap clears the cover",
      await page.evaluate(() => document.getElementById("cover").classList.contains("gone")));

    // The picture of the phone profile: the world as it first shows.
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(buildDir, "e2e-phone.png"), scale: "css" });

    // 2. Move and look at once.
    const before = await status(page);
    await moveAndLook(page);
    const after = await status(page);
    const moved = horizontalDistance(before.player.position, after.player.position);
    const turned = angleBetween(before.cameraForward, after.cameraForward);
    report.measured.stickMetres = moved;
    report.measured.lookDegrees = turned;
    check("the stick moves the player", moved > 0.5, `${moved.toFixed(2)} m`);
    check("a drag on the right turns the view", turned > 2, `${turned.toFixed(1)} degrees`);

    // 3. Break a block.
    let expectedHash = freshHash;
    if (BREAK_STEP) {
      await breakBlock(page);
      expectedHash = await gridHash(page);
      check("a block is broken", expectedHash !== freshHash);
    } else {
      skip("a block is broken", "the player cannot break blocks in this build");
    }

    const fast = await frameIntervals(page, 3);
    report.measured.medianFrameIntervalMsFast = fast.median;
    report.measured.medianFrameCpuMs = (await status(page)).medianFrameCpuMs;
    console.log(`median frame interval in Fast: ${fast.median.toFixed(1)} ms ` +
      `(${fast.frames} frames)`);

    // 4. Hidden, saved, reloaded.
    const saved = await hidePage(page, log);
    check("hiding the page saves to the browser's storage", saved !== null, saved || "");
    const browserSave = await saveFileDigest(page);
    await page.reload();
    s = await waitFor(page, "the saved world", 60, (x) => x.worldReadySeconds >= 0);
    check("the reloaded world comes from the save file", s.world && s.world.fromSaveFile === true);
    check("the reloaded world has the saved cells", (await gridHash(page)) === expectedHash);
    await page.close();
    await context.close();

    // 5. No isolation: one thread, the same world.
    const plainContext = await browser.newContext(PHONE);
    page = await openGame(plainContext, plain.url, log);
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
    await plainContext.close();

    // 6. The desktop's world.
    const desktopSave = desktopSaveDigest();
    if (desktopSave === null) skip("the desktop makes the same save file", "no desktop build");
    else if (BREAK_STEP) skip("the desktop makes the same save file", "the world was edited");
    else check("the desktop makes the same save file", desktopSave === browserSave);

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
