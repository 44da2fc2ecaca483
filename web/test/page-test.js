// Plays the web build in headless Chromium as a player on a phone would (390 x 844, touch):
//
//   - First visit: the page loads, compressed, within its size budget (gzipped, as the build's
//     table has it, and as served); the browser reads the
//     manifest and finds the page installable; the game draws its first frame with no warning
//     (no sound before the first touch); the settings panel is opened by touch (its click is
//     the first sound) and sound switched off; a tap reaches the game; the page's recording
//     button saves the session, which the native game replays headless to the same record
//     and analytics events; hiding the page saves the record into local storage.
//   - Without a network: the page reloads from its service worker to a playable game, sound
//     still off (the gear silent, its toggle grey).
//   - A damaged stored record: reloaded, the game starts, and the damaged text is kept aside
//     in local storage through the next saves.
//   - A new build: its service worker replaces the old one and its cache, the record untouched.
//   - A later visit goes on from the stored record.
//   - On a phone-class CPU (the DevTools protocol slows it four times): the first frame, median
//     of five first visits, and the game's own work per frame over level 1 played to its win
//     from a recording of its scripted play on this screen (tests/scenarios/
//     level1_win_phone.ndjson; the same analytics events as headless).
// Every tap is instant, as Playwright's are: a press and its release reach the game between
// the same two frames. The figures are printed as "measure:" lines; the size is checked against
// its budget, and each speed figure printed against its own as a "budget:" line, which never
// fails the test: a test times nothing (docs/performance.md keeps the figures).
//
// Usage: node web/test/page-test.js [--build DIR] [--holesiege EXE] [--timeout SECONDS] [--pictures DIR]
//   --holesiege  the native game that replays the recording (default build/src/app/holesiege)
//   --pictures   also write the page's pictures for docs/images into DIR
// Environment: CHROMIUM  the browser to drive (default: chromium from PATH)
// Exits 0 when the page plays, 1 when it does not, 77 (ctest's skip) when Chromium or the build
// is missing.
'use strict';

const fs = require('fs');
const path = require('path');
const os = require('os');
const { spawn, spawnSync } = require('child_process');
const t = require('./page-tools');

const { check } = t;
const root = path.resolve(__dirname, '..', '..');

// The budgets of the page (docs/performance.md).
const BUDGET = { bytes: 900 * 1024, firstFrameMs: 1500, frameWorkMs: 4, cpuSlowdown: 4 };
const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

// The store key under which the game keeps the player's record, and the page's keys.
const RECORD_KEY = '0123456789';
const STORE = 'holesiege.store';
const SET_ASIDE = 'holesiege.store.unreadable';

// Where the interface puts the settings widget, in its 1080-unit-wide reference (from the top
// left, y down; content/templates/ui/interface.json): the gear, and the sound toggle's middle
// once the panel is open.
const GEAR = { x: 115, y: 120 };
const SOUND_TOGGLE = { x: 115, y: 299, size: 148 };

function parseArgs(argv) {
  const options = {
    build: path.join(root, 'build-web'), holesiege: path.join(root, 'build', 'src', 'app', 'holesiege'), timeout: 30,
    pictures: null,
  };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--build') options.build = path.resolve(argv[++i]);
    else if (argv[i] === '--holesiege') options.holesiege = path.resolve(argv[++i]);
    else if (argv[i] === '--timeout') options.timeout = Number(argv[++i]);
    else if (argv[i] === '--pictures') options.pictures = path.resolve(argv[++i]);
    else {
      console.error(`page-test: unknown option ${argv[i]}`);
      process.exit(2);
    }
  }
  return options;
}

// Sounds the page's audio has started (every sound the game plays is one buffer source started
// on a Web Audio context, emscripten's OpenAL), and the contexts made. From before the page's
// scripts run.
function watchSound() {
  window.holesiegeSoundStarts = 0;
  window.holesiegeAudioContexts = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.holesiegeSoundStarts++;
    return start.apply(this, args);
  };
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...args) {
      super(...args);
      window.holesiegeAudioContexts.push(this);
    }
  };
}

