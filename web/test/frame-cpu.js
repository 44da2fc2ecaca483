// The game's CPU time per frame in the page, for comparing builds on a machine that is busy
// with other work (the throttled figures of the browser test move with the machine's load).
//
//   node web/test/frame-cpu.js BUILD-DIR [BUILD-DIR ...] [--rounds N]
//
// Each build (a folder laid out as build-web/) is served and replays level 1's phone script
// to its win, unthrottled, in headless Chromium at 390 x 844; a trace of the page records the
// thread time of each animation-frame callback (the game's step and its drawing handed to
// WebGL), which other load changes much less than the wall time. The builds take turns, N
// rounds (2 unless told), and each run prints its frames' median, 90th and 95th percentiles
// and mean, in milliseconds. Needs web/node_modules (tests/web/run-page-test installs it).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const t = require('./page-tools');
const playwright = require('playwright-core');

const root = path.join(__dirname, '..', '..');
const script = path.join(root, 'tests', 'scenarios', 'level1_win_phone.ndjson');
const winFrames = 1680;  // the script's win comes at 28.2 s: 1,692 frames

async function runOnce(build) {
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'frame-cpu-'));
  t.servedCopy(path.resolve(build), served);
  fs.writeFileSync(path.join(served, 'level1.ndjson'), t.recordingOf(fs.readFileSync(script, 'utf8'), 30));
  const port = await t.freePort();
  const server = spawn(path.join(root, 'scripts', 'serve-web'), ['--port', String(port), '--dir', served], { stdio: 'ignore' });
  let browser;
  try {
    const url = `http://127.0.0.1:${port}/`;
    await t.waitForServer(url, 10);
    browser = await playwright.chromium.launch({ executablePath: t.findChromium(), headless: true, args: t.chromiumArgs() });
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const events = [];
    cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
    const traced = new Promise((resolve) => cdp.on('Tracing.tracingComplete', resolve));
    await page.goto(`${url}?seed=0&input=level1.ndjson`, { waitUntil: 'load' });
    // From the lobby's third second (the page and the wasm compiled) to the win.
    await page.waitForFunction(() => window.holesiegeFrameWork && window.holesiegeFrameWork.count > 120, null, { timeout: 60000 });
    await cdp.send('Tracing.start', { categories: 'devtools.timeline', transferMode: 'ReportEvents' });
    await page.waitForFunction((n) => window.holesiegeFrameWork.count > n, winFrames, { timeout: 300000, polling: 500 });
    await cdp.send('Tracing.end');
    await traced;
    return events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' && e.tdur).map((e) => e.tdur / 1000);
  } finally {
    if (browser) await browser.close();
    server.kill();
    fs.rmSync(served, { recursive: true, force: true });
  }
}

// The same ranks as the browser test's figures (page-tools).
function summary(ms) {
  const at = (p) => t.percentile(ms, p).toFixed(3);
  const mean = (ms.reduce((a, b) => a + b, 0) / ms.length).toFixed(3);
  return `${ms.length} frames, ms: median ${t.median(ms).toFixed(3)} p90 ${at(90)} p95 ${at(95)} mean ${mean}`;
}

(async () => {
  const args = process.argv.slice(2);
  const roundsAt = args.indexOf('--rounds');
  const rounds = roundsAt >= 0 ? Number(args.splice(roundsAt, 2)[1]) : 2;
  if (args.length === 0 || !(rounds > 0)) {
    console.error('usage: node web/test/frame-cpu.js BUILD-DIR [BUILD-DIR ...] [--rounds N]');
    process.exit(2);
  }
  if (!t.findChromium()) {
    console.error('frame-cpu: no Chromium (scripts/setup chromium)');
    process.exit(2);
  }
  for (let round = 1; round <= rounds; ++round) {
    for (const build of args) console.log(`${build} (round ${round}): ${summary(await runOnce(build))}`);
  }
})().catch((e) => {
  console.error(`frame-cpu: ${e.message}`);
  process.exit(1);
});
