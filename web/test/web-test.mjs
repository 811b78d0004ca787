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

// WebGL 2 on the CPU: headless machines have no GPU.
const browserArgs = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--ignore-gpu-blocklist", "--no-sandbox"];
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                        args: browserArgs });
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
// A notched phone's safe area (CSS pixels), as its browser reports it through
// env(safe-area-inset-*): the status bar and notch above, the home bar below.
const cdp = await context.newCDPSession(page);
const insets = { portrait: { top: 47, bottom: 34, left: 0, right: 0 },
                 landscape: { top: 0, bottom: 21, left: 47, right: 47 } };
async function setInsets(i) {
  try {
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: i });
    return true;
  } catch (e) {
    return false;  // a browser without the override: the safe area stays the whole page
  }
}
// What the game made of the page: [width, height, safe x, y, width, height] in pixels.
const screenOf = () => page.evaluate(() => Module.briskScreen || []);
// The safe area in buffer pixels (origin bottom-left) for CSS insets at a pixel ratio of 2.
function expectedScreen(w, h, i) {
  return [w * 2, h * 2, i.left * 2, i.bottom * 2, (w - i.left - i.right) * 2,
          (h - i.top - i.bottom) * 2];
}
const haveInsets = await setInsets(insets.portrait);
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
  if (haveInsets) {
    const got = await screenOf();
    check("the safe area comes from the page's insets",
          got.join() === expectedScreen(390, 844, insets.portrait).join(), got.join(" "));
  } else {
    console.log("skip the safe area: this browser cannot emulate safe-area insets");
  }
  await page.screenshot({ path: path.join(shots, "web-start.png") });
  // The start screen's texts are white with soft shadows: a texture the browser cannot sample
  // (an incomplete one reads as opaque black) shows each glyph as a black box instead.
  const black = await page.evaluate(() => {
    const c = document.createElement("canvas");
    c.width = Module.canvas.width;
    c.height = Module.canvas.height;
    const g = c.getContext("2d");
    g.drawImage(Module.canvas, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (Math.max(d[i], d[i + 1], d[i + 2]) < 10) ++n;
    return n / (d.length / 4);
  });
  check("texts draw as glyphs, not black boxes", black < 0.001,
        `${(black * 100).toFixed(2)}% of the start screen black`);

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
    if (i === 1) await page.screenshot({ path: path.join(shots, "web-throw.png") });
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

  // Turned to landscape: the canvas, the pixel ratio's mapping and the safe area follow.
  if (haveInsets) await setInsets(insets.landscape);
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFrames(30);
  const turned = await screenOf();
  const want = expectedScreen(844, 390, haveInsets ? insets.landscape :
                              { top: 0, bottom: 0, left: 0, right: 0 });
  check("turning the phone resizes the canvas and its safe area", turned.join() === want.join(),
        turned.join(" "));
  await page.screenshot({ path: path.join(shots, "web-landscape.png") });
  if (haveInsets) await setInsets(insets.portrait);
  await page.setViewportSize({ width: 390, height: 844 });
  await waitFrames(30);
  check("the page logged no error", errors.length === 0, errors.slice(0, 5).join(" | "));
} catch (e) {
  check("the test ran to its end", false, String(e) + (errors.length ? " | " + errors[0] : ""));
} finally {
  fs.writeFileSync(path.join(shots, "web-console.log"), log.join("\n") + "\n");
  await browser.close();
}

// The target frame rate (the game's 60) on a display faster than it: a browser whose
// animation frames are not held to a display's refresh fires them as fast as it can, and the
// game must still step at its target, skipping the rest.
try {
  const fast = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                       args: [...browserArgs, "--disable-gpu-vsync",
                                              "--disable-frame-rate-limit"] });
  const fastPage = await (await fast.newContext({ viewport: { width: 390, height: 844 },
                                                  deviceScaleFactor: 2, isMobile: true,
                                                  hasTouch: true })).newPage();
  await fastPage.goto(url);
  await fastPage.waitForFunction(() => (window.Module && Module.briskFrames) >= 30, null,
                                 { timeout: 120000 });
  const [rafs, steps, seconds] = await fastPage.evaluate(() => new Promise((done) => {
    let n = 0;
    const t0 = performance.now(), f0 = Module.briskFrames;
    const tick = () => {
      ++n;
      if (performance.now() - t0 < 3000) requestAnimationFrame(tick);
      else done([n, Module.briskFrames - f0, (performance.now() - t0) / 1000]);
    };
    requestAnimationFrame(tick);
  }));
  await fast.close();
  const rafRate = rafs / seconds, stepRate = steps / seconds;
  const detail = `${stepRate.toFixed(1)} steps/s on ${rafRate.toFixed(0)} animation frames/s`;
  // Never above the target; below it only as far as the machine is too busy to give more
  // (then it cannot give more than a display's rate, and nothing is skipped).
  check("the target frame rate holds on a fast display",
        steps > 0 && stepRate <= 66 && stepRate <= rafRate + 1,
        detail + (rafRate < 75 ? " (too busy a machine to show the skipping)" : ""));
} catch (e) {
  check("the target frame rate holds on a fast display", false, String(e));
} finally {
  server.close();
}
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