// One page of the test: its console, its script errors and the encodings its files came with.
async function openPage(context, url) {
  const page = await context.newPage();
  const p = { page, consoleLines: [], warnings: [], errors: [], responses: [] };
  page.on('console', (message) => {
    p.consoleLines.push(message.text());
    if (message.type() === 'warning' || message.type() === 'error') p.warnings.push(message.text());
  });
  page.on('pageerror', (error) => p.errors.push(error.message));
  page.on('response', (response) => p.responses.push(response));
  await page.addInitScript(watchSound);
  if (url) await page.goto(url, { waitUntil: 'load' });
  return p;
}

async function waitForFirstFrame(page, seconds) {
  await page.waitForFunction(() => window.holesiegeFirstFrame !== undefined || window.holesiegeError !== undefined,
    null, { timeout: seconds * 1000 });
  return page.evaluate(() => ({ firstFrame: window.holesiegeFirstFrame, error: window.holesiegeError }));
}

async function expectStarted(page, seconds, what) {
  const loaded = await waitForFirstFrame(page, seconds);
  check(loaded.error === undefined, `${what}${loaded.error ? ` (${loaded.error})` : ''}`);
  await page.waitForTimeout(500);  // a few frames, so that the field is drawn
  return loaded;
}

async function reloadAndStart(page, env, what) {
  await page.reload({ waitUntil: 'load' });
  return expectStarted(page, env.options.timeout, what);
}

// A check that `list` (of messages) is empty, naming them when it is not.
function checkNone(list, what) {
  check(list.length === 0, `${what}${list.length ? `: ${list.join('; ')}` : ''}`);
}

const soundStarts = (page) => page.evaluate(() => window.holesiegeSoundStarts);
const storage = (page, key) => page.evaluate((k) => window.localStorage.getItem(k), key);

// Taps the canvas at a point of the interface's reference (1080 units across the canvas).
async function tapInterface(page, at) {
  const box = await page.locator('#game').boundingBox();
  const k = box.width / 1080;
  await page.touchscreen.tap(box.x + at.x * k, box.y + at.y * k);
}

// The sound toggle's face beside its speaker: green while sound is on, grey once it is off.
async function soundToggleLooksOff(page) {
  const s = SOUND_TOGGLE;
  const c = t.colourAt(await page.locator('#game').screenshot(), { x: s.x - 0.25 * s.size, y: s.y + 0.2 * s.size });
  return { off: Math.abs(c.r - c.g) < 30 && c.b >= c.r, colour: c };
}

// Opens the settings panel: true when its click was heard.
async function openSettings(page) {
  const before = await soundStarts(page);
  await tapInterface(page, GEAR);
  await page.waitForTimeout(800);
  return (await soundStarts(page)) > before;
}

function analyticsLines(consoleLines) {
  return consoleLines.filter((line) => line.startsWith('analytics ')).map((line) => line.slice('analytics '.length));
}

