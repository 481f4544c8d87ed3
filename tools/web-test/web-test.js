// Drives the browser build in headless chromium as a player would: load, first frame, play,
// a level, a block dragged into the pit, play, the win dialog, a reload that keeps the level
// done; a sandbox slot saved and its picture shown after a reload; an editor level saved and
// opened after a reload; a second tab that reads but does not save; a reload without a network.
// Screenshots go to the folder given by --shots. Any console error or page error fails.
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

const types = { '.mp4': 'video/mp4', '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// As a static host serves the page: the .br or .gz copy beside a file when the browser takes
// it, and validators, so a copy the browser keeps is not sent again.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    let body = file;
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      Vary: 'Accept-Encoding' };
    for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepts.includes(enc) && fs.existsSync(file + ext)) {
        body = file + ext;
        headers['Content-Encoding'] = enc;
        break;
      }
    }
    const st = fs.statSync(body);
    headers.ETag = `"${st.size}-${Math.floor(st.mtimeMs)}"`;
    if (req.headers['if-none-match'] === headers.ETag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    headers['Content-Length'] = st.size;
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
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
  // Waits for the control to come on screen and stop (a dialog slides in), then taps it.
  async pressStill(name) {
    const vp = this.page.viewport();
    let before = null;
    const p = await until('control ' + name + ' at rest', async () => {
      const q = await this.control(name);
      const still = q && before && q.x === before.x && q.y === before.y && q.x > 0 && q.y > 0 && q.x < vp.width && q.y < vp.height;
      before = q;
      await sleep(150);
      return still ? q : null;
    });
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
  const copies = await syncs(page);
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
  // The win is saved, and the save is copied to IndexedDB at once.
  await storedSince(page, copies, 'the win');
}

// The page's copies into IndexedDB: how many so far, and the longest one took.
const syncs = (page) => page.evaluate(() => Module.cogworkSyncs || 0);
async function storedSince(page, n, what) {
  await until(what + ' copied to IndexedDB', () => page.evaluate((k) => (Module.cogworkSyncs || 0) > k && Module.cogworkSyncIdle(), n), 5000);
  const ms = await page.evaluate(() => Module.cogworkSyncMs);
  if (!(ms < 100)) throw new Error(`${what}: the copy to IndexedDB took ${ms} ms`);
  console.log(`${what}: copied to IndexedDB in ${ms.toFixed(1)} ms`);
}

async function firstFrame(page) {
  await until('the first frame', () => page.evaluate(() => window.Module && Module.cogworkFrames > 0), 30000);
}

// A block pulled from the tools strip to a point of the field.
async function placeBlock(game, to) {
  const tool = await until('the block tool', () => game.control('Tool_rectangle'));
  game.last = tool;
  await game.drag([tool, { x: (tool.x + to.x) / 2, y: Math.min(tool.y, to.y) }, to]);
  await sleep(500);
}

// The sandbox: a block built, saved into a slot; after a reload the slot shows its picture.
async function sandboxSlot(game, url, name) {
  const page = game.page;
  await page.goto(url + '?scene=SandboxScene', { waitUntil: 'load' });
  await firstFrame(page);
  await sleep(1500);
  const vp = page.viewport();
  await placeBlock(game, { x: vp.width * 0.55, y: vp.height * 0.45 });
  if (!(await game.state()).buildObjects.length) throw new Error(`${name}: no block in the sandbox`);
  await game.press('ToMainButton');
  await sleep(600);
  await game.pressStill('SlotsButton');
  await sleep(800);
  await game.pressStill('Slot2');
  await sleep(800);
  const n = await syncs(page);
  await game.pressStill('SlotSaveButton');
  await storedSince(page, n, 'the slot');
  await page.evaluate(() => { Module._cogwork_page_hidden = null; });
  await page.reload({ waitUntil: 'load' });
  await firstFrame(page);
  await sleep(1000);
  await game.press('ToMainButton');
  await sleep(600);
  await game.pressStill('SlotsButton');
  await sleep(800);
  const slots = (await game.state()).slots || [];
  const two = slots.find((x) => x.slot === 2);
  if (!(two && two.picture)) throw new Error(`${name}: slot 2 shows no picture after the reload: ${JSON.stringify(slots)}`);
  if (slots.some((x) => x.slot !== 2 && x.picture)) throw new Error(`${name}: a slot never saved shows a picture`);
  await shot(page, `web_${name}_slots_after_reload.png`);
}

// The editor: a level saved under a name typed on the dialog's keys, there after a reload and
// opened from the file browser.
async function editorLevel(game, url, name) {
  const page = game.page;
  await page.goto(url + '?scene=LevelEditorScene', { waitUntil: 'load' });
  await firstFrame(page);
  await sleep(1500);
  await game.pressStill('FileSaveButton');
  await sleep(800);
  // The name field has the page's input element take the typing: a phone opens its keyboard.
  if (!(await page.evaluate(() => document.activeElement && document.activeElement.id === 'typing')))
    throw new Error(`${name}: the name field did not give the page's input the focus`);
  for (let i = 0; i < 12; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('tower', { delay: 30 });
  // The phone's own keyboard types: on a touch screen the dialog has no keys of its own.
  if (await game.control('Key_r')) throw new Error(`${name}: the file dialog shows its own keys on a touch screen`);
  await sleep(200);
  const n = await syncs(page);
  await game.pressStill('FileConfirmButton');
  await storedSince(page, n, 'the level file');
  const before = await page.evaluate(() => FS.readdir('/data/MyLevels').filter((f) => f.endsWith('.lvl')));
  if (!before.includes('tower.lvl')) throw new Error(`${name}: the editor saved no tower.lvl: ${before}`);
  await page.evaluate(() => { Module._cogwork_page_hidden = null; });
  await page.reload({ waitUntil: 'load' });
  await firstFrame(page);
  await sleep(1000);
  const after = await page.evaluate(() => FS.readdir('/data/MyLevels').filter((f) => f.endsWith('.lvl')));
  if (!after.includes('tower.lvl')) throw new Error(`${name}: tower.lvl gone after the reload: ${after}`);
  await game.pressStill('FileLoadButton');
  await sleep(800);
  await game.pressStill('FileRow1');
  await sleep(300);
  await game.pressStill('FileConfirmButton');
  try {
    const vp = page.viewport();
    await until('the file browser closed', async () => {
      const p = await game.control('FileConfirmButton');
      return !p || p.x < 0 || p.y < 0 || p.x > vp.width || p.y > vp.height;
    }, 5000);
  } catch (e) {
    await shot(page, `web_${name}_editor_not_opened.png`);
    throw new Error(`${name}: the file browser stayed open after the load`);
  }
  await shot(page, `web_${name}_editor_opened.png`);
}

// A second tab of the same origin: it plays, tells the player it keeps nothing, and never
// writes back over the first tab's saves.
async function secondTab(context, url, first, errors) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`second tab: console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`second tab: page: ${e.message}`));
  await page.setViewport(first.viewport());
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page);
  if (await page.evaluate(() => Module.cogworkOwnsData)) throw new Error('the second tab holds the data lock too');
  const game = new Game(page, true);
  const notice = await until('the notice band', async () => (await game.state()).notice || '', 5000);
  if (!/already running/.test(notice)) throw new Error(`second tab: notice "${notice}"`);
  await shot(page, 'web_phone_second_tab.png');
  await page.evaluate(() => Module._cogwork_page_hidden());
  await sleep(300);
  if (await syncs(page)) throw new Error('the second tab wrote to IndexedDB');
  await page.close();
  // The first tab still saves.
  if (!(await first.evaluate(() => Module.cogworkOwnsData))) throw new Error('the first tab lost the data lock');
}

// Without a network, the kept copy of the page starts the game with its saves.
async function offlineReload(page) {
  await until('the offline copy', () => page.evaluate(() => !!(navigator.serviceWorker && navigator.serviceWorker.controller)), 20000);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  try {
    await page.reload({ waitUntil: 'load' });
    await firstFrame(page);
  } finally {
    await page.setOfflineMode(false);
  }
}

// The first load on an emulated fast 4G link: bytes over the wire and the first frame.
async function firstLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  // Chromium's "Fast 4G": 9 Mbit/s down, 1.5 up, 165 ms.
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 165, downloadThroughput: 9e6 / 8 * 0.9,
                                                        uploadThroughput: 1.5e6 / 8 * 0.9 });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page);
  const first = await page.evaluate(() => Math.round(window.cogworkFirstFrameAt));
  await context.close();
  return { bytes, first };
}

// Frames per second on the upright phone (scale 3) with the CPU slowed 4x, every animation
// frame drawn, on two busy levels.
async function phoneFps(browser, url, errors) {
  for (const level of [12, 53]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(`fps ${level}: page: ${e.message}`));
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.goto(url + '?level=' + level, { waitUntil: 'load' });
    await firstFrame(page);
    await sleep(4000);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.evaluate(() => Module._cogwork_keep_drawing(1));
    await sleep(1000);
    const f0 = await page.evaluate(() => Module.cogworkFrames);
    await sleep(5000);
    const f1 = await page.evaluate(() => Module.cogworkFrames);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, Module.cogworkScale]);
    console.log(JSON.stringify({ screen: `level ${level} at 390x844 x3, CPU / 4`, frame: size.slice(0, 2), scale: size[2],
                                 pageFps: +((f1 - f0) / 5).toFixed(1) }));
    await context.close();
  }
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
    await page.goto(url + query, { waitUntil: 'load' });
    await firstFrame(page);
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
  // An idle menu: the share of a core the page's process uses.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.goto(url, { waitUntil: 'load' });
    await firstFrame(page);
    await sleep(4000);
    const cpu = async () => (await page.metrics()).TaskDuration;
    const t0 = await cpu();
    await sleep(10000);
    const t1 = await cpu();
    console.log(JSON.stringify({ screen: 'idle menu', corePercent: +((t1 - t0) / 10 * 100).toFixed(2) }));
    await context.close();
  }
  await phoneFps(browser, url, errors);
  const load = await firstLoad(browser, url);
  console.log(JSON.stringify({ firstLoadOnFast4G: { bytes: load.bytes, firstFrameMs: load.first } }));
}

// Every screen held upright on a phone (390 x 844, scale 3), as pictures.
async function uprightShots(browser, url, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`upright: console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`upright: page: ${e.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const game = new Game(page, true);
  // Each screen, then the panels and dialogs its buttons open, one picture each.
  for (const [name, query, presses] of [['menu', '', []], ['levels', '?scene=LevelsScene', []], ['level1', '?level=1', []],
                                        ['level12', '?level=12', []],
                                        ['sandbox', '?scene=SandboxScene', ['ToMainButton', 'SlotsButton', 'Slot1']],
                                        ['editor', '?scene=LevelEditorScene', ['FileSaveButton']],
                                        ['tutorial1', '?scene=TrainingScene1', []],
                                        ['tutorial2', '?scene=ButtonsHelpScene', []]]) {
    await page.goto(url + query, { waitUntil: 'load' });
    await firstFrame(page);
    await sleep(2500);
    await shot(page, `web_upright_${name}.png`);
    if (name === 'sandbox') {
      // A part pulled from the strip along its row and down into the field passes no control
      // that acts on release (the trash deletes what is dragged over it): it lands.
      await placeBlock(game, { x: 250, y: 450 });
      if ((await game.state()).buildObjects.length !== 1) throw new Error('upright: the block dragged from the strip was lost');
      await shot(page, 'web_upright_sandbox_block.png');
    }
    for (const control of presses) {
      await game.pressStill(control);
      await sleep(1200);
      await shot(page, `web_upright_${name}_${control}.png`);
    }
  }
  await context.close();
}

// Every control a finger can tap takes taps in at least 44 x 44 CSS pixels, and every text is
// at least 12 pixels tall, on each screen and the panels its buttons open, upright and sideways
// (the list is the page's own: Module._cogwork_controls).
const kTarget = 44, kText = 12;
async function touchTargets(browser, url, errors) {
  const screens = [['menu', '', []], ['menu settings', '', ['SettingsButton']], ['levels', '?scene=LevelsScene', []],
                   ['level 1', '?level=1', []], ['level 1 pause', '?level=1', ['PauseButton']],
                   ['level 1 controls', '?level=1', ['PauseButton', 'ControlsButton']],
                   ['sandbox', '?scene=SandboxScene', []], ['sandbox menu', '?scene=SandboxScene', ['ToMainButton']],
                   ['sandbox slots', '?scene=SandboxScene', ['ToMainButton', 'SlotsButton']],
                   ['editor', '?scene=LevelEditorScene', []], ['editor save', '?scene=LevelEditorScene', ['FileSaveButton']],
                   ['tutorial 1', '?scene=TrainingScene1', []], ['tutorial 2', '?scene=ButtonsHelpScene', []]];
  const faults = [];
  for (const [width, height] of [[390, 844], [844, 390]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(`targets: page: ${e.message}`));
    await page.setViewport({ width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const game = new Game(page, true);
    for (const [name, query, presses] of screens) {
      if (opt('--screen', name) !== name) continue;
      await page.goto(url + query, { waitUntil: 'load' });
      await firstFrame(page);
      await sleep(2500);
      for (const control of presses) {
        await game.pressStill(control);
        await sleep(1200);
      }
      const list = await page.evaluate(() => JSON.parse(UTF8ToString(Module._cogwork_controls())));
      const where = `${name} at ${width}x${height}`;
      await shot(page, `web_touch_${name.replace(/ /g, '_')}_${width}x${height}.png`);
      if (!list.controls.length) faults.push(`${where}: no controls listed`);
      for (const c of list.controls) {
        if (args.includes('--list')) console.log(`  ${c.name} drawn ${c.drawn.map((v) => v.toFixed(0)).join(' ')} touch ${c.touch.map((v) => v.toFixed(0)).join(' ')}`);
        if (c.partlyScrolled) continue;  // at a scroll view's edge: scrolled in, it is whole
        const [, , w, h] = c.touch;
        if (w < kTarget - 0.5 || h < kTarget - 0.5) faults.push(`${where}: ${c.name} takes taps in ${w.toFixed(1)} x ${h.toFixed(1)} px`);
      }
      for (const t of list.texts) {
        if (t.px < kText - 0.05) faults.push(`${where}: text ${t.name} "${t.text}" is ${t.px.toFixed(1)} px`);
      }
      console.log(`targets: ${where}: ${list.controls.length} controls, ${list.texts.length} texts`);
    }
    await context.close();
  }
  if (faults.length) throw new Error('touch targets and texts:\n  ' + faults.join('\n  '));
  passed += 1;
}

// A tutorial played by touch from a script of the native suite (tests/tutorial/scripts): press
// NAME, tap world X Y, down-on NAME / move world X Y N / up (a drag), wait N frames.
async function playScript(game, file) {
  const page = game.page;
  const lines = fs.readFileSync(file, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
  let from = null, stroke = [];
  for (const line of lines) {
    const [what, ...rest] = line.split(/\s+/);
    if (what === 'wait') {
      await sleep(Number(rest[0]) * 25);  // frames, with room for a slow page
    } else if (what === 'press') {
      await game.pressStill(rest[0]);
    } else if (what === 'tap' && rest[0] === 'world') {
      await game.tap(await game.world(Number(rest[1]), Number(rest[2])));
    } else if (what === 'down-on') {
      from = await until('control ' + rest[0], () => game.control(rest[0]));
      stroke = [from];
    } else if (what === 'move' && rest[0] === 'world') {
      const to = await game.world(Number(rest[1]), Number(rest[2]));
      // Along the strip's row first, then down into the field, as a finger pulls a part out.
      stroke.push({ x: (from.x + to.x) / 2, y: Math.min(from.y, to.y) }, to);
    } else if (what === 'up') {
      game.last = from;
      await game.drag(stroke);
    } else if (!['state', 'shot', 'move'].includes(what)) {
      throw new Error(`${path.basename(file)}: no such step: ${line}`);
    }
  }
}

// Upright on a phone, by touch: both tutorials to their end, then level 1 won from the menu.
async function uprightPlay(browser, url, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`upright play: console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`upright play: page: ${e.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const game = new Game(page, true);
  const scripts = path.join(__dirname, '..', '..', 'tests', 'tutorial', 'scripts');
  for (const [scene, file, next] of [['TrainingScene1', 'first_tutorial.txt', 'ButtonsHelpScene'],
                                     ['ButtonsHelpScene', 'second_tutorial.txt', 'LevelsScene']]) {
    await page.goto(url + '?scene=' + scene, { waitUntil: 'load' });
    await firstFrame(page);
    await playScript(game, path.join(scripts, file));
    await until(`${scene} played to its end`, async () => (await game.scene()) === next, 20000);
    await sleep(1500);
    await shot(page, `web_upright_${scene}_end.png`);
    console.log(`upright: ${scene} played by touch to its end, on to ${next}`);
  }
  await page.goto(url, { waitUntil: 'load' });
  await firstFrame(page);
  await playLevel1(game, 'upright');
  console.log('upright: level 1 won by touch');
  await context.close();
  passed += 1;
}

// The receiver's upload path as the game's default replay server answers it, for the page's
// chunked uploads: each request is kept (its action, its file part's type and size).
const kReceiverPath = '/Games/Cogwork/Server/ReplayUploader/ReplayReceiver.php';
function receiver(port) {
  const got = [];
  const server = http.createServer((req, res) => {
    const body = [];
    req.on('data', (c) => body.push(c));
    req.on('end', () => {
      const all = Buffer.concat(body).toString('latin1');
      const field = (name) => { const m = all.match(new RegExp(`name="${name}"\\r\\n\\r\\n([^\\r]*)`)); return m ? m[1] : ''; };
      const type = (all.match(/filename="[^"]*"\r\nContent-Type: ([^\r]+)/) || [])[1] || '';
      const file = all.match(/filename="[^"]*"\r\nContent-Type: [^\r]+\r\n\r\n/);
      const boundary = String(req.headers['content-type'] || '').split('boundary=')[1] || '';
      const start = file ? file.index + file[0].length : 0;
      const bytes = file ? all.indexOf('\r\n--' + boundary, start) - start : 0;
      got.push({ path: req.url, action: field('action'), type, bytes, head: file ? all.substr(file.index + file[0].length, 4) : '' });
      res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
      res.end(field('action') === 'replay begin' ? 'id ' + '0123456789abcdef'.repeat(2) + '\n' : 'OK\n');
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, got }));
  });
}

// A replay recorded in the page (MediaRecorder on the canvas: WebM in the data folder), watched
// in a video element over the canvas, and uploaded in chunks with fetch.
async function replayInPage(browser, url, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`replay: console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`replay: page: ${e.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const game = new Game(page, true);
  await page.goto(url + '?level=1', { waitUntil: 'load' });
  await firstFrame(page);
  await sleep(2500);
  await game.pressStill('RecordButton');
  await placeBlock(game, await game.world(0.5, -6.9));
  await game.press('PlayButton');
  await sleep(2500);
  await game.press('RecordButton');
  const file = await until('the recording written', () => page.evaluate(() => {
    let names = [];
    try { names = FS.readdir('/data/Replays').filter((f) => f.endsWith('.webm')); } catch (e) { return null; }
    if (!names.length) return null;
    const bytes = FS.readFile('/data/Replays/' + names[0]);
    return { name: names[0], size: bytes.length, head: Array.from(bytes.slice(0, 4)) };
  }), 15000);
  if (!(file.size > 1000) || file.head.join(',') !== '26,69,223,163') throw new Error(`replay: not a WebM: ${JSON.stringify(file)}`);
  console.log(`replay: recorded ${file.name}, ${file.size} bytes of WebM`);
  await game.pressStill('ReplayWatchButton');
  const playing = await until('the recording playing', () => page.evaluate(() => {
    const v = document.querySelector('#cogwork-video video');
    return v && v.readyState >= 2 ? { w: v.videoWidth, h: v.videoHeight } : null;
  }), 10000);
  await shot(page, 'web_upright_replay_video.png');
  console.log(`replay: plays in the page's video element at ${playing.w}x${playing.h}`);
  await page.tap('#cogwork-video-close');
  if (await page.evaluate(() => !!document.getElementById('cogwork-video'))) throw new Error('replay: the video did not close');
  let rx = null;
  try {
    rx = await receiver(8765);
  } catch (e) {
    console.log(`replay: port 8765 is taken (${e.code}); the upload is not tried`);
  }
  if (rx) {
    try {
      await game.pressStill('ReplayUploadButton');
      // Signed in first: a name typed on the phone's keyboard.
      await game.pressStill('PlayerNameField');
      await page.keyboard.type('phone player', { delay: 20 });
      await shot(page, 'web_upright_sign_in.png');
      await game.pressStill('PlayerNameOk');
      try {
        await until('the upload sent', () => rx.got.some((r) => r.action === 'replay upload'), 20000);
      } catch (e) {
        await shot(page, 'web_upright_replay_upload_failed.png');
        throw new Error(`replay: no chunk came (${JSON.stringify(rx.got)}): ${(await game.state()).notice || ''}`);
      }
      await sleep(500);
      const chunks = rx.got.filter((r) => r.action === 'replay upload');
      if (!chunks.every((r) => r.path === kReceiverPath && r.type === 'video/webm'))
        throw new Error(`replay: the chunks are not WebM: ${JSON.stringify(chunks)}`);
      if (chunks.reduce((n, r) => n + r.bytes, 0) !== file.size || chunks[0].head !== '\x1a\x45\xdf\xa3')
        throw new Error(`replay: ${file.size} bytes recorded, the chunks carry ${JSON.stringify(chunks.map((r) => r.bytes))}`);
      console.log(`replay: uploaded with fetch in ${chunks.length} chunk(s), ${rx.got.length} requests`);
    } finally {
      rx.server.close();
    }
  }
  await context.close();
  passed += 1;
}

// A help video of the second tutorial, played by the page's video element over the view and
// gone with the view.
async function helpVideo(browser, url, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`help video: console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`help video: page: ${e.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const game = new Game(page, true);
  await page.goto(url + '?scene=ButtonsHelpScene', { waitUntil: 'load' });
  await firstFrame(page);
  await sleep(1500);
  await game.pressStill('MessagePanel');
  await sleep(300);
  await game.pressStill('ToolsPanelShowButton');
  await sleep(2000);
  await game.pressStill('VideoButton');
  const played = await until('the help video playing', () => page.evaluate(() => {
    const v = document.querySelector('#cogwork-video video');
    return v && v.readyState >= 2 && v.currentTime > 0.5 ? { src: v.currentSrc, w: v.videoWidth, box: v.parentNode.getBoundingClientRect().toJSON() } : null;
  }), 15000);
  const state = await game.state();
  if (!state.video || state.video.waiting) throw new Error(`help video: the waiting indicator stays: ${JSON.stringify(state.video)}`);
  if (!/Videos\/\w+\.mp4$/.test(played.src) || played.box.width < 100 || played.box.x < 0 || played.box.x + played.box.width > 390.5)
    throw new Error(`help video: ${JSON.stringify(played)}`);
  await shot(page, 'web_upright_help_video.png');
  console.log(`help video: ${played.src.split('/').pop()} plays in the page at ${played.box.width.toFixed(0)}x${played.box.height.toFixed(0)} CSS px`);
  await game.pressStill('CloseVideoButton');
  await until('the help video gone', () => page.evaluate(() => !document.getElementById('cogwork-video')), 5000);
  await context.close();
  passed += 1;
}

async function badOptions(browser, url, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(`bad option: page: ${e.message}`));
  // A bad option in the address is told on the page; nothing starts.
  for (const [query, says] of [['?level=nope', '--level'], ['?level=61', '1 to 60'], ['?lang=' + 'x'.repeat(500), '--lang']]) {
    await page.goto(url + query, { waitUntil: 'load' });
    const told = await until('the bad option told', () => page.evaluate((w) => {
      const t = document.getElementById('status').textContent;
      return t.includes(w) ? t : '';
    }, says));
    if (told.length > 200) throw new Error(`a long bad option is told whole: ${told.length} characters`);
    if (await page.evaluate(() => Module.cogworkFrames > 0)) throw new Error(`${query.slice(0, 20)}: a bad option still started the game`);
    console.log(`bad option: "${told}"`);
  }
  passed += 1;
  await context.close();
}

// Share codes through the page: the machine copied on the pause dialog is on the page's
// clipboard and opens with ?machine=1:CODE; written to the clipboard, the Paste button builds it;
// its run, won and copied on the win dialog, replays with ?run=CODE. Each in a store of its own.
async function sharedCodes(browser, url, errors) {
  const contexts = [];
  const open = async (query) => {
    const context = await browser.createBrowserContext();
    contexts.push(context);
    await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(`codes: page: ${e.message}`));
    // A refused write or read is said on the console; the wait that follows times out.
    page.on('console', (m) => { if (/clipboard/.test(m.text())) console.log(`codes: console: ${m.text()}`); });
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(url + query, { waitUntil: 'load' });
    await page.bringToFront();
    await firstFrame(page);
    const game = new Game(page, false);
    await until('level 1', async () => (await game.scene()) === 'PlayScene');
    await sleep(2500);  // the opening zoom
    return game;
  };
  const clipboard = (game, prefix) =>
    until(`a code on the page's clipboard`, () => game.page.evaluate(() => navigator.clipboard.readText()).then((t) => (t.startsWith(prefix) ? t : '')), 5000);
  const parts = async (game) => (await game.state()).buildObjects.length;
  try {
    let game = await open('?level=1');
    await placeBlock(game, await game.world(0.5, -6.9));
    const built = await parts(game);
    if (!built) throw new Error('codes: the block did not land in the pit');
    await game.press('PauseButton');
    await game.pressStill('CopyButton');
    const machine = await clipboard(game, 'M');
    console.log(`codes: machine ${machine.length} characters`);

    game = await open('?machine=1:' + machine);
    if ((await parts(game)) !== built) throw new Error(`codes: ?machine= built ${await parts(game)} parts, not ${built}`);

    game = await open('?level=1');
    if (await parts(game)) throw new Error('codes: a fresh store has a machine on level 1');
    await game.page.evaluate((t) => navigator.clipboard.writeText(t), machine);
    await game.press('PasteButton');
    await until('the pasted machine', async () => (await parts(game)) === built, 5000);
    await game.press('PlayButton');
    await until('the level won', async () => (await game.state()).isWin === true, 40000);
    await game.pressStill('CopyRunButton');
    const run = await clipboard(game, 'R');
    console.log(`codes: run ${run.length} characters`);

    game = await open('?run=' + run);
    await until('the replay', async () => { const s = await game.state(); return (s.run && s.run.replaying) || s.isWin; }, 10000);
    await until('the replay won', async () => (await game.state()).isWin === true, 40000);
    await shot(game.page, 'web_codes_replay_won.png');
  } finally {
    for (const c of contexts) await c.close();
  }
  passed += 1;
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
    const only = opt('--only', '');
    if (only === 'targets') return await touchTargets(browser, url, errors);
    if (only === 'upright') return await uprightPlay(browser, url, errors);
    if (only === 'replay') return await replayInPage(browser, url, errors);
    if (only === 'video') return await helpVideo(browser, url, errors);
    await badOptions(browser, url, errors);
    await sharedCodes(browser, url, errors);
    for (const view of [{ name: 'phone', width: 844, height: 390, scale: 3, touch: true },
                        { name: 'desktop', width: 1280, height: 720, scale: 1, touch: false }]) {
      // A context of its own: the store the phone run left is not the desktop run's.
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      page.on('console', (m) => {
        if (m.type() === 'error') errors.push(`${view.name}: console: ${m.text()}`);
      });
      page.on('pageerror', (e) => errors.push(`${view.name}: page: ${e.message}`));
      page.on('requestfailed', (r) => { if (!r.url().endsWith('sw.js')) errors.push(`${view.name}: request failed: ${r.url()}`); });
      await page.setViewport({ width: view.width, height: view.height, deviceScaleFactor: view.scale, hasTouch: view.touch, isMobile: view.touch });
      const game = new Game(page, view.touch);
      const t0 = Date.now();
      await page.goto(url, { waitUntil: 'load' });
      const loadedAt = Date.now();
      await firstFrame(page);
      figures[view.name + 'FirstFrameMs'] = await page.evaluate(() => Math.round(window.cogworkFirstFrameAt));
      console.log(`${view.name}: first frame ${figures[view.name + 'FirstFrameMs']} ms after navigation start (load ${loadedAt - t0} ms)`);
      // Drawn at the device's pixels.
      const frame = await page.evaluate(() => [Module.canvas.width, Module.cogworkScale]);
      if (frame[0] !== Math.floor(view.width * frame[1]) || (view.scale > 1 && !(frame[1] > 1)))
        throw new Error(`${view.name}: the canvas is ${frame[0]} px wide at ${frame[1]} pixels a CSS pixel`);
      await sleep(300);
      await shot(page, `web_${view.name}_menu.png`);
      await playLevel1(game, view.name);
      // Reloaded at once, with nothing saved as the page goes (what was stored is all there is),
      // the page reads the store back from IndexedDB: level 1 is still done.
      await page.evaluate(() => { Module._cogwork_page_hidden = null; });
      await page.reload({ waitUntil: 'load' });
      await firstFrame(page);
      const after = await game.state();
      const level1 = after.progress.levels.find((l) => l.level === 1);
      if (!(level1 && level1.access === 'done' && level1.stars > 0)) throw new Error(`${view.name}: level 1 not done after the reload: ${JSON.stringify(level1)}`);
      await game.press('PlayButton');
      await until('the level selection', async () => (await game.scene()) === 'LevelsScene');
      await sleep(1500);
      await shot(page, `web_${view.name}_levels_after_reload.png`);
      if (view.touch) {
        await secondTab(context, url, page, errors);
        await sandboxSlot(game, url, view.name);
        await editorLevel(game, url, view.name);
        await offlineReload(page);
        // The fullscreen box acts on the tap that sets it (the browser allows it in that tap only).
        await page.goto(url, { waitUntil: 'load' });
        await firstFrame(page);
        await game.pressStill('SettingsButton');
        await game.pressStill('FullscreenToggle');
        await sleep(300);
        if (!(await page.evaluate(() => !!document.fullscreenElement))) throw new Error('the fullscreen box did not act on its tap');
        await game.pressStill('FullscreenToggle');
        await until('fullscreen left', () => page.evaluate(() => !document.fullscreenElement), 5000);
        // Turned upright: the frame follows the window.
        await page.setViewport({ width: view.height, height: view.width, deviceScaleFactor: view.scale, hasTouch: true, isMobile: true });
        await until('the upright frame', () => page.evaluate((w, h) => Module.canvas.width === Math.floor(w * Module.cogworkScale) &&
                                                                   Module.canvas.height === Math.floor(h * Module.cogworkScale),
                                                             view.height, view.width));
        await sleep(1000);
        await shot(page, `web_${view.name}_portrait.png`);
      }
      passed += 1;
      await context.close();
    }
    await uprightShots(browser, url, errors);
    await touchTargets(browser, url, errors);
    await uprightPlay(browser, url, errors);
    await replayInPage(browser, url, errors);
    await helpVideo(browser, url, errors);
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
