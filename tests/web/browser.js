// Debian's Chromium, headless, with WebGL on its software renderer, driven by
// puppeteer-core; a profile folder of its own, so IndexedDB starts empty. Sound
// is muted, but the browser's rule that it starts only after a tap or key holds,
// as on a phone.
"use strict";
const puppeteer = require("puppeteer-core");

const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

async function launchBrowser(profileDir) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profileDir,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"],
  });
}

// A phone-sized page (portrait 540x960 CSS pixels at the given pixel ratio) with touch.
async function openPhonePage(browser, url, pixelRatio = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: pixelRatio, hasTouch: true, isMobile: true });
  page.logLines = [];
  page.on("console", (m) => page.logLines.push(m.text()));
  page.on("pageerror", (e) => page.logLines.push("page error: " + e.message));
  await page.goto(url);
  return page;
}

module.exports = { launchBrowser, openPhonePage };