async function waitForEvent(consoleLines, status, level, seconds) {
  const find = () => analyticsLines(consoleLines).find((l) => l.includes(`"${level}"`) && l.includes(`"${status}"`));
  const deadline = Date.now() + seconds * 1000;
  while (!find() && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
  return find();
}

// Headless Chromium never hides a page by itself, so the test plays the browser's part.
async function setPageHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Replays a recording with the native game, headless, from an empty data folder; its store,
// analytics lines and standard error.
function replayHeadless(holesiege, recording, dir) {
  const data = fs.mkdtempSync(path.join(dir, 'replayed-'));
  const result = spawnSync(holesiege, ['--headless', '--input', recording, '--data-dir', data], { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`the replay exited with ${result.status}: ${result.stderr}`);
  const read = (name) => (fs.existsSync(path.join(data, name)) ? fs.readFileSync(path.join(data, name), 'utf8') : '');
  return {
    store: read('store.json'), analytics: read('analytics.ndjson').split('\n').filter((l) => l), stderr: result.stderr,
  };
}

// --- first visit -------------------------------------------------------------------------------

async function checkDownload(p) {
  let bytes = 0;
  const encodings = {};
  for (const response of p.responses) {
    const name = new URL(response.url()).pathname.slice(1) || 'index.html';
    encodings[name] = (await response.allHeaders())['content-encoding'] || 'none';
    bytes += (await response.request().sizes()).responseBodySize;
  }
  for (const file of ['holesiege.wasm', 'holesiege.data', 'holesiege.js']) {
    check(['br', 'gzip'].includes(encodings[file]), `${file} is served compressed (${encodings[file]})`);
  }
  console.log(`measure: first visit downloads ${bytes} bytes (${(bytes / 1024).toFixed(0)} KiB) in ${p.responses.length} files, ` +
    `the wasm ${encodings['holesiege.wasm']}`);
  check(bytes <= BUDGET.bytes, `the first visit downloads at most ${BUDGET.bytes / 1024} KiB (${(bytes / 1024).toFixed(0)} KiB)`);
}

// The page as a host that only gzips serves it: the build's own table (sizes.txt, gzip -9).
function checkGzippedSize(build) {
  const row = fs.readFileSync(path.join(build, 'sizes.txt'), 'utf8').split('\n').find((l) => l.startsWith('the page'));
  const gzipped = row ? Number(row.trim().split(/\s+/).slice(-2)[0]) : NaN;
  check(gzipped <= BUDGET.bytes, `the whole page is at most ${BUDGET.bytes / 1024} KiB gzipped (${(gzipped / 1024).toFixed(0)} KiB)`);
}

// The manifest as the browser reads it, and whether it would install the page.
async function checkManifest(p) {
  const cdp = await p.page.context().newCDPSession(p.page);
  const { errors, data } = await cdp.send('Page.getAppManifest');
  check(errors.length === 0 && data, `the browser reads the manifest without error${errors.length ? `: ${JSON.stringify(errors)}` : ''}`);
  const manifest = JSON.parse(data);
  check(manifest.display === 'fullscreen' && manifest.orientation === 'portrait' && manifest.theme_color,
    `the manifest asks for full screen in portrait (${manifest.display}, ${manifest.orientation}, ${manifest.theme_color})`);
  const sizes = manifest.icons.map((icon) => icon.sizes);
  check(sizes.includes('192x192') && sizes.includes('512x512'), `the manifest has the icons a phone needs (${sizes.join(', ')})`);
  await p.page.evaluate(() => navigator.serviceWorker.ready);
  // (The test's browser profile is a private one, which never installs: that is not the page's.)
  const installabilityErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
    .filter((e) => e.errorId !== 'in-incognito');
  check(installabilityErrors.length === 0, `the browser finds the page installable${installabilityErrors.length ? `: ${JSON.stringify(installabilityErrors)}` : ''}`);
  await cdp.detach();
}

// No page scroll, zoom, pull-to-refresh, text selection or long-press menu during play.
async function checkPageStaysPut(p) {
  const page = p.page;
  const style = await page.evaluate(() => {
    const s = getComputedStyle(document.body);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('game').dispatchEvent(menu);
    return { overscroll: s.overscrollBehaviorY, touch: s.touchAction, select: s.userSelect, menuStopped: menu.defaultPrevented };
  });
  check(style.overscroll === 'none' && style.touch === 'none' && style.select === 'none' && style.menuStopped,
    `the page neither scrolls, refreshes on a pull, selects nor shows a menu (${JSON.stringify(style)})`);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.synthesizePinchGesture', { x: 195, y: 600, scaleFactor: 2, gestureSourceType: 'touch' });
  await cdp.send('Input.synthesizeScrollGesture', { x: 195, y: 300, yDistance: 300, gestureSourceType: 'touch' });
  await cdp.detach();
  const view = await page.evaluate(() => ({ scale: window.visualViewport.scale, scrollY: window.scrollY }));
  check(view.scale === 1 && view.scrollY === 0, `a pinch and a pull move nothing (${JSON.stringify(view)})`);
}

async function firstVisit(env) {
  const p = await openPage(env.context, env.url);
  const { page } = p;
  await expectStarted(page, env.options.timeout, 'the page loads without error');
  check(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), 'the browser offers WebGL 2');
  await checkDownload(p);
  checkGzippedSize(env.options.build);
  check(await page.evaluate(() => window.holesiegeAudioContexts.length) === 0, 'no sound is made before the first touch');
  if (env.options.pictures) await page.screenshot({ path: path.join(env.options.pictures, 'web_lobby_390x844.png') });
  const colours = t.distinctColours(await page.locator('#game').screenshot());
  check(colours > 1, `the canvas is not blank (${colours}${colours >= 16 ? '+' : ''} colours)`);

  // The first touch opens the settings panel, and its click is the first sound.
  check(await openSettings(page), 'opening the settings panel by the first touch plays its click');
  const audio = await page.evaluate(() => window.holesiegeAudioContexts.map((c) => c.state));
  check(audio.length > 0 && audio.every((s) => s === 'running'), `sound starts with the first touch (${audio.join(', ')})`);
  const before = await soundToggleLooksOff(page);
  check(!before.off, `the open panel's sound toggle shows sound on (${JSON.stringify(before.colour)})`);
  await tapInterface(page, SOUND_TOGGLE);
  await page.waitForTimeout(300);
  const toggled = await soundToggleLooksOff(page);
  check(toggled.off, `the sound toggle turns grey when touched (${JSON.stringify(toggled.colour)})`);
  const afterToggle = await soundStarts(page);
  await tapInterface(page, GEAR);
  await page.waitForTimeout(500);
  check(await soundStarts(page) === afterToggle, 'with sound off, closing the panel is silent');

  const box = await page.locator('#game').boundingBox();
  const tapsBefore = await page.evaluate(() => ({ ...window.holesiegeTouches }));
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.6);
  const touches = await page.evaluate(() => window.holesiegeTouches);
  check(touches.down === tapsBefore.down + 1 && touches.up === tapsBefore.up + 1,
    `the tap reaches the game as one press and release (${JSON.stringify(touches)})`);
  const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
  check(size[0] === PHONE.viewport.width && size[1] === PHONE.viewport.height, `the canvas has the screen's pixels (${size.join(' x ')})`);
  const level1 = await waitForEvent(p.consoleLines, 'start', 'Level_1', env.options.timeout);
  check(level1 !== undefined, `the console shows the Level_1 start event${level1 ? `: ${level1}` : ''}`);

  await checkManifest(p);
  await checkPageStaysPut(p);
  await replaysHeadless(env, p);

  // The page leaves the screen: the game is paused and saves its record, which must reach the
  // browser's local storage. (What the game kept before is dropped first, so what is there
  // afterwards was saved because the page was hidden.)
  await page.evaluate((key) => window.localStorage.removeItem(key), STORE);
  await setPageHidden(page, true);
  const stored = await storage(page, STORE);
  const record = stored === null ? undefined : JSON.parse(stored)[RECORD_KEY];
  check(record !== undefined, `hiding the page keeps the record in local storage (${stored})`);
  check(JSON.parse(record).sound === false, 'the record keeps sound off');
  await setPageHidden(page, false);
  checkNone(p.warnings, 'no warnings on the console');
  checkNone(p.errors, 'no script errors');
  return p;
}

