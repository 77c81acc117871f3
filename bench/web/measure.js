// Figures of the browser version in headless Chromium (bench/README.md, "The browser version"):
// page load to the splash's first frame, the download's size, frame times of the free
// level, of the challenge level's dressing and of its judging.
//   node bench/web/measure.js PAGE_DIR [LOADS] [judging]   ("judging": that part only)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { launchBrowser, openPhonePage } = require("../../tests/web/browser");
const { serveFolder } = require("../../tests/web/static_server");

const [pageDir, loadsArg, only] = process.argv.slice(2);
const loads = Number(loadsArg || 5);
const judgingOnly = only === "judging";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const summary = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return `median ${quantile(s, 0.5).toFixed(2)} ms, p99 ${quantile(s, 0.99).toFixed(2)} ms, n=${s.length}`;
};

// Canvas units (1080x1920, origin at the centre, y up) to the 540x960 page's CSS pixels.
const tapAt = (page, x, y) => page.touchscreen.tap(270 + x / 2, 480 - y / 2);

// Records the game's frame times and the animation frames' spacing from now on.
const startRecording = (page) => page.evaluate(() => {
  window.Module.frameTimes.length = 0;
  window.benchFrameStamps = [];
  const stamp = (t) => { window.benchFrameStamps.push(t); requestAnimationFrame(stamp); };
  requestAnimationFrame(stamp);
});
// The game's own frame time (update, collection, WebGL calls: the main thread's
// part, at the browser's 0.1 ms timer resolution) and the animation frames' spacing
// (the whole pipeline, compositor and software GL included, paced to 60 Hz).
async function reportRecording(page, what) {
  const times = await page.evaluate(() => window.Module.frameTimes);
  const stamps = await page.evaluate(() => window.benchFrameStamps);
  const spacing = stamps.slice(1).map((t, i) => t - stamps[i]);
  console.log(`${what}: game frame ${summary(times.map((t) => t[0]))}; update ${summary(times.map((t) => t[1]))}; ` +
              `animation frame spacing ${summary(spacing)}`);
}

async function openLevel(browser, url, scene) {
  const page = await openPhonePage(browser, `${url}index.html?seed=7&frames&scene=${encodeURIComponent(scene)}`);
  await page.waitForFunction("window.dressupFirstFrameMs !== undefined", { timeout: 60000 });
  return page;
}

// The challenge level played to its judging as a player taps it, then the judging's
// frames: the wait for the rival, the three judged stages and the announcement.
async function measureJudging(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-bench-"));
  const browser = await launchBrowser(profile);
  const page = await openLevel(browser, url, "Multi-International Celebrity");
  await sleep(3500);  // the rival is found 2.45 s into the level
  for (const [x, y, after] of [[0, -484, 1700],  // Start on the description
                               [-275, -685, 500], [-304, -498, 500], [-115, -685, 500],  // dress 1, necklaces, necklace 2
                               [0, -242, 1200], [110, -343, 500]]) {  // OK, Submit look once the panel is in
    await tapAt(page, x, y);
    await sleep(after);
  }
  await tapAt(page, -180, -220);  // Submit, before the time is up
  await startRecording(page);
  await sleep(31000);
  await reportRecording(page, "challenge judging");
  const picture = path.join(os.tmpdir(), "dressup-bench-judged.png");
  await page.screenshot({ path: picture });
  console.log(`the judging's last frame: ${picture}`);
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

async function main() {
  if (judgingOnly) {
    const { server, url } = await serveFolder(pageDir);
    await measureJudging(url);
    server.close();
    return;
  }
  let plain = 0, gzipped = 0;
  for (const name of ["index.html", "dressup-page.js", "dressup.js", "dressup.wasm", "dressup.data"]) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    plain += bytes.length, gzipped += packed;
    console.log(`download ${name}: ${bytes.length} bytes, gzip -9 ${packed}`);
  }
  console.log(`download total: ${plain} bytes, gzip -9 ${gzipped}`);

  const { server, url } = await serveFolder(pageDir);
  const firstFrames = [];
  for (let i = 0; i < loads; ++i) {  // a first visit each time: an empty profile, nothing cached
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-bench-"));
    const browser = await launchBrowser(profile);
    const page = await openPhonePage(browser, url + "index.html?seed=7");
    await page.waitForFunction("window.dressupFirstFrameMs !== undefined", { timeout: 60000 });
    firstFrames.push(await page.evaluate(() => window.dressupFirstFrameMs));
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`page load to the splash's first frame: ${firstFrames.map((v) => v.toFixed(0)).join(", ")} ms`);

  for (const scene of ["International Celebrity", "Multi-International Celebrity"]) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-bench-"));
    const browser = await launchBrowser(profile);
    const page = await openLevel(browser, url, scene);
    await sleep(4000);  // the scene's opening
    await startRecording(page);
    // Ten seconds with a dress tapped every second, as the desktop's free-level frames change.
    for (let s = 0; s < 10; ++s) {
      await page.touchscreen.tap(270 + (s % 2 ? 45 : -115) / 2, 480 + 685 / 2);
      await sleep(1000);
    }
    await reportRecording(page, scene);
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  await measureJudging(url);
  server.close();
}

main().catch((e) => { console.log(e.stack || e); process.exit(1); });
