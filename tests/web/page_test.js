// The browser version in headless Chromium, as a player on a phone meets it:
// splash to a level with touch taps, an item changed, a picture downloaded, a
// reload that keeps the coins, a second tab refused. Frames are compared with the
// desktop build's software drawing of the same moments.
//   node tests/web/page_test.js PAGE_DIR DRESSUP_BINARY WORK_DIR
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const { launchBrowser, openPhonePage } = require("./browser");
const { readPng, differingShare, distinctColours } = require("./png");
const { serveFolder } = require("./static_server");

const [pageDir, dressup, work] = process.argv.slice(2);
// A pixel differs when a channel is more than this apart; text, drawn by another
// rasteriser, and the idle animations stay under the share below.
const kChannelThreshold = 48;
const kMaxDifferingShare = 0.06;
// The coin counter and the title are text: masked where whole words may move by a pixel.
const kTextMasks = [{ x0: 0, y0: 0, x1: 1, y1: 0.07 }];

const results = [];
function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "ok" : "FAIL"}: ${name}${detail ? " (" + detail + ")" : ""}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Canvas units (1080x1920, origin at the centre, y up) to the 540x960 page's CSS pixels.
const tapAt = (page, x, y) => page.touchscreen.tap(270 + x / 2, 480 - y / 2);
const shot = async (page, name) => {
  const file = path.join(work, name + ".png");
  await page.screenshot({ path: file });
  return readPng(file);
};
const savedPrefs = (page) => page.evaluate(() => {
  try { return window.Module.FS.readFile("/data/prefs.json", { encoding: "utf8" }); } catch (e) { return ""; }
});

// The desktop window's software drawing of the same moments: the same taps at
// the same times, in a 540x960 window under Xvfb, running beside the browser.
function startDesktopWindow() {
  const script = path.join(work, "desktop.script");
  fs.writeFileSync(script, [
    "wait 1.5", `shot ${work}/desktop-splash.png`,
    "tap 0 -320", "wait 1.5", "tap 0 -250", "wait 7", "tap 0 -470", "wait 3.5", "tap 0 -560", "wait 0.5",
    "tap 0 -250", "wait 1.5", "tap -240 200", "wait 10", "tap 0 0", "wait 3.5", "tap 45 -685", "wait 0.5",
    `shot ${work}/desktop-level.png`, ""].join("\n"));
  return new Promise((resolve) => {
    const child = spawn("xvfb-run", ["-a", "-s", "-screen 0 1280x1280x24", dressup, "--data-dir", path.join(work, "desktop-data"),
                                     "--fresh-data", "--seed", "7", "--renderer", "software", "--window-script", script],
                        { stdio: "ignore" });
    child.on("error", () => resolve(null));
    child.on("exit", (code) => resolve(code === 0 ? { splash: readPng(`${work}/desktop-splash.png`),
                                                        level: readPng(`${work}/desktop-level.png`) } : null));
  });
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const desktopRun = startDesktopWindow();
  const { server, url: root } = await serveFolder(pageDir);
  const url = root + "index.html?seed=7";
  const browser = await launchBrowser(path.join(work, "profile"));
  try {
    const page = await openPhonePage(browser, url);
    const downloads = path.join(work, "downloads");
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.waitForFunction("window.dressupFirstFrameMs !== undefined", { timeout: 30000 });
    await sleep(1500);
    const splash = await shot(page, "splash");

    // The flow, with the desktop window test's taps, as touches.
    await tapAt(page, 0, -320);  // Accept the privacy policy
    await sleep(1500);
    const consent = await shot(page, "consent");
    check("a tap on Accept opens the consent dialog", differingShare(splash, consent, kChannelThreshold) > 0.05);
    await tapAt(page, 0, -250);  // Accept consent
    await sleep(7000);
    const menu = await shot(page, "menu");
    check("the main menu opens", differingShare(consent, menu, kChannelThreshold) > 0.05);
    await tapAt(page, 0, -470);  // Play
    await sleep(3500);
    await tapAt(page, 0, -560);  // claim the daily prize
    await sleep(500);
    await tapAt(page, 0, -250);  // OK
    await sleep(1500);  // the first write of the coins reaches IndexedDB within a second
    check("the daily prize pays 50 coins", /"TotalCoins": *50/.test(await savedPrefs(page)));
    await tapAt(page, -240, 200);  // the free-mode card
    await sleep(10000);
    await tapAt(page, 0, 0);  // tap to continue
    await sleep(3500);
    const before = await shot(page, "level-before");
    check("the free level is drawn", distinctColours(before) > 200);
    await tapAt(page, 45, -685);  // dress 3
    await sleep(500);
    const level = await shot(page, "level");
    check("tapping a dress changes the model", differingShare(before, level, kChannelThreshold) > 0.01);

    await tapAt(page, -468, 700);  // the camera button
    await sleep(500);
    await tapAt(page, 170, -250);  // Allow
    await sleep(3000);
    const files = fs.existsSync(downloads) ? fs.readdirSync(downloads).filter((f) => f.endsWith(".png")) : [];
    check("the picture is downloaded as a PNG", files.length === 1, files.join(", "));
    if (files.length === 1) {
      const picture = readPng(path.join(downloads, files[0]));
      check("the downloaded picture shows the look", picture.width === 540 && picture.height === 960 && distinctColours(picture) > 200,
            `${picture.width}x${picture.height}`);
    }

    // A second tab on the same save is refused with a message.
    const second = await openPhonePage(browser, url);
    await sleep(1500);
    const refusal = await second.$eval("#message", (m) => m.textContent).catch(() => "");
    check("a second tab is refused", /already open in another tab/.test(refusal), refusal);
    await second.close();

    // Hidden, then a reload: the coins are still there, and the policy is not asked again.
    await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
    await page.reload();
    await page.waitForFunction("window.dressupFirstFrameMs !== undefined", { timeout: 30000 });
    await sleep(1500);
    check("a reload keeps the coins", /"TotalCoins": *50/.test(await savedPrefs(page)));
    const again = await shot(page, "splash-again");
    check("the second launch skips the policy panel", differingShare(splash, again, kChannelThreshold) > 0.05);
    const errors = page.logLines.filter((l) => /page error|Aborted/.test(l));
    check("the page reports no error", errors.length === 0, errors.join(" | "));

    const desktop = await desktopRun;
    check("the desktop window drew its frames", desktop !== null, "xvfb-run and the desktop build are needed");
    if (desktop) {
      for (const [name, web, own] of [["splash", splash, desktop.splash], ["dressed level", level, desktop.level]]) {
        const share = differingShare(web, own, kChannelThreshold, kTextMasks);
        check(`the ${name} is drawn as on the desktop`, share <= kMaxDifferingShare, `${(share * 100).toFixed(2)}% differ`);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log("FAIL: " + (e.stack || e));
  process.exit(1);
});