// The session so far, saved by the page's button (whose tap is not the game's), replays headless
// from the same empty store to the same record and the same analytics events.
async function replaysHeadless(env, p) {
  const { page } = p;
  check(await page.locator('#recording').isVisible(), 'the page offers the session\'s recording');
  const tapsBefore = await page.evaluate(() => ({ ...window.holesiegeTouches }));
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#recording').tap()]);
  const recording = path.join(env.workDir, download.suggestedFilename());
  await download.saveAs(recording);
  check((await page.evaluate(() => window.holesiegeTouches)).down === tapsBefore.down, 'tapping the recording button does not touch the game');
  const frames = fs.readFileSync(recording, 'utf8').split('\n').filter((line) => line.includes('"frame"')).length;
  check(frames > 60, `the recording holds the session's frames (${frames})`);
  const replayed = replayHeadless(env.options.holesiege, recording, env.workDir);
  check(replayed.stderr === '', `the replay starts as the session did (${replayed.stderr.trim() || 'no notice'})`);
  check(JSON.parse(JSON.parse(replayed.store)[RECORD_KEY]).sound === false, 'the replay switches sound off as the session did');
  const played = analyticsLines(p.consoleLines);
  check(replayed.analytics.length > 0 && replayed.analytics.join('\n') === played.slice(0, replayed.analytics.length).join('\n'),
    `the replay sends the session's analytics events (${replayed.analytics.join(' ')})`);
}

