// Plays the web build in headless Chromium as a player on a phone would: the page loads (its
// game and data sent compressed), the game draws its first frame, the settings panel is opened
// by touch and sound switched off (the click is heard before and not after), the canvas is
// tapped, and the "Level_1" start event appears on the browser console. The page's recording
// button saves the session, which the native game replays headless to the same record and
// the same analytics events. Hiding the page pauses the game, which saves the record into the
// browser's local storage; a reload comes back with sound still off (silent, its toggle grey),
// and a later visit goes on from the record. Every tap is instant, as Playwright's are: a
// press and its release reach the game between the same two frames.
//
// Usage: node web/test/page-test.js [--build DIR] [--holesiege EXE] [--timeout SECONDS] [--screenshot FILE]
//   --holesiege  the native game that replays the recording (default build/src/app/holesiege)
// Environment: CHROMIUM  the browser to drive (default: chromium from PATH)
// Exits 0 when the page plays, 1 when it does not, 77 (ctest's skip) when Chromium or the build
// is missing.
'use strict';

const fs = require('fs');
const net = require('net');
const path = require('path');
const os = require('os');
const { spawn, spawnSync, execFileSync } = require('child_process');

const SKIP = 77;
const root = path.resolve(__dirname, '..', '..');

function parseArgs(argv) {
  const options = {
    build: path.join(root, 'build-web'), holesiege: path.join(root, 'build', 'src', 'app', 'holesiege'), timeout: 30,
    screenshot: null,
  };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--build') options.build = path.resolve(argv[++i]);
    else if (argv[i] === '--holesiege') options.holesiege = path.resolve(argv[++i]);
    else if (argv[i] === '--timeout') options.timeout = Number(argv[++i]);
    else if (argv[i] === '--screenshot') options.screenshot = path.resolve(argv[++i]);
    else {
      console.error(`page-test: unknown option ${argv[i]}`);
      process.exit(2);
    }
  }
  return options;
}

// HS_REQUIRE_WEB=1 (scripts/test) makes what would be a skip a failure.
function skip(why) {
  if (process.env.HS_REQUIRE_WEB === '1') {
    console.log(`FAILED: web page test: ${why} (HS_REQUIRE_WEB=1: the browser test must run)`);
    process.exit(1);
  }
  console.log(`SKIP: web page test: ${why}`);
  process.exit(SKIP);
}

function findChromium() {
  if (process.env.CHROMIUM) return fs.existsSync(process.env.CHROMIUM) ? process.env.CHROMIUM : null;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForServer(url, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    try {
      const response = await fetch(url);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`the page server did not answer at ${url}`);
}

// Counts the distinct colours of a PNG screenshot, up to a small limit: a blank canvas has one.
function distinctColours(png, limit = 16) {
  const { PNG } = require('pngjs');
  const image = PNG.sync.read(png);
  const seen = new Set();
  for (let i = 0; i < image.data.length && seen.size < limit; i += 4) {
    seen.add(image.data.readUInt32BE(i));
  }
  return seen.size;
}

// The store key under which the game keeps the player's record.
const RECORD_KEY = '0123456789';

// Where the interface puts the settings widget, in its 1080-unit-wide reference (from the top
// left, y down; content/templates/ui/interface.json): the gear, and the sound toggle's middle
// once the panel is open.
const GEAR = { x: 115, y: 120 };
const SOUND_TOGGLE = { x: 115, y: 299, size: 148 };

// Sounds the page's audio has started: every sound the game plays is one buffer source started
// on a Web Audio context (emscripten's OpenAL). Counted from before the page's scripts run.
function countSoundStarts() {
  window.holesiegeSoundStarts = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.holesiegeSoundStarts++;
    return start.apply(this, args);
  };
}

async function soundStarts(page) {
  return page.evaluate(() => window.holesiegeSoundStarts);
}

