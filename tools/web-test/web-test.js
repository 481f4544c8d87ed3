// Drives the browser build in headless chromium as a player would: load, first frame, play,
// a level, a block dragged into the pit, play, the win dialog, a reload that keeps the level
// done. Screenshots go to the folder given by --shots. Any console error or page error fails.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
const opt = (name, def) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : def;
};
const root = path.resolve(opt('--dir', 'build/web'));
const shots = opt('--shots', '');
// The system's chromium: a path, or a name looked up on PATH.
function onPath(name) {
  if (name.includes('/')) return name;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, name);
    if (dir && fs.existsSync(p)) return p;
  }
  return name;
}
const chromium = onPath(opt('--chromium', process.env.CHROMIUM || 'chromium'));
// --figures: measure instead of play (frames per second on three screens at 1280 x 720).
const figuresOnly = args.includes('--figures');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, fn, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

class Game {
  constructor(page, touch) {
    this.page = page;
    this.touch = touch;
  }
  state() {
    return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._cogwork_state())));
  }
  async control(name) {
    const t = await this.page.evaluate((n) => UTF8ToString(Module.ccall('cogwork_control', 'number', ['string'], [n])), name);
    if (!t) return null;
    const [x, y] = t.split(' ').map(Number);
    return { x, y };
  }
  async world(x, y) {
    const t = await this.page.evaluate((a, b) => UTF8ToString(Module._cogwork_world(a, b)), x, y);
    const [px, py] = t.split(' ').map(Number);
    return { x: px, y: py };
  }
  // Waits for the control to be on screen, then taps (or clicks) its centre.
  async press(name) {
    const p = await until('control ' + name, () => this.control(name));
    await this.tap(p);
    return p;
  }
  async tap(p) {
    if (this.touch) {
      await this.page.touchscreen.tap(p.x, p.y);
    } else {
      await this.page.mouse.click(p.x, p.y);
    }
  }
  // A drag over several frames, as a finger or the mouse makes it.
  async drag(points) {
    const [first, ...rest] = points;
    if (this.touch) {
      await this.page.touchscreen.touchStart(first.x, first.y);
      for (const p of rest) await this.moveInSteps(p, (x, y) => this.page.touchscreen.touchMove(x, y));
      await sleep(100);
      await this.page.touchscreen.touchEnd();
    } else {
      await this.page.mouse.move(first.x, first.y);
      await this.page.mouse.down();
      for (const p of rest) await this.moveInSteps(p, (x, y) => this.page.mouse.move(x, y));
      await sleep(100);
      await this.page.mouse.up();
    }
  }
  async moveInSteps(to, move) {
    const from = this.last || to;
    for (let i = 1; i <= 10; i++) {
      await move(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10);
      await sleep(30);
    }
    this.last = to;
  }
  scene() {
    return this.state().then((s) => s.scene);
  }
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
}

let passed = 0;

// The player's way from the menu to a won level 1: play, (the first start's tutorial, left for
// the level selection), level 1, a block pulled from the tools strip into the pit, play, the win dialog.
async function playLevel1(game, name) {
  const page = game.page;
  await game.press('PlayButton');
  await until('the tutorial or the level selection', async () => ['TrainingScene1', 'LevelsScene'].includes(await game.scene()));
  if ((await game.scene()) === 'TrainingScene1') {
    await sleep(1000);
    await game.press('TutorialExitButton');
  }
  await until('the level selection', async () => (await game.scene()) === 'LevelsScene');
  await sleep(1000);
  await shot(page, `web_${name}_levels.png`);
  await game.press('Level1');
  await until('level 1', async () => (await game.scene()) === 'PlayScene');
  await sleep(2500);  // the opening zoom
  const tool = await until('the block tool', () => game.control('Tool_rectangle'));
  const pit = await game.world(0.5, -6.9);
  game.last = tool;
  await game.drag([tool, { x: (tool.x + pit.x) / 2, y: Math.min(tool.y, pit.y) }, pit]);
  await sleep(500);
  const built = await game.state();
  if (!built.buildObjects.length) throw new Error(`${name}: the block did not land in the pit`);
  await shot(page, `web_${name}_built.png`);
  const syncs = await page.evaluate(() => Module.cogworkSyncs || 0);
  await game.press('PlayButton');
  await until('the level won', async () => (await game.state()).isWin === true, 40000);
  // The dialog slides in: its Next button comes on screen and stops.
  const inView = (p) => p && p.x > 0 && p.y > 0 && p.x < page.viewport().width && p.y < page.viewport().height;
  let before = null;
  await until('the win dialog', async () => {
    const p = await game.control('NextButton');
    const still = inView(p) && before && p.x === before.x && p.y === before.y;
    before = p;
    await sleep(250);
    return still;
  }, 30000);
  await sleep(500);
  await shot(page, `web_${name}_won.png`);
  // The win is saved, and the save is copied to IndexedDB.
  await until('the store written back', () => page.evaluate((n) => (Module.cogworkSyncs || 0) > n, syncs));
}

