// The browser test of the web build: serves build-web/ on localhost and drives the system's
// Chromium (headless) through Playwright at a phone's size with touch. Run by tools/web-test.
//   node web/test/web-test.mjs <build-web folder> <chromium executable> <screenshot folder>
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const [root, chromiumPath, shots] = process.argv.slice(2);
const require = createRequire(path.join(root, "test", "package.json"));
const { chromium } = require("playwright-core");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const file = path.normalize(path.join(root, name));
  // Only files inside the served folder.
  if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) ||
      !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                       "Cache-Control": "no-store" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/brisk-thrower.html`;

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  // WebGL 2 on the CPU: headless machines have no GPU.
  args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--ignore-gpu-blocklist", "--no-sandbox"],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const errors = [];
const log = [];
page.on("pageerror", (e) => {
  errors.push(String(e));
  log.push("page error: " + String(e));
});
page.on("console", (m) => {
  log.push(m.text());
  if (m.type() === "error") errors.push(m.text());
});

async function frames() { return page.evaluate(() => (window.Module && Module.briskFrames) || 0); }
async function waitFrames(n, timeout = 120000) {
  const start = await frames();
  await page.waitForFunction((t) => (Module.briskFrames || 0) >= t, start + n, { timeout });
}

try {
  await page.goto(url);
  await page.waitForFunction(() => (window.Module && Module.briskFrames) >= 30, null,
                             { timeout: 120000 });
  check("the game runs", true, `${await frames()} frames`);

  // Frame time in the software renderer, over 120 frames: the frames' own work, and the
  // interval between shown frames (the display's 60 Hz at best).
  const sample = () => page.evaluate(() => [Module.briskFrames, Module.briskWorkMs, performance.now()]);
  const a = await sample();
  await waitFrames(120);
  const b = await sample();
  const n = b[0] - a[0];
  check("frame time measured", n > 0, `work ${((b[1] - a[1]) / n).toFixed(1)} ms, interval ` +
        `${((b[2] - a[2]) / n).toFixed(1)} ms per frame at 390x844, pixel ratio 2`);

  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check("canvas follows the device pixel ratio", size[0] === 780 && size[1] === 1688,
        size.join("x"));
  await page.screenshot({ path: path.join(shots, "web-start.png") });

  const savedLevel = () => page.evaluate(() => {
    const text = Module.brisk_readData ? Module.brisk_readData("Save.s") : null;
    const m = text && /<level>(\d+)<\/level>/.exec(text);
    return m ? Number(m[1]) : 0;
  });

  await page.touchscreen.tap(195, 560);  // "Tap to play"
  await waitFrames(60);
  await page.screenshot({ path: path.join(shots, "web-play.png") });

  // Throws at the enemies ahead until the level is won: a win saves the next level at once.
  const aims = [[195, 360], [195, 400], [180, 330], [210, 380], [195, 440]];
  let won = false;
  for (let i = 0; i < 400 && !won; ++i) {
    const [x, y] = aims[i % aims.length];
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(250);
    if (i === 6) await page.screenshot({ path: path.join(shots, "web-throw.png") });
    if (i % 4 === 3) won = (await savedLevel()) >= 2;
  }
  check("touch throws win level 1", won, `saved level ${await savedLevel()}`);
  const audio = await page.evaluate(() => Module.briskAudio &&
                                    [Module.briskAudio.ctx.state, Module.briskAudio.played]);
  check("sounds play through Web Audio", !!audio && audio[0] === "running" && audio[1] > 0,
        audio ? `${audio[0]}, ${audio[1]} one-shots` : "no Web Audio");
  await waitFrames(60);
  await page.screenshot({ path: path.join(shots, "web-won.png") });

  // The save must come back from browser storage after a reload.
  await page.reload();
  await page.waitForFunction(() => (window.Module && Module.briskFrames) >= 30, null,
                             { timeout: 120000 });
  check("after a reload the level is 2", (await savedLevel()) === 2,
        `saved level ${await savedLevel()}`);
  await page.screenshot({ path: path.join(shots, "web-reloaded.png") });
  check("the page logged no error", errors.length === 0, errors.slice(0, 5).join(" | "));
} catch (e) {
  check("the test ran to its end", false, String(e) + (errors.length ? " | " + errors[0] : ""));
} finally {
  fs.writeFileSync(path.join(shots, "web-console.log"), log.join("\n") + "\n");
  await browser.close();
  server.close();
}
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