// Taps the canvas at a point of the interface's reference (1080 units across the canvas): an
// instant touch, its start and end sent together.
async function tapInterface(page, box, at) {
  const k = box.width / 1080;
  await page.touchscreen.tap(box.x + at.x * k, box.y + at.y * k);
}

// The analytics lines of the browser's console, as the game writes them to analytics.ndjson.
function analyticsLines(consoleLines) {
  return consoleLines.filter((line) => line.startsWith('analytics ')).map((line) => line.slice('analytics '.length));
}

// Saves the session's recording with the page's button (tapped, as a player would) into DIR.
async function saveRecording(page, dir) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#recording').tap()]);
  const file = path.join(dir, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

// Replays a recording with the native game, headless, from an empty data folder; its store,
// analytics lines and standard error.
function replayHeadless(holesiege, recording, dir) {
  const data = path.join(dir, 'replayed');
  const result = spawnSync(holesiege, ['--headless', '--input', recording, '--data-dir', data], { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`the replay exited with ${result.status}: ${result.stderr}`);
  const read = (name) => (fs.existsSync(path.join(data, name)) ? fs.readFileSync(path.join(data, name), 'utf8') : '');
  return {
    store: read('store.json'), analytics: read('analytics.ndjson').split('\n').filter((l) => l), stderr: result.stderr,
  };
}

// The colour of the canvas at a point of the interface's reference.
async function colourAt(canvas, box, at) {
  const { PNG } = require('pngjs');
  const image = PNG.sync.read(await canvas.screenshot());
  const k = image.width / 1080;
  const i = (Math.round(at.y * k) * image.width + Math.round(at.x * k)) * 4;
  return { r: image.data[i], g: image.data[i + 1], b: image.data[i + 2] };
}

// The sound toggle's face beside its speaker: green while sound is on, grey once it is off.
async function soundToggleLooksOff(canvas, box) {
  const t = SOUND_TOGGLE;
  const c = await colourAt(canvas, box, { x: t.x - 0.25 * t.size, y: t.y + 0.2 * t.size });
  return { off: Math.abs(c.r - c.g) < 30 && c.b >= c.r, colour: c };
}

async function waitForFirstFrame(page, seconds) {
  await page.waitForFunction(() => window.holesiegeFirstFrame !== undefined || window.holesiegeError !== undefined,
    null, { timeout: seconds * 1000 });
  return page.evaluate(() => ({ firstFrame: window.holesiegeFirstFrame, error: window.holesiegeError }));
}

async function waitForStart(consoleLines, level, seconds) {
  const find = () => consoleLines.find((line) => line.startsWith('analytics ') && line.includes(`"${level}"`) &&
    line.includes('"start"'));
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

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok: ${what}`);
}

async function run(options) {
  for (const file of ['index.html', 'page.js', 'holesiege-data.js', 'holesiege.js', 'holesiege.wasm', 'holesiege.data']) {
    if (!fs.existsSync(path.join(options.build, file))) skip(`${path.join(options.build, file)} is missing (run scripts/build-web)`);
  }
  if (!fs.existsSync(options.holesiege)) skip(`${options.holesiege} is missing (the native game replays the page's recording)`);
  const chromium = findChromium();
  if (!chromium) skip('no chromium on PATH and no CHROMIUM set');
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch {
    skip('playwright-core is not installed (npm ci in web/)');
  }

  const port = await freePort();
  const url = `http://127.0.0.1:${port}/`;
  // The server's request log is shown only when the test fails.
  const server = spawn(path.join(root, 'scripts', 'serve-web'), ['--port', String(port), '--dir', options.build], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let serverLog = '';
  server.stderr.on('data', (chunk) => { serverLog += chunk; });
  const args = [
    // WebGL 2 without a GPU: ANGLE on SwiftShader, Chromium's software renderer.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // Nothing but the page on 127.0.0.1 talks to the network.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--disable-default-apps', '--disable-extensions',
    '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

  let browser;
  const consoleLines = [];
  const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'holesiege-page-test-'));
  try {
    await waitForServer(url, 10);
    browser = await playwright.chromium.launch({ executablePath: chromium, headless: true, args });
    // A phone in portrait: 9:16 with touch.
    const context = await browser.newContext({
      viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1,
    });
    const page = await context.newPage();
    const pageErrors = [];
    const encodings = {};  // file name -> the Content-Encoding it came with
    page.on('console', (message) => consoleLines.push(message.text()));
    page.on('pageerror', (error) => pageErrors.push(error.message));
    await page.addInitScript(countSoundStarts);
    page.on('response', async (response) => {
      const name = new URL(response.url()).pathname.split('/').pop();
      encodings[name] = (await response.allHeaders())['content-encoding'] || 'none';
    });

    await page.goto(url, { waitUntil: 'load' });
    const loaded = await waitForFirstFrame(page, options.timeout);
    check(loaded.error === undefined, `the page loads without error${loaded.error ? ` (${loaded.error})` : ''}`);
    const webgl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
    check(webgl, 'the browser offers WebGL 2');
    console.log(`measure: first frame ${loaded.firstFrame.toFixed(0)} ms after navigation start`);
    for (const file of ['holesiege.wasm', 'holesiege.data', 'holesiege.js']) {
      check(encodings[file] === 'gzip', `${file} is served compressed (${encodings[file]})`);
    }

    // Give the game a few frames to draw the field, then look at what the player sees.
    await page.waitForTimeout(500);
    const canvas = page.locator('#game');
    if (options.screenshot) await page.screenshot({ path: options.screenshot });
    const colours = distinctColours(await canvas.screenshot());
    check(colours > 1, `the canvas is not blank (${colours}${colours >= 16 ? '+' : ''} colours)`);

    const box = await canvas.boundingBox();
    // The lobby's settings: the gear opens the panel with a click that is heard...
    const beforeGear = await soundStarts(page);
    await tapInterface(page, box, GEAR);
    await page.waitForTimeout(800);
    const afterGear = await soundStarts(page);
    check(afterGear > beforeGear, `opening the settings panel by touch plays its click (${afterGear - beforeGear} sound)`);
    // ...the sound toggle switches sound off, and from then on nothing is heard.
    const before = await soundToggleLooksOff(canvas, box);
    check(!before.off, `the open panel's sound toggle shows sound on (${JSON.stringify(before.colour)})`);
    await tapInterface(page, box, SOUND_TOGGLE);
    await page.waitForTimeout(300);
    const toggled = await soundToggleLooksOff(canvas, box);
    check(toggled.off, `the sound toggle turns grey when touched (${JSON.stringify(toggled.colour)})`);
    await tapInterface(page, box, GEAR);
    await page.waitForTimeout(500);
    check(await soundStarts(page) === afterGear, 'with sound off, closing the panel is silent');

    const tapsBefore = await page.evaluate(() => ({ ...window.holesiegeTouches }));
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.6);
    const touches = await page.evaluate(() => window.holesiegeTouches);
    check(touches.down === tapsBefore.down + 1 && touches.up === tapsBefore.up + 1,
      `the tap reaches the game as one press and release (${JSON.stringify(touches)})`);
    const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    check(size[0] === 405 && size[1] === 720, `the canvas has the screen's pixels (${size.join(' x ')})`);

    const level1 = await waitForStart(consoleLines, 'Level_1', options.timeout);
    check(level1 !== undefined, `the console shows the Level_1 start event${level1 ? `: ${level1}` : ''}`);

    // The session so far, saved by the page's button (whose tap is not the game's), replays
    // headless from the same empty store to the same record and the same analytics events.
    check(await page.locator('#recording').isVisible(), 'the page offers the session\'s recording');
    const tapsBeforeSave = await page.evaluate(() => ({ ...window.holesiegeTouches }));
    const recording = await saveRecording(page, workDir);
    const savedTaps = await page.evaluate(() => window.holesiegeTouches);
    check(savedTaps.down === tapsBeforeSave.down, 'tapping the recording button does not touch the game');
    const frames = fs.readFileSync(recording, 'utf8').split('\n').filter((line) => line.includes('"frame"')).length;
    check(frames > 60, `the recording holds the session's frames (${frames})`);
    const replayed = replayHeadless(options.holesiege, recording, workDir);
    check(replayed.stderr === '', `the replay starts as the session did (${replayed.stderr.trim() || 'no notice'})`);
    const replayedRecord = JSON.parse(JSON.parse(replayed.store)[RECORD_KEY]);
    check(replayedRecord.sound === false, 'the replay switches sound off as the session did');
    const played = analyticsLines(consoleLines);
    check(replayed.analytics.length > 0 && replayed.analytics.join('\n') === played.slice(0, replayed.analytics.length).join('\n'),
      `the replay sends the session's analytics events (${replayed.analytics.join(' ')})`);

    // The page leaves the screen: the game is paused and saves its record, which must reach
    // the browser's local storage.
    // (Whatever the game kept before is dropped first, so what is there afterwards was saved
    // because the page was hidden.)
    await page.evaluate(() => window.localStorage.removeItem('holesiege.store'));
    await setPageHidden(page, true);
    const stored = await page.evaluate(() => window.localStorage.getItem('holesiege.store'));
    const record = stored === null ? undefined : JSON.parse(stored)[RECORD_KEY];
    check(record !== undefined, `hiding the page keeps the record in local storage (${stored})`);
    check(JSON.parse(record).sound === false, 'the record keeps sound off');
    await setPageHidden(page, false);

    // Reloaded, the game comes back with sound off: its lobby's gear is silent and the toggle grey.
    await page.reload({ waitUntil: 'load' });
    const reloaded = await waitForFirstFrame(page, options.timeout);
    check(reloaded.error === undefined, `the reloaded page starts${reloaded.error ? ` (${reloaded.error})` : ''}`);
    await page.waitForTimeout(500);
    const reloadedBox = await canvas.boundingBox();
    const beforeReloadedGear = await soundStarts(page);
    await tapInterface(page, reloadedBox, GEAR);
    await page.waitForTimeout(800);
    check(await soundStarts(page) === beforeReloadedGear, 'after a reload sound is still off: the gear is silent');
    const still = await soundToggleLooksOff(canvas, reloadedBox);
    check(still.off, `after a reload the sound toggle still shows sound off (${JSON.stringify(still.colour)})`);

    check(pageErrors.length === 0, `no script errors${pageErrors.length ? `: ${pageErrors.join('; ')}` : ''}`);
    await page.close();

    // A later visit goes on from the kept record: a record two levels further starts Level_3.
    // (It is put in place before the page's scripts run; closing the first page saved again.)
    const advanced = JSON.parse(stored);
    advanced[RECORD_KEY] = JSON.stringify({ ...JSON.parse(record), currentLevel: 2 });
    const later = await context.newPage();
    later.on('console', (message) => consoleLines.push(message.text()));
    later.on('pageerror', (error) => pageErrors.push(error.message));
    await later.addInitScript((text) => window.localStorage.setItem('holesiege.store', text), JSON.stringify(advanced));
    consoleLines.length = 0;
    await later.goto(url, { waitUntil: 'load' });
    const level3 = await waitForStart(consoleLines, 'Level_3', options.timeout);
    check(level3 !== undefined, `a later visit goes on from the stored record${level3 ? `: ${level3}` : ''}`);

    check(pageErrors.length === 0, `no script errors${pageErrors.length ? `: ${pageErrors.join('; ')}` : ''}`);
    return true;
  } catch (error) {
    if (consoleLines.length) console.error(`browser console:\n${consoleLines.slice(-40).join('\n')}`);
    if (serverLog) console.error(`page server log:\n${serverLog.trimEnd()}`);
    throw error;
  } finally {
    if (browser) await browser.close();
    server.kill();
    fs.rmSync(workDir, { recursive: true, force: true });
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