// --- later visits ------------------------------------------------------------------------------

// Without a network the page comes from its service worker, and plays from the kept record.
async function offlineStart(env, p) {
  const { page } = p;
  const workers = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  check(workers, 'after the first visit the service worker looks after the page');
  await env.context.setOffline(true);
  await reloadAndStart(page, env, 'without a network the page reloads and starts');
  check(!(await openSettings(page)), 'offline, the game plays from the kept record: sound off, the gear silent');
  const still = await soundToggleLooksOff(page);
  check(still.off, `offline, the sound toggle still shows sound off (${JSON.stringify(still.colour)})`);
  await tapInterface(page, GEAR);
  await env.context.setOffline(false);
}

// A stored text that is not a record: the game starts anyway, and the text is kept aside in
// local storage, as the store keeps it aside on disk, through the saves that follow.
async function damagedStore(env, p) {
  const { page } = p;
  const damaged = '{"0123456789": "{\\"sound\\":fal';
  await page.evaluate(([key, text]) => window.localStorage.setItem(key, text), [STORE, damaged]);
  await reloadAndStart(page, env, 'with a damaged stored record the page starts');
  check(await storage(page, SET_ASIDE) === damaged, 'the damaged text is kept aside in local storage');
  await setPageHidden(page, true);  // a save
  await setPageHidden(page, false);
  const saved = await storage(page, STORE);
  check(saved !== damaged && JSON.parse(saved)[RECORD_KEY] !== undefined, 'the next save writes a readable record');
  await reloadAndStart(page, env, 'the page starts again from the new record');
  check(await storage(page, SET_ASIDE) === damaged, 'the damaged text is still kept after a save and a reload');
}

// A new build: its service worker installs, replaces the old one and its cache; the page then
// starts as the new build, the record as it was.
async function newBuild(env, p) {
  const { page } = p;
  const record = await storage(page, STORE);
  const oldCaches = await page.evaluate(() => caches.keys());
  const build = (file) => fs.readFileSync(path.join(env.served, file), 'utf8');
  t.publish(env.served, 'index.html', build('index.html').replace('</body>', '<p id="build-2" hidden></p>\n</body>'));
  t.publish(env.served, 'sw.js', build('sw.js').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-2'"));
  await reloadAndStart(page, env, 'the page starts while a new build comes');
  // The new worker installs and takes over once it has every file of the new build.
  const deadline = Date.now() + env.options.timeout * 1000;
  let kept = oldCaches;
  while (Date.now() < deadline && (kept.length !== 1 || oldCaches.includes(kept[0]))) {
    await page.waitForTimeout(200);
    kept = await page.evaluate(() => caches.keys());
  }
  check(kept.length === 1 && !oldCaches.includes(kept[0]), `the new build's cache replaces the old (${oldCaches} -> ${kept})`);
  await reloadAndStart(page, env, 'the new build starts');
  check(await page.locator('#build-2').count() === 1, 'the page is the new build');
  check(await storage(page, STORE) === record, 'the new build leaves the record as it was');
}

// A later visit goes on from the kept record: a record two levels further starts Level_3.
async function laterVisit(env, record) {
  const advanced = JSON.parse(record);
  advanced[RECORD_KEY] = JSON.stringify({ ...JSON.parse(advanced[RECORD_KEY]), currentLevel: 2 });
  const context = await env.browser.newContext(PHONE);
  await context.addInitScript(([key, text]) => window.localStorage.setItem(key, text), [STORE, JSON.stringify(advanced)]);
  const later = await openPage(context, env.url);
  const level3 = await waitForEvent(later.consoleLines, 'start', 'Level_3', env.options.timeout);
  check(level3 !== undefined, `a later visit goes on from the stored record${level3 ? `: ${level3}` : ''}`);
  checkNone(later.errors, 'no script errors');
  await context.close();
}

// --- a phone-class CPU -------------------------------------------------------------------------

// A speed figure against its budget: reported, never a failure (a loaded machine is slower;
// docs/performance.md keeps the figures).
function speedBudget(within, what) {
  console.log(`budget: ${within ? 'within' : 'OVER'}: ${what}`);
}

async function slowPhone(env) {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: BUDGET.cpuSlowdown });
  return { context, page, cdp };
}

