// Figures of the browser version in headless Chromium (bench/README.md, "The browser version"):
// page load to the splash's first frame, the download's size, and frame times of a level.
//   node bench/web/measure.js PAGE_DIR [LOADS]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { launchBrowser, openPhonePage } = require("../../tests/web/browser");
const { serveFolder } = require("../../tests/web/static_server");

const [pageDir, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg || 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const summary = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return `median ${quantile(s, 0.5).toFixed(2)} ms, p99 ${quantile(s, 0.99).toFixed(2)} ms, n=${s.length}`;
};

async function main() {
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
    const page = await openPhonePage(browser, `${url}index.html?seed=7&frames&scene=${encodeURIComponent(scene)}`);
    await page.waitForFunction("window.dressupFirstFrameMs !== undefined", { timeout: 60000 });
    await sleep(4000);  // the scene's opening
    // The game's own frame time (update, collection, WebGL calls: the main thread's
    // part, at the browser's 0.1 ms timer resolution) and the animation frames' spacing
    // (the whole pipeline, compositor and software GL included, paced to 60 Hz).
    await page.evaluate(() => {
      window.Module.frameTimes.length = 0;
      window.benchFrameStamps = [];
      const stamp = (t) => { window.benchFrameStamps.push(t); requestAnimationFrame(stamp); };
      requestAnimationFrame(stamp);
    });
    // Ten seconds with a dress tapped every second, as the desktop's free-level frames change.
    for (let s = 0; s < 10; ++s) {
      await page.touchscreen.tap(270 + (s % 2 ? 45 : -115) / 2, 480 + 685 / 2);
      await sleep(1000);
    }
    const times = await page.evaluate(() => window.Module.frameTimes);
    const stamps = await page.evaluate(() => window.benchFrameStamps);
    const spacing = stamps.slice(1).map((t, i) => t - stamps[i]);
    console.log(`${scene}: game frame ${summary(times.map((t) => t[0]))}; update ${summary(times.map((t) => t[1]))}; ` +
                `animation frame spacing ${summary(spacing)}`);
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  server.close();
}

main().catch((e) => { console.log(e.stack || e); process.exit(1); });
