// The browser version in headless Chromium, as a player on a phone meets it:
// splash to a level with touch taps, keyboard play on a menu, an item changed (and
// undone and redone with the keyboard), a picture downloaded, the WebGL context lost and given back, the
// browser's back button, Escape and mouse clicks, the look rated to its result, a
// reload that keeps the coins, a second tab refused, the sound started on the
// first tap. Frames are compared with the desktop build's software drawing of the
// same moments.
//   node tests/web/page_test.js PAGE_DIR DRESSUP_BINARY WORK_DIR
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const { launchBrowser, openPhonePage } = require("./browser");
const { readPng, differingShare, distinctColours, halved } = require("./png");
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
const clickAt = (page, x, y) => page.mouse.click(270 + x / 2, 480 - y / 2);
const totalCoins = (prefs) => Number((/"TotalCoins": *(-?\d+)/.exec(prefs) || [])[1]);
const audioState = (page) => page.evaluate(() => {
  const audio = window.Module.dressupAudio;
  return { state: audio.context ? audio.context.state : "none", started: audio.started };
});
// The page's WebGL context lost or given back as a GPU reset would do it (the
// extension is kept: a lost context hands out none).
const loseContext = (page, lose) => page.evaluate((lose) => {
  if (lose) window.testLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
  if (lose) window.testLoseContext.loseContext();
  else window.testLoseContext.restoreContext();
}, lose);
const drawnFrames = (page) => page.evaluate(() => window.Module.drawnFrames || 0);
// Waits until the game has logged a line matching `pattern` (its log reaches the console).
async function waitForLog(page, pattern, timeoutMs) {
  for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(100))
    if (page.logLines.some((l) => pattern.test(l))) return true;
  return false;
}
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
    const silent = await audioState(page);
    check("no sound context before the first tap", silent.state === "none", silent.state);

    // The flow, with the desktop window test's taps, as touches.
    await tapAt(page, 0, -320);  // Accept the privacy policy
    await sleep(1500);
    const heard = await audioState(page);
    check("the first tap starts the sound context", heard.state === "running", heard.state);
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
    const selection = await shot(page, "selection");

    // The free-mode events screen stands still once it is in: its frame is drawn once
    // and kept. A lost and restored context must still get it drawn again.
    await tapAt(page, 0, -250);  // the free-mode events
    await sleep(2000);
    const events = await shot(page, "events");
    const stillFrom = await drawnFrames(page);
    await sleep(300);
    const still = (await drawnFrames(page)) === stillFrom;
    await loseContext(page, true);
    await sleep(200);
    await loseContext(page, false);
    const redrawn = await page.waitForFunction((n) => (window.Module.drawnFrames || 0) > n, { timeout: 5000 }, stillFrom)
      .then(() => true, () => false);
    await sleep(200);
    const eventsShare = differingShare(events, await shot(page, "events-restored"), kChannelThreshold);
    check("a still screen is drawn again once the context is restored", still && redrawn && eventsShare <= kMaxDifferingShare,
          `still before: ${still}, drawn again: ${redrawn}, ${(eventsShare * 100).toFixed(2)}% differ`);
    // Keyboard play: Tab puts the focus ring on the home button, Enter presses it.
    await page.keyboard.press("Tab");
    await sleep(400);
    const tabbedShare = differingShare(events, await shot(page, "events-tab"), kChannelThreshold);
    check("Tab shows the focus ring", tabbedShare > 0.002, `${(tabbedShare * 100).toFixed(2)}% changed`);
    await page.keyboard.press("Enter");
    await sleep(1500);
    const selectionAgain = await shot(page, "selection-again");
    check("Enter presses the focused home button: back to the mode selection",
          differingShare(selectionAgain, selection, kChannelThreshold) <= kMaxDifferingShare &&
          differingShare(selectionAgain, events, kChannelThreshold) > 0.05);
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

    // Ctrl+Z takes the dress off again, Ctrl+Shift+Z puts it back, as in the window.
    await page.keyboard.down("Control");
    await page.keyboard.press("z");
    await sleep(400);
    const undone = await shot(page, "level-undone");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Z");
    await page.keyboard.up("Shift");
    await page.keyboard.up("Control");
    await sleep(400);
    const redone = await shot(page, "level-redone");
    check("ctrl+z undoes the dress", differingShare(undone, level, kChannelThreshold) > 0.01 &&
          differingShare(undone, before, kChannelThreshold) < differingShare(undone, level, kChannelThreshold));
    check("ctrl+shift+z redoes it", differingShare(redone, undone, kChannelThreshold) > 0.01 &&
          differingShare(redone, level, kChannelThreshold) < differingShare(redone, undone, kChannelThreshold));

    // The context lost: nothing is drawn until it is back, then the same picture.
    await loseContext(page, true);
    const lostSeen = await waitForLog(page, /WebGL context lost/, 5000);
    const drawnWhileLost = await drawnFrames(page);
    await sleep(500);
    check("nothing is drawn while the WebGL context is lost", lostSeen && (await drawnFrames(page)) === drawnWhileLost);
    const restoring = Date.now();
    await loseContext(page, false);
    // Every picture is decoded and uploaded again first: on a slow machine that takes a while.
    await page.waitForFunction((n) => (window.Module.drawnFrames || 0) > n, { timeout: 20000 }, drawnWhileLost);
    const restoreMs = Date.now() - restoring;
    await sleep(200);
    const restored = await shot(page, "level-restored");
    const restoredShare = differingShare(redone, restored, kChannelThreshold);
    check("the restored context draws the same picture", restoredShare <= kMaxDifferingShare && distinctColours(restored) > 200,
          `${(restoredShare * 100).toFixed(2)}% differ, drawn again ${restoreMs} ms after the restore`);

    // OK with the mouse shows the look; the browser's back button and Escape each go
    // back to dressing, as the window's back key does.
    const dressing = restored;
    for (const [how, name, back] of [["the browser's back button", "history", () => page.evaluate(() => history.back())],
                                     ["Escape", "escape", () => page.keyboard.press("Escape")]]) {
      await clickAt(page, 0, -242);  // OK
      await sleep(1200);
      const shown = await shot(page, "look-shown-" + name);
      check(`a mouse click on OK shows the look (before ${how})`, differingShare(dressing, shown, kChannelThreshold) > 0.05);
      await back();
      await sleep(1200);
      const again = await shot(page, "dressing-after-" + name);
      check(`${how} goes back to dressing`, differingShare(again, dressing, kChannelThreshold) <= kMaxDifferingShare &&
            differingShare(again, shown, kChannelThreshold) > 0.05);
    }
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

    await tapAt(page, 300, 630);  // close the picture
    await sleep(500);
    // OK and Done by touch: the look is rated and the result pays coins.
    await tapAt(page, 0, -242);  // OK
    await sleep(1200);
    const lookShown = await shot(page, "look-shown");
    await tapAt(page, 110, -343);  // Done
    // The level-complete advert comes over the result within a second or two.
    const advertUp = await waitForLog(page, /Interstitial of \w+ on screen .*placement 'LevelComplete'/, 15000);
    await sleep(300);
    const advert = await shot(page, "result-advert");
    await tapAt(page, 440, 840);  // its close button
    await sleep(1000);
    const result = await shot(page, "result");
    check("Done shows the result panel once the advert is closed", advertUp &&
          differingShare(lookShown, result, kChannelThreshold) > 0.05 && differingShare(advert, result, kChannelThreshold) > 0.05);
    const wonPrefs = await savedPrefs(page);
    const won = totalCoins(wonPrefs);
    check("the result pays coins", won > 50 && new RegExp(`"EarnedCoins": *${won - 50}\\b`).test(wonPrefs) &&
          /"LevelPlayed": *1\b/.test(wonPrefs) && page.logLines.some((l) => l.includes(`PlayerPref coins wala = ${won}`)),
          `${won} coins`);
    const played = await audioState(page);
    check("the game's sounds are started through Web Audio", played.started > 0, `${played.started} sounds`);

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
    const kept = totalCoins(await savedPrefs(page));
    check("a reload keeps the coins", kept === won, `${kept} coins`);
    const again = await shot(page, "splash-again");
    check("the second launch skips the policy panel", differingShare(splash, again, kChannelThreshold) > 0.05);

    // At pixel ratio 2 the drawing buffer has twice the CSS size each way, and the
    // frame is the same picture in finer pixels.
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await sleep(300);
    const buffer = await page.$eval("#canvas", (c) => ({ width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight }));
    check("at pixel ratio 2 the canvas buffer is twice its CSS size",
          buffer.width === 2 * buffer.cssWidth && buffer.height === 2 * buffer.cssHeight && buffer.width > 0,
          `${buffer.width}x${buffer.height} for ${buffer.cssWidth}x${buffer.cssHeight}`);
    const fine = await shot(page, "splash-ratio-2");
    const fineShare = fine.width === 2 * again.width ? differingShare(halved(fine), again, kChannelThreshold, kTextMasks) : 1;
    check("at pixel ratio 2 the frame is the same picture", fineShare <= kMaxDifferingShare,
          `${fine.width}x${fine.height}, ${(fineShare * 100).toFixed(2)}% differ`);
    fs.writeFileSync(path.join(work, "page-console.txt"), page.logLines.join("\n") + "\n");  // for a failure's reader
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