// The first frame of five first visits (each in a fresh browser profile: nothing cached).
async function firstFrameOnPhone(env) {
  const times = [];
  for (let i = 0; i < 5; i++) {
    const { context, page } = await slowPhone(env);
    await page.goto(env.url, { waitUntil: 'load' });
    const loaded = await waitForFirstFrame(page, env.options.timeout * 2);
    if (loaded.error !== undefined) throw new Error(`the page failed on a slow CPU: ${loaded.error}`);
    times.push(loaded.firstFrame);
    await context.close();
  }
  const m = t.median(times);
  console.log(`measure: first frame ${m.toFixed(0)} ms after navigation start, CPU slowed ${BUDGET.cpuSlowdown} times ` +
    `(median of five first visits: ${times.map((x) => x.toFixed(0)).join(', ')} ms)`);
  speedBudget(m <= BUDGET.firstFrameMs, `on a phone-class CPU the first frame comes within ${BUDGET.firstFrameMs} ms (${m.toFixed(0)} ms)`);
}

// Level 1 played to its win from its scripted play on a 390 x 844 screen, on the slowed CPU; the
// game's work of every frame of those 30 s, and the analytics events, which must be the headless
// run's (headless takes the script's screen line; the page's canvas is that size).
async function scriptedWinOnPhone(env) {
  const script = path.join(root, 'tests', 'scenarios', 'level1_win_phone.ndjson');
  fs.writeFileSync(path.join(env.served, 'level1_win.ndjson'), t.recordingOf(fs.readFileSync(script, 'utf8'), 30));
  const headless = replayHeadless(env.options.holesiege, path.join(env.served, 'level1_win.ndjson'), env.workDir);
  const { context, page } = await slowPhone(env);
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  await page.goto(`${env.url}?seed=0&input=level1_win.ndjson`, { waitUntil: 'load' });
  await expectStarted(page, env.options.timeout * 2, 'the page replays level 1\'s scripted play');
  const from = await page.evaluate(() => window.holesiegeFrameWork.count);
  if (env.options.pictures) {
    await waitForEvent(consoleLines, 'start', 'Level_1', 60);
    await page.waitForFunction(() => window.holesiegeFrameWork.count > 22 * 60, null, { timeout: 120000 });
    await page.screenshot({ path: path.join(env.options.pictures, 'web_battle_390x844.png') });
  }
  const won = await waitForEvent(consoleLines, 'complete', 'Level_1', 180);
  check(won !== undefined, `the scripted play wins level 1${won ? `: ${won}` : ''}`);
  const work = await page.evaluate((first) => {
    const w = window.holesiegeFrameWork;
    const out = [];
    for (let n = Math.max(first, w.count - w.times.length); n < w.count; n++) out.push(w.times[n % w.times.length]);
    return out;
  }, from);
  const p95 = t.percentile(work, 95);
  console.log(`measure: the game's work per frame, CPU slowed ${BUDGET.cpuSlowdown} times, over level 1 won (${work.length} frames): ` +
    `95th percentile ${p95.toFixed(2)} ms, median ${t.median(work).toFixed(2)} ms, most ${Math.max(...work).toFixed(2)} ms`);
  speedBudget(p95 <= BUDGET.frameWorkMs, `on a phone-class CPU the game's work per frame stays within ${BUDGET.frameWorkMs} ms at the 95th percentile (${p95.toFixed(2)} ms)`);
  // The same events in the same order; their times may differ by a few frames over 30 s, as the
  // browser's maths library rounds some functions (sin, cos, pow) differently from the native one.
  const events = (lines) => lines.map((l) => { const e = JSON.parse(l); return `${e.status} ${e.name}`; });
  const played = analyticsLines(consoleLines);
  const wanted = headless.analytics.slice(0, played.length);
  check(played.length >= 2 && events(played).join(', ') === events(wanted).join(', '),
    `the page plays level 1 as headless does (${played.join(' ')}; headless ${wanted.join(' ')})`);
  await context.close();
}