// Each screen at 1280 x 720: frames the page shows per second when every animation frame is
// drawn, and the cost of a whole frame run back to back (the game's step, drawing, the canvas).
async function measure(browser, url, errors) {
  for (const [name, query] of [['menu', ''], ['level selection', '?scene=LevelsScene'], ['level 12', '?level=12']]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') errors.push(`${name}: console: ${m.text()}`); });
    page.on('pageerror', (e) => errors.push(`${name}: page: ${e.message}`));
    await page.setViewport({ width: 1280, height: 720 });
    const t0 = Date.now();
    await page.goto(url + query, { waitUntil: 'load' });
    await until('the first frame', () => page.evaluate(() => window.Module && Module.cogworkFrames > 0), 30000);
    const first = await page.evaluate(() => Math.round(window.cogworkFirstFrameAt));
    await sleep(4000);  // openings and zooms settle
    await page.evaluate(() => Module._cogwork_keep_drawing(1));
    await sleep(500);
    const f0 = await page.evaluate(() => Module.cogworkFrames);
    await sleep(5000);
    const f1 = await page.evaluate(() => Module.cogworkFrames);
    await page.evaluate(() => Module._cogwork_keep_drawing(0));
    const ms = await page.evaluate(() => Module._cogwork_bench(300));
    console.log(JSON.stringify({ screen: name, firstFrameMs: first, pageFps: +((f1 - f0) / 5).toFixed(1),
                                 frameMs: +(ms / 300).toFixed(2), unpacedFps: +(300000 / ms).toFixed(1) }));
    await context.close();
  }
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cogwork-web-test-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                 '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags, userDataDir: profile });
  const errors = [];
  const figures = {};
  try {
    if (figuresOnly) {
      await measure(browser, url, errors);
      return;
    }
    {
      // A bad option in the address is told on the page; nothing starts.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('pageerror', (e) => errors.push(`bad option: page: ${e.message}`));
      await page.goto(url + '?level=nope', { waitUntil: 'load' });
      const told = await until('the bad option told', () => page.evaluate(() => {
        const t = document.getElementById('status').textContent;
        return t.includes('--level') ? t : '';
      }));
      if (await page.evaluate(() => Module.cogworkFrames > 0)) throw new Error('a bad option still started the game');
      console.log(`bad option: "${told}"`);
      passed += 1;
      await context.close();
    }
    for (const view of [{ name: 'phone', width: 844, height: 390, touch: true }, { name: 'desktop', width: 1280, height: 720, touch: false }]) {
      // A context of its own: the store the phone run left is not the desktop run's.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('console', (m) => {
        if (m.type() === 'error') errors.push(`${view.name}: console: ${m.text()}`);
      });
      page.on('pageerror', (e) => errors.push(`${view.name}: page: ${e.message}`));
      page.on('requestfailed', (r) => errors.push(`${view.name}: request failed: ${r.url()}`));
      await page.setViewport({ width: view.width, height: view.height, hasTouch: view.touch, isMobile: view.touch });
      const game = new Game(page, view.touch);
      const t0 = Date.now();
      await page.goto(url, { waitUntil: 'load' });
      const loadedAt = Date.now();
      await until('the first frame', () => page.evaluate(() => window.Module && Module.cogworkFrames > 0), 30000);
      figures[view.name + 'FirstFrameMs'] = await page.evaluate(() => Math.round(window.cogworkFirstFrameAt));
      console.log(`${view.name}: first frame ${figures[view.name + 'FirstFrameMs']} ms after navigation start (load ${loadedAt - t0} ms)`);
      await sleep(300);
      await shot(page, `web_${view.name}_menu.png`);
      await playLevel1(game, view.name);
      // Reloaded, the page reads the store back from IndexedDB: level 1 is still done.
      await page.reload({ waitUntil: 'load' });
      await until('the first frame after the reload', () => page.evaluate(() => window.Module && Module.cogworkFrames > 0), 30000);
      const after = await game.state();
      const level1 = after.progress.levels.find((l) => l.level === 1);
      if (!(level1 && level1.access === 'done' && level1.stars > 0)) throw new Error(`${view.name}: level 1 not done after the reload: ${JSON.stringify(level1)}`);
      await game.press('PlayButton');
      await until('the level selection', async () => (await game.scene()) === 'LevelsScene');
      await sleep(1500);
      await shot(page, `web_${view.name}_levels_after_reload.png`);
      if (view.touch) {
        // Turned to portrait: the frame follows the window.
        await page.setViewport({ width: view.height, height: view.width, hasTouch: true, isMobile: true });
        await until('the portrait frame', () => page.evaluate((w, h) => Module.canvas.width === w && Module.canvas.height === h,
                                                             view.height, view.width));
        await sleep(1000);
        await shot(page, `web_${view.name}_portrait.png`);
      }
      passed += 1;
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (errors.length) {
    for (const e of errors) console.error(e);
    console.log(`web-test: ${passed} passed, 1 failed`);
    process.exit(1);
  }
  console.log(`web-test: ${passed} passed, 0 failed`);
}

main().catch((e) => {
  console.error('web-test:', e && e.stack ? e.stack : e);
  process.exit(1);
});
