// The browser's frame interval in Fast with the render scale the game picks against the page
// drawn at every pixel it would draw at most (two per CSS pixel, ?render-scale=1): the phone
// profile (844 x 390 at 3 device pixels each), walking forward with the stick, interleaved runs.
// Pin it to two cores for a phone's figure:
//   taskset -c 2,3 node bench/web/render_scale.mjs [runs]
import { execFileSync, spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "../../web/node_modules/playwright-core/index.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const runs = Number(process.argv[2] || 3);
const variants = { auto: "", full: "&render-scale=1" };
const PHONE = { viewport: { width: 844, height: 390 }, screen: { width: 844, height: 390 },
  deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const server = spawn("python3", [path.join(root, "web/serve.py"), "--dir",
  path.join(root, "build-web"), "--port", "0", "--quiet"], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => server.stdout.on("data", (c) => {
  const m = /http:\/\/[\d.]+:\d+\//.exec(c.toString());
  if (m) resolve(m[0]);
}));
const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const args = ["--headless", "--enable-unsafe-swiftshader", "--disable-gpu"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath, headless: true, args });

async function measure(query) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(`${url}?scene=main&seed=4242&graphics=Fast${query}`);
  const status = () => page.evaluate(() => JSON.parse(Module.ccall("blockvale_status", "string", [], [])));
  for (;;) {
    await page.waitForTimeout(200);
    const ready = await page.evaluate(() => typeof Module !== "undefined" && Module.calledRun === true);
    if (ready && (await status()).worldInitialized) break;
  }
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await page.touchscreen.tap(422, 195); // the cover
  await page.waitForTimeout(6000); // the loading screen goes
  const stick = { x: 120, y: 250, id: 0 };
  await touch("touchStart", [stick]);
  await touch("touchMove", [{ ...stick, y: 200 }]);
  const result = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + 6000;
    function tick(t) {
      times.push(t);
      if (t < end) requestAnimationFrame(tick);
      else {
        const d = times.slice(1).map((v, i) => v - times[i]).sort((a, b) => a - b);
        resolve({ median: d[Math.floor(d.length / 2)], frames: d.length });
      }
    }
    requestAnimationFrame(tick);
  }));
  await touch("touchEnd", []);
  const s = await status();
  await context.close();
  return { ...result, drawable: s.drawable, share: s.renderScaleInUse };
}

const results = { auto: [], full: [] };
for (let i = 0; i < runs; i++)
  for (const [name, query] of Object.entries(variants)) {
    const r = await measure(query);
    results[name].push(r);
    console.log(`${name}: ${r.median.toFixed(1)} ms median (${r.frames} frames), ` +
      `canvas ${r.drawable.join(" x ")}, share ${r.share.toFixed(2)}`);
  }
for (const [name, list] of Object.entries(results)) {
  const m = list.map((r) => r.median).sort((a, b) => a - b);
  console.log(`${name}: median of medians ${m[Math.floor(m.length / 2)].toFixed(1)} ms ` +
    `(${m[0].toFixed(1)} to ${m[m.length - 1].toFixed(1)})`);
}
await browser.close();
server.kill();
