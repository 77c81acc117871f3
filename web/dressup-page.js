// The page around the game: checks the browser, keeps one tab per save, loads the
// game with a progress bar, keeps the data folder in IndexedDB, and starts the
// sound on the first tap.
"use strict";
(function () {
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const fill = document.getElementById("fill");

  function problem(text) {
    status.className = "problem";
    status.style.display = "";
    message.textContent = text;
  }

  function hasWebGL2() {
    try { return !!document.createElement("canvas").getContext("webgl2"); } catch (e) { return false; }
  }

  if (typeof WebAssembly !== "object") {
    problem("This browser cannot run the game: it has no WebAssembly. Please use a current browser.");
    return;
  }
  if (!hasWebGL2()) {
    problem("This browser cannot draw the game: WebGL2 is off or missing. Please use a current browser, or turn hardware acceleration on.");
    return;
  }

  const secondTab = "The game is already open in another tab of this browser. Close that tab (or play there), then reload this one.";

  // One tab per save, as one game per data folder on the desktop. Web Locks need a
  // secure page (https or localhost); elsewhere the tabs ask each other by
  // BroadcastChannel, which a tab that starts at the same moment can miss.
  function holdSaveLock(start) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("dressup-save", { ifAvailable: true }, function (lock) {
        if (!lock) { problem(secondTab); return; }
        start();
        return new Promise(function () {});  // held while the page lives
      });
      return;
    }
    if (typeof BroadcastChannel !== "function") { start(); return; }
    const channel = new BroadcastChannel("dressup-save");
    let answered = false, playing = false;
    channel.onmessage = function (e) {
      if (e.data === "who-plays" && playing) channel.postMessage("playing");
      if (e.data === "playing") answered = true;
    };
    channel.postMessage("who-plays");
    setTimeout(function () {
      if (answered) { problem(secondTab); channel.close(); return; }
      playing = true;
      start();
    }, 250);
  }

  // Web Audio may start only after a tap or key: the context is made then.
  // `started` counts the sounds begun (the page's tests read it).
  const audio = { context: null, master: null, voices: new Map(), buffers: new Map(), nextVoice: 0, volume: 1, started: 0 };
  function startAudio() {
    if (audio.context) { if (audio.context.state === "suspended") audio.context.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio.context = new Context();
    audio.master = audio.context.createGain();
    audio.master.gain.value = audio.volume;
    audio.master.connect(audio.context.destination);
  }
  ["touchend", "mouseup", "keydown"].forEach(function (type) {
    window.addEventListener(type, startAudio, { capture: true, passive: true });
  });

  // The browser's back button is the game's back key: a history entry stands in
  // front of the page, and each use of it is put back.
  let backHandler = null;
  history.pushState({ dressup: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ dressup: true }, "");
    if (backHandler) backHandler();
  });

  let syncing = false, syncAgain = false;
  function syncData() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.log("saving to IndexedDB failed: " + err);
      if (syncAgain) { syncAgain = false; syncData(); }
    });
  }

  const started = performance.now();
  // ?seed=N repeats a run's random choices, ?scene=NAME starts elsewhere, ?frames
  // keeps each frame's time in Module.frameTimes (the tests and benchmarks use them).
  const query = new URLSearchParams(location.search);
  const seed = query.get("seed"), scene = query.get("scene");
  const extraArguments = (seed && /^\d+$/.test(seed) ? ["--seed", seed] : []).concat(scene ? ["--scene", scene] : []);
  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: ["--content", "/content/gen", "--content", "/content/src", "--data-dir", "/data"].concat(extraArguments),
    dressupAudio: audio,
    frameTimes: query.has("frames") ? [] : null,
    syncData: syncData,
    onBackButton: function (handler) { backHandler = handler; },
    onFirstFrame: function () { window.dressupFirstFrameMs = performance.now(); },
    onGameEnded: function () { syncData(); problem("The game has ended. Reload the page to play again."); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      // "Downloading data... (loaded/total)" while the content comes in.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
    },
    preRun: [function () {
      // The data folder lives in IndexedDB: read back before the game starts.
      Module.FS.mkdir("/data");
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("saved-data");
      Module.FS.syncfs(true, function (err) {
        if (err) console.log("reading the saved data failed: " + err);
        Module.removeRunDependency("saved-data");
      });
    }],
    onRuntimeInitialized: function () {
      status.style.display = "none";
      window.dressupStartedMs = performance.now() - started;
    },
    onAbort: function (what) { problem("The game stopped with an error: " + what + ". Reload the page to play again."); },
  };
  // Saved before the page goes away or into the background (the game pauses then too).
  window.addEventListener("pagehide", syncData);
  document.addEventListener("visibilitychange", function () { if (document.hidden) syncData(); });

  holdSaveLock(function () {
    const script = document.createElement("script");
    script.src = "dressup.js";
    script.onerror = function () { problem("The game could not be downloaded. Check the connection and reload."); };
    document.body.appendChild(script);
  });
})();
