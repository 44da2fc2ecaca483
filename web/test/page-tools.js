// What the browser test (page-test.js) plays the page with: the served folder, Chromium, the
// pictures it takes and the recordings it replays.
'use strict';

const fs = require('fs');
const net = require('net');
const path = require('path');
const { execFileSync } = require('child_process');

const SKIP = 77;

// HS_REQUIRE_WEB=1 (scripts/test) makes what would be a skip a failure.
function skip(why) {
  if (process.env.HS_REQUIRE_WEB === '1') {
    console.log(`FAILED: web page test: ${why} (HS_REQUIRE_WEB=1: the browser test must run)`);
    process.exit(1);
  }
  console.log(`SKIP: web page test: ${why}`);
  process.exit(SKIP);
}

function check(condition, what) {
  if (!condition) throw new Error(what);
  console.log(`ok: ${what}`);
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

function chromiumArgs() {
  const args = [
    // WebGL 2 without a GPU: ANGLE on SwiftShader, Chromium's software renderer.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // Nothing but the page on 127.0.0.1 talks to the network.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--disable-default-apps', '--disable-extensions',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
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

// The folder the test serves: the build's files, linked, so that the test can publish "a new
// build" there (new files in place of the links) without touching build-web/.
function servedCopy(build, dir) {
  for (const entry of fs.readdirSync(build, { withFileTypes: true })) {
    if (entry.isFile() && /^(index\.html|page\.js|sw\.js|manifest\.webmanifest|holesiege[^/]*)$/.test(entry.name.replace(/\.(gz|br)$/, ''))) {
      fs.symlinkSync(path.join(build, entry.name), path.join(dir, entry.name));
    }
  }
  fs.symlinkSync(path.join(build, 'icons'), path.join(dir, 'icons'));
}

// Replaces FILE of the served folder (and its compressed twins) by `text`.
function publish(dir, file, text) {
  const zlib = require('zlib');
  for (const ending of ['', '.gz', '.br']) fs.rmSync(path.join(dir, file + ending), { force: true });
  fs.writeFileSync(path.join(dir, file), text);
  fs.writeFileSync(path.join(dir, `${file}.gz`), zlib.gzipSync(text, { level: 9 }));
  fs.writeFileSync(path.join(dir, `${file}.br`), zlib.brotliCompressSync(text));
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

// The colour of a PNG at a point of the interface's reference (1080 units across).
function colourAt(png, at) {
  const { PNG } = require('pngjs');
  const image = PNG.sync.read(png);
  const k = image.width / 1080;
  const i = (Math.round(at.y * k) * image.width + Math.round(at.x * k)) * 4;
  return { r: image.data[i], g: image.data[i + 1], b: image.data[i + 2] };
}

// A hand-written script (lines with their times, no frames) as a recording of frames of 1/60 s
// up to `seconds`: each line goes with the first frame that reaches its time, as the headless
// runner hands it out. Replayed in the page, the game plays exactly as it does headless,
// however long the browser's frames take.
function recordingOf(script, seconds) {
  const lines = script.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
  const frame = Math.fround(1 / 60);  // the game's float frame, summed into its double clock
  const out = [];
  let clock = 0;
  let next = 0;
  while (clock < seconds) {
    clock += frame;
    out.push(JSON.stringify({ t: clock, frame }));
    for (; next < lines.length && lines[next].t <= clock; next++) out.push(JSON.stringify({ ...lines[next], t: clock }));
  }
  return `${out.join('\n')}\n`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

module.exports = {
  SKIP, skip, check, findChromium, chromiumArgs, freePort, waitForServer, servedCopy, publish,
  distinctColours, colourAt, recordingOf, median, percentile,
};