// The installed app: standalone display, the notch and rounded corners of a tall phone.
async function installedPicture(env) {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'display-mode', value: 'standalone' }] });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  await page.goto(env.url, { waitUntil: 'load' });
  await expectStarted(page, env.options.timeout, 'the installed page starts');
  const box = await page.locator('#game').boundingBox();
  check(box.y === 47 && box.y + box.height === PHONE.viewport.height - 34, `the game keeps clear of the notch (${JSON.stringify(box)})`);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(env.options.pictures, 'web_installed_390x844.png') });
  await context.close();
}

// --- the run -----------------------------------------------------------------------------------

async function start(options) {
  for (const file of ['index.html', 'page.js', 'sw.js', 'manifest.webmanifest', 'holesiege-data.js', 'holesiege.js',
    'holesiege.wasm', 'holesiege.data', 'sizes.txt']) {
    if (!fs.existsSync(path.join(options.build, file))) t.skip(`${path.join(options.build, file)} is missing (run scripts/build-web)`);
  }
  if (!fs.existsSync(options.holesiege)) t.skip(`${options.holesiege} is missing (the native game replays the page's recording)`);
  const chromium = t.findChromium();
  if (!chromium) t.skip('no chromium on PATH and no CHROMIUM set');
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch {
    t.skip('playwright-core is not installed (npm ci in web/)');
  }
  const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'holesiege-page-test-'));
  const served = path.join(workDir, 'served');
  fs.mkdirSync(served);
  t.servedCopy(options.build, served);
  const port = await t.freePort();
  // The server's request log is shown only when the test fails.
  const server = spawn(path.join(root, 'scripts', 'serve-web'), ['--port', String(port), '--dir', served], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  const env = { options, workDir, served, server, serverLog: '', url: `http://127.0.0.1:${port}/` };
  server.stderr.on('data', (chunk) => { env.serverLog += chunk; });
  await t.waitForServer(env.url, 10);
  env.browser = await playwright.chromium.launch({ executablePath: chromium, headless: true, args: t.chromiumArgs() });
  return env;
}

async function run(options) {
  if (options.pictures) fs.mkdirSync(options.pictures, { recursive: true });
  const env = await start(options);
  let p;
  try {
    env.context = await env.browser.newContext(PHONE);
    p = await firstVisit(env);
    const record = await storage(p.page, STORE);
    await offlineStart(env, p);
    await damagedStore(env, p);
    await newBuild(env, p);
    await env.context.close();
    await laterVisit(env, record);
    await firstFrameOnPhone(env);
    await scriptedWinOnPhone(env);
    if (options.pictures) await installedPicture(env);
  } catch (error) {
    if (p && p.consoleLines.length) console.error(`browser console:\n${p.consoleLines.slice(-40).join('\n')}`);
    if (env.serverLog) console.error(`page server log:\n${env.serverLog.trimEnd().split('\n').slice(-40).join('\n')}`);
    throw error;
  } finally {
    await env.browser.close();
    env.server.kill();
    fs.rmSync(env.workDir, { recursive: true, force: true });
  }
}

run(parseArgs(process.argv.slice(2))).then(
  () => {
    console.log('web page test: passed');
    process.exit(0);
  },
  (error) => {
    console.error(`FAILED: web page test: ${error.message}`);
    process.exit(1);
  },
);
