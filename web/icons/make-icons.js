// Draws the page's app icons with the game itself: the native window, under a virtual X
// server, shows the lobby of a fresh record at 1080 x 1920; the title and the hole below it,
// cut square out of that picture, become the icons (icon-192.png, icon-512.png) and, cut
// wider so that a phone's round or squircle mask keeps them whole, maskable-512.png.
//
// Usage (after a native build; needs xvfb-run, as scripts/screenshot):
//   node web/icons/make-icons.js [--holesiege build/src/app/holesiege]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { PNG } = require('pngjs');

const root = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);
const holesiege = args[0] === '--holesiege' ? path.resolve(args[1]) : path.join(root, 'build', 'src', 'app', 'holesiege');

// The lobby as the game draws it, 2.2 s in (the title has settled, stickmen run on the field).
function renderLobby(dir) {
  const content = path.join(dir, 'content');
  fs.cpSync(path.join(root, 'content'), content, { recursive: true });
  const render = JSON.parse(fs.readFileSync(path.join(content, 'render.json'), 'utf8'));
  Object.assign(render, { windowWidth: 1080, windowHeight: 1920 });
  fs.writeFileSync(path.join(content, 'render.json'), JSON.stringify(render));
  const shot = path.join(dir, 'lobby.png');
  execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x2048x24', holesiege, '--content', content,
    '--data-dir', path.join(dir, 'data'), '--screenshot', shot, '--seconds', '2.2'], { stdio: 'inherit' });
  return PNG.sync.read(fs.readFileSync(shot));
}

// The square of `image` at (x, y) of side `side`, scaled to `size` by averaging each target
// pixel's source area.
function cutSquare(image, x, y, side, size) {
  const out = new PNG({ width: size, height: size });
  const k = side / size;
  for (let ty = 0; ty < size; ty++) {
    for (let tx = 0; tx < size; tx++) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let sy = Math.floor(y + ty * k); sy < Math.floor(y + (ty + 1) * k); sy++) {
        for (let sx = Math.floor(x + tx * k); sx < Math.floor(x + (tx + 1) * k); sx++) {
          const i = (sy * image.width + sx) * 4;
          for (let c = 0; c < 3; c++) sum[c] += image.data[i + c];
          n++;
        }
      }
      const o = (ty * size + tx) * 4;
      for (let c = 0; c < 3; c++) out.data[o + c] = Math.round(sum[c] / n);
      out.data[o + 3] = 255;
    }
  }
  return PNG.sync.write(out, { colorType: 2 });
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'holesiege-icons-'));
try {
  const lobby = renderLobby(dir);
  // The title "HOLE SIEGE" and the hole under it, in the 1080 x 1920 picture.
  const icon = { x: 180, y: 390, side: 720 };
  const maskable = { x: 90, y: 300, side: 900 };
  const write = (name, cut, size) => {
    fs.writeFileSync(path.join(__dirname, name), cutSquare(lobby, cut.x, cut.y, cut.side, size));
    console.log(`make-icons: web/icons/${name}`);
  };
  write('icon-192.png', icon, 192);
  write('icon-512.png', icon, 512);
  write('maskable-512.png', maskable, 512);
} finally {
  fs.rmSync(dir, { recursive: true, force: true });
}
