// The page around the game: the loading bar, touch as the primary pointer, sound that starts
// with the first touch, the canvas at the screen's resolution, the page's visibility as the
// application's pause and focus, the record restored from local storage, the game's output
// on the browser console, the session's recording offered for download, and the service
// worker (sw.js) that keeps the page for a start without a network. Its C++ side is
// src/app/window/browser_page.cpp.
//
// The page's address may pick the scene and the seed, as the command line does, and a
// recording to replay (same origin): index.html?scene=scenes/hole_demo.json&seed=7&input=rec.ndjson
//
// What the page promises its test (web/test/page-test.js):
//   window.holesiegeFirstFrame  performance.now() at the end of the game's first frame
//   window.holesiegeError       the message, when loading or the game failed
//   window.holesiegeTouches     { down, up }: touches passed to the game as the mouse
//   window.holesiegeFrameWork   { times, count }: the game's work of each frame (its step, its
//                               drawing handed to WebGL) in ms, the last times.length frames
//                               in a ring (frame n at times[n % times.length])
//   #recording                  the button that saves the session's recording (a download)
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const message = document.getElementById('message');

  function showProgress(fraction, text) {
    bar.style.width = `${Math.round(Math.min(Math.max(fraction, 0), 1) * 100)}%`;
    if (text !== undefined) message.textContent = text;
  }

  function fail(text) {
    window.holesiegeError = text;
    loading.classList.remove('done');
    loading.classList.add('failed');
    showProgress(1, text);
    console.error(`holesiege: ${text}`);
  }

  // --- touch as the mouse --------------------------------------------------------------------
  // The game reads one pointer through GLFW, which understands mouse events only. The first finger
  // down becomes the mouse; further fingers are ignored until it lifts. The touch events never
  // reach the canvas, so neither GLFW nor the browser (scrolling, zooming) sees them. Each touch
  // becomes its mouse events at once, which GLFW hands the game as they come: a tap quicker than
  // a frame still reaches the game as a press and a release, in order.
  let primaryTouch = null;
  window.holesiegeTouches = { down: 0, up: 0 };

  function mouseFromTouch(type, touch) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, button: 0,
      buttons: type === 'mouseup' ? 0 : 1,
      clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY,
    }));
  }

  function findTouch(list, id) {
    for (let i = 0; i < list.length; i++) if (list[i].identifier === id) return list[i];
    return null;
  }

  function onTouch(event) {
    if (event.target !== canvas) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.type === 'touchstart') {
      if (primaryTouch !== null) return;
      const touch = event.changedTouches[0];
      primaryTouch = touch.identifier;
      mouseFromTouch('mousemove', touch);
      mouseFromTouch('mousedown', touch);
      window.holesiegeTouches.down++;
      return;
    }
    const touch = findTouch(event.changedTouches, primaryTouch);
    if (touch === null) return;
    if (event.type === 'touchmove') {
      mouseFromTouch('mousemove', touch);
    } else {
      mouseFromTouch('mouseup', touch);
      window.holesiegeTouches.up++;
      primaryTouch = null;
    }
  }

  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    window.addEventListener(type, onTouch, { capture: true, passive: false });
  }
  // Neither the long-press menu nor a text selection nor Safari's pinch (gesture events).
  for (const type of ['contextmenu', 'selectstart', 'gesturestart', 'gesturechange', 'dblclick']) {
    document.addEventListener(type, (event) => event.preventDefault(), { capture: true, passive: false });
  }

  // --- sound ---------------------------------------------------------------------------------
  // Browsers let a page make sound only once the player has touched it (touchend and pointerup
  // are what phones count as a touch), and warn about a Web Audio context made before. So the
  // game opens its sound player (OpenAL on a Web Audio context) in the handler of that first
  // touch or key, holesiege_page_touched; the page keeps each context the game makes and
  // resumes it at later touches, should the browser have suspended it (a phone call).
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  function onGesture(event) {
    if (!event.isTrusted) return;  // the mouse events made from touches above are not gestures
    if (typeof Module._holesiege_page_touched === 'function') Module._holesiege_page_touched();
    for (const context of audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
    goFullScreen();
  }
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  }

  // --- full screen -----------------------------------------------------------------------------
  // Installed, the page opens full screen in portrait (manifest.webmanifest). In a phone's
  // browser tab the first touch asks for the same, where the browser offers it.
  let fullScreenAsked = false;
  function goFullScreen() {
    if (fullScreenAsked) return;
    fullScreenAsked = true;
    const inTab = window.matchMedia('(display-mode: browser)').matches;
    const phone = window.matchMedia('(pointer: coarse)').matches;
    const root = document.documentElement;
    if (!inTab || !phone || !document.fullscreenEnabled || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('portrait') : undefined))
      .catch(() => {});  // refused or not offered: the tab stays as it is
  }

  // --- the canvas's resolution --------------------------------------------------------------
  // The game's window starts at its own size (540 x 960); from the first frame on, the canvas
  // has the screen's pixels, up to two per CSS pixel (GLFW passes the size on to the game).
  function fitCanvas() {
    const scale = Math.min(window.devicePixelRatio || 1, 2);
    const rect = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(rect.width * scale));
    const height = Math.max(1, Math.round(rect.height * scale));
    if (canvas.width !== width || canvas.height !== height) Module.setCanvasSize(width, height);
    placeRecordingButton();
  }

  // --- the session's recording ---------------------------------------------------------------
  // The game records its input with each frame's length into the memory file system (--record
  // below); the button saves what it holds so far, which `holesiege --headless --input FILE`
  // replays. It sits at the picture's right edge below the coins, clear of the thumb's play.
  const recordingFile = '/tmp/session.ndjson';
  const recordingButton = document.getElementById('recording');

  function placeRecordingButton() {
    // The game's picture inside the canvas: portrait between 9:16 and 9:19.5, centred.
    const rect = canvas.getBoundingClientRect();
    const width = Math.min(rect.width, (rect.height * 9) / 16);
    const height = Math.min(rect.height, (width * 19.5) / 9);
    const unit = width / 1080;  // the interface's reference is 1080 units across
    // Centred between the coins (down to 160 units) and the battle's counters (from 360).
    const middle = rect.top + (rect.height - height) / 2 + 260 * unit;
    recordingButton.style.top = `${middle - recordingButton.offsetHeight / 2}px`;
    const pictureRight = rect.left + (rect.width + width) / 2;
    recordingButton.style.right = `${window.innerWidth - pictureRight + 24 * unit}px`;
  }

  function timestamp() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  }

  function saveRecording() {
    const url = URL.createObjectURL(new Blob([Module.holesiegeRecording()], { type: 'application/x-ndjson' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = `holesiege-session-${timestamp()}.ndjson`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);  // once the download has surely taken it
    canvas.focus();  // the keys go on reaching the game
  }

  function offerRecording() {
    if (typeof Module.holesiegeRecording !== 'function') return;
    recordingButton.hidden = false;
    placeRecordingButton();  // once shown, with its size
  }
  recordingButton.addEventListener('click', saveRecording);

  // --- the page's visibility -----------------------------------------------------------------
  // A phone pauses an app that leaves the screen and takes its focus; a hidden tab is the same.
  // The game saves its record when it is paused.
  function reportVisibility() {
    const visible = document.visibilityState === 'visible';
    if (typeof Module._holesiege_page_visible === 'function') Module._holesiege_page_visible(visible ? 1 : 0);
  }
  document.addEventListener('visibilitychange', reportVisibility);
  window.addEventListener('pagehide', () => {
    if (typeof Module._holesiege_page_visible === 'function') Module._holesiege_page_visible(0);
  });

  // --- the record ----------------------------------------------------------------------------
  // The game's key-value store is DIR/store.json in its memory file system; the game copies it
  // into local storage after every write (src/app/window/browser_page.cpp), and it is put back here
  // before the game starts, with the unreadable texts the store once set aside beside it
  // (key holesiege.store.unreadable... -> file store.json.unreadable...).
  const storeKey = 'holesiege.store';
  const dataDir = '/data';

  function restoreStore() {
    Module.FS_createPath('/', dataDir.slice(1), true, true);
    try {
      for (let i = 0; i < window.localStorage.length; i++) {
        const key = window.localStorage.key(i);
        if (key !== storeKey && !key.startsWith(`${storeKey}.unreadable`)) continue;
        const file = `store.json${key.slice(storeKey.length)}`;
        const text = window.localStorage.getItem(key);
        Module.FS_createDataFile(dataDir, file, new TextEncoder().encode(text), true, true, true);
      }
    } catch (e) {
      console.warn(`holesiege: local storage is not available, the record will not be kept: ${e}`);
    }
  }

  const query = new URLSearchParams(window.location.search);
  const inputFile = '/tmp/input.ndjson';

  function optionsFromAddress() {
    const options = [];
    for (const name of ['scene', 'seed']) {
      if (query.has(name)) options.push(`--${name}`, query.get(name));
    }
    if (query.has('input')) options.push('--input', inputFile);
    return options;
  }

  // The recording to replay, fetched before the game starts.
  function fetchInput() {
    if (!query.has('input')) return;
    Module.addRunDependency('input');
    fetch(query.get('input'))
      .then((response) => {
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        Module.FS_createDataFile('/tmp', 'input.ndjson', new Uint8Array(bytes), true, true, true);
        Module.removeRunDependency('input');
      })
      .catch((e) => fail(`The recording ${query.get('input')} could not be loaded: ${e.message}`));
  }

  // --- the game's work per frame --------------------------------------------------------------
  // From the start to the end of each main-loop pass: the game's step and its drawing handed to
  // WebGL (the browser draws afterwards, on its own time).
  const frameWork = { times: new Float32Array(8192), count: 0 };
  window.holesiegeFrameWork = frameWork;
  let frameStart = 0;

  // --- offline -------------------------------------------------------------------------------
  // Once the game runs, the service worker keeps the page's files, so the next start needs no
  // network; a new build replaces them (sw.js). It never touches local storage.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`holesiege: no offline start: ${e}`));
  }

  // --- the module ----------------------------------------------------------------------------
  let firstFrameSeen = false;
  let dataTotal = 0;
  let lastError = '';

  window.Module = {
    canvas,
    // The content is preloaded at /content; the store and analytics log live at /data, where the
    // store is kept in the browser's local storage; the session is recorded at /tmp.
    arguments: ['--content', '/content', '--data-dir', dataDir, '--record', recordingFile, ...optionsFromAddress()],
    preRun: [restoreStore, fetchInput],
    print: (line) => console.log(line),
    printErr: (line) => {
      lastError = line;
      console.warn(line);
    },
    // Emscripten reports the data download as "Downloading data... (done/total)".
    setStatus(text) {
      if (window.holesiegeError !== undefined) return;
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        dataTotal = Number(m[2]);
        showProgress(0.1 + 0.8 * (Number(m[1]) / dataTotal), 'Loading…');
      } else if (text === '' && !firstFrameSeen) {
        showProgress(0.95, 'Starting…');
      }
    },
    monitorRunDependencies(left) {
      if (left === 0 && dataTotal === 0) showProgress(0.9, 'Starting…');
    },
    preMainLoop() {
      frameStart = performance.now();
    },
    postMainLoop() {
      frameWork.times[frameWork.count % frameWork.times.length] = performance.now() - frameStart;
      frameWork.count++;
      if (firstFrameSeen) return;
      firstFrameSeen = true;
      window.holesiegeFirstFrame = performance.now();
      showProgress(1);
      loading.classList.add('done');
      canvas.focus();
      fitCanvas();
      offerRecording();
      window.addEventListener('resize', fitCanvas);
      reportVisibility();
      keepForOffline();
    },
    onAbort: (what) => fail(`The game stopped: ${what}`),
    // Every exit passes here (onExit does not while the page keeps the runtime alive); a
    // broken content file exits with status 2 after its one line on standard error.
    quit: (status, toThrow) => {
      if (status !== 0) fail(lastError || `The game exited with status ${status}`);
      throw toThrow;
    },
  };

  window.addEventListener('error', (event) => {
    if (!firstFrameSeen) fail(event.message || 'The game could not be loaded');
  });

  showProgress(0.05, 'Loading…');
})();
