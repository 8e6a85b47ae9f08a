// The page in Debian's headless Chromium: its dump equals fitx run's for the same form and
// lines, bad input is refused with the reader's place and leaves the page as it was, and a drag
// changes the picture's pixels. Needs the page built (scripts/web.sh --build) and fitx (linux).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const root = path.resolve(import.meta.dirname, '../..');
const fitx = process.env.FITX || path.join(root, 'build/linux/tools/fitx/fitx');
let server, browser, base;

before(async () => {
  server = await serve(path.join(root, 'build/wasm/web'));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless=new'] });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A page at the link, with its console errors gathered.
async function open(query, viewport = { width: 1600, height: 1200 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.on('console', (m) => m.type() === 'error' && page.errors.push(m.text()));
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(base + query);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
  return page;
}

const text = (page, id) => page.$eval('#' + id, (e) => e.textContent);

// What fitx run prints for the form and the lines, as a scenario file called steps.fitx.
function fitxRun(form, lines) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fx-page-'));
  try {
    fs.writeFileSync(path.join(dir, 'steps.fitx'), lines.join('\n') + '\n');
    return execFileSync(fitx, ['run', path.join(root, 'examples/forms', form), path.join(dir, 'steps.fitx')],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } finally {
    fs.rmSync(dir, { recursive: true });
  }
}

const kCases = [
  { form: 'Orders.dfm', lines: ['drag right 900', 'dump', 'drag bottomright 1000 700', 'dump'] },
  { form: 'Connect.dfm', lines: ['size 150%', 'dump', 'maximize', 'dump', 'restore', 'dump'] },
  { form: 'Settings.dfm', lines: ['dpi 144', 'load', 'dump', 'drag bottom 500', 'dump'] },
  { form: 'Orders.dfm', lines: ['monitor screen 0 0 1920 1080 dpi 96 primary', 'monitor left -1920 0 1920 1080 dpi 144',
    'monitoraware on', 'load', 'dump', 'move -1800 100', 'dump', 'drag right 1400', 'dump', 'move 100 100', 'dump'] },
  { form: 'Orders.dfm', lines: ['set FormMinWidth 400', 'drag right 300', 'dump', 'set FormMinWidth 99999', 'dump'] },
];

test('the dump panel shows what fitx run prints for the same form and lines', async () => {
  for (const c of kCases) {
    const expected = fitxRun(c.form, c.lines);
    assert.notEqual(expected, '');
    const page = await open(`?form=${c.form}&steps=${encodeURIComponent(c.lines.join('\n'))}`);
    assert.equal(await text(page, 'dump'), expected, `${c.form}: ${c.lines.join(' / ')}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('a step taken on the page gives the dump fitx prints for the lines the page shows', async () => {
  const page = await open('?form=Orders.dfm');
  await page.select('#density', '144');
  await page.focus('#h-right');
  await page.keyboard.press('ArrowRight');
  const lines = (await page.$eval('#steps', (e) => e.value)).split('\n');
  assert.deepEqual(lines.slice(0, 1), ['dpi 144']);
  assert.match(lines.at(-2), /^drag right \d+$/);
  assert.equal(await text(page, 'dump'), fitxRun('Orders.dfm', lines));
  await page.close();
});

test('bad input is refused with its reason and place, and what was loaded stays', async () => {
  const page = await open('?form=Orders.dfm&steps=dump');
  const dump = await text(page, 'dump');
  const bad = [
    { name: 'broken.dfm', bytes: [...Buffer.from('object F: TForm\n  Left = \nend\n')], want: /form line (\d+), column (\d+)\): broken\.dfm:\1:\2: / },
    { name: 'empty.dfm', bytes: [], want: /empty\.dfm refused: the file is empty/ },
    { name: 'logo.png', bytes: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13], want: /logo\.png refused: it holds binary data/ },
  ];
  for (const b of bad) {
    await page.evaluate(async (name, bytes) => {
      const { openBytes } = await import('./page.js');
      openBytes(name, new Uint8Array(bytes), null);
    }, b.name, b.bytes);
    assert.match(await text(page, 'message'), b.want);
    assert.equal(await text(page, 'dump'), dump, `${b.name} left the dump as it was`);
  }
  // Still usable: another example loads.
  await page.select('#example', 'Connect.dfm');
  assert.match(await text(page, 'dump'), /^# \d+: dump\nform /);
  assert.notEqual(await text(page, 'dump'), dump);
  await page.close();
});

// A screenshot of the page, and its pixels as the page reads them (window.pixelsOf).
async function screenshot(page) {
  await page.evaluate(() => {
    window.pixelsOf = async (png) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const canvas = Object.assign(document.createElement('canvas'), { width: img.width, height: img.height });
      const g = canvas.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
  });
  return page.screenshot({ encoding: 'base64', clip: { x: 0, y: 0, width: 1600, height: 1200 } });
}

// Pixels of the desktop area that are not its background: the form's picture.
async function formPixels(page) {
  const shot = await screenshot(page);
  return page.evaluate(async (png) => {
    const img = await window.pixelsOf(png);
    const r = document.getElementById('form').getBoundingClientRect();
    const desk = document.getElementById('desk').getBoundingClientRect();
    const data = img.data;
    // The picture's extent: the last column and row inside the desktop, short of its handles,
    // whose colour differs from the desktop's (58, 110, 165).
    let right = 0, bottom = 0;
    for (let y = Math.floor(r.top); y < Math.min(img.height, desk.bottom - 14); y++)
      for (let x = Math.floor(r.left); x < Math.min(img.width, desk.right - 14); x++) {
        const i = (y * img.width + x) * 4;
        if (Math.abs(data[i] - 58) < 4 && Math.abs(data[i + 1] - 110) < 4 && Math.abs(data[i + 2] - 165) < 4) continue;
        right = Math.max(right, x);
        bottom = Math.max(bottom, y);
      }
    return { width: right - Math.floor(r.left) + 1, height: bottom - Math.floor(r.top) + 1 };
  }, shot);
}

// How much of the form's area differs between two screenshots: the share of its pixels where a
// colour channel differs by more than a quarter.
async function differing(page, one, other) {
  return page.evaluate(async (a, b) => {
    const [x, y] = [await window.pixelsOf(a), await window.pixelsOf(b)];
    const r = document.getElementById('form').getBoundingClientRect();
    let differ = 0, all = 0;
    for (let row = Math.floor(r.top); row < Math.min(x.height, r.bottom); row++)
      for (let col = Math.floor(r.left); col < Math.min(x.width, r.right); col++) {
        const i = (row * x.width + col) * 4;
        all++;
        if ([0, 1, 2].some((k) => Math.abs(x.data[i + k] - y.data[i + k]) > 64)) differ++;
      }
    return differ / all;
  }, one, other);
}

// The order form's picture on a new page, and its corner handle held and moved to (dx, dy) from
// its top left corner in `steps` moves, not let go.
async function dragCorner(dx, dy, steps) {
  const page = await open('?form=Orders.dfm');
  const before = await formPixels(page);
  const handle = await (await page.$('#h-corner')).boundingBox();
  await page.mouse.move(handle.x + 5, handle.y + 5);
  await page.mouse.down();
  await page.mouse.move(handle.x + dx, handle.y + dy, { steps });
  return { page, before };
}

const nextFrames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

test('during a drag the picture follows the pointer, drawn as the form\'s picture is when the drag ends', async () => {
  const { page, before } = await dragCorner(85, 55, 4);
  await nextFrames(page);
  assert.equal(await page.$eval('#form', (e) => e.firstElementChild.className), 'drawn');
  const during = await formPixels(page);
  assert.ok(during.width >= before.width + 70 && during.height >= before.height + 40,
    `${before.width}x${before.height} -> ${during.width}x${during.height}`);
  const drawn = await screenshot(page);
  await page.mouse.up();
  await nextFrames(page);
  assert.equal(await page.$eval('#form', (e) => e.firstElementChild.localName), 'svg');
  assert.deepEqual(await formPixels(page), during);
  const svg = await screenshot(page);
  const share = await differing(page, drawn, svg);
  assert.ok(share < 0.01, `${(share * 100).toFixed(2)} % of the picture differs`);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a drag of the corner handle changes the size of the picture on the screen', async () => {
  const { page, before } = await dragCorner(65, 45, 5);
  await page.mouse.up();
  const after = await formPixels(page);
  assert.ok(after.width >= before.width + 50, `width ${before.width} -> ${after.width}`);
  assert.ok(after.height >= before.height + 30, `height ${before.height} -> ${after.height}`);
  assert.match((await page.$eval('#steps', (e) => e.value)), /drag bottomright \d+ \d+\ndump$/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// What fitx writes for the form file's bytes: `fitx save`, or with lines, the `save` step that
// ends them in `fitx run`.
function fitxSave(bytes, lines = null) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fx-save-'));
  try {
    fs.writeFileSync(path.join(dir, 'Cafe.dfm'), bytes);
    if (lines === null) {
      execFileSync(fitx, ['save', path.join(dir, 'Cafe.dfm'), path.join(dir, 'out.dfm')], { stdio: 'ignore' });
    } else {
      fs.writeFileSync(path.join(dir, 'steps.fitx'), [...lines, 'save out.dfm'].join('\n') + '\n');
      execFileSync(fitx, ['run', path.join(dir, 'Cafe.dfm'), path.join(dir, 'steps.fitx')], { stdio: 'ignore' });
    }
    return fs.readFileSync(path.join(dir, 'out.dfm'));
  } finally {
    fs.rmSync(dir, { recursive: true });
  }
}

// The bytes the page's Save button downloads.
async function download(page) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fx-download-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    const done = new Promise((resolve, reject) => cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve();
      if (e.state === 'canceled') reject(new Error('download canceled'));
    }));
    await page.click('#save');
    await done;
    const files = fs.readdirSync(dir);
    assert.deepEqual(files, ['Cafe.dfm']);
    return fs.readFileSync(path.join(dir, files[0]));
  } finally {
    fs.rmSync(dir, { recursive: true });
  }
}

test('save downloads the bytes fitx save writes, in the code page the form was read in', async () => {
  // A caption with a raw Windows-1252 byte (0xE9, e with an acute accent): not UTF-8.
  const form = Buffer.concat([Buffer.from("object CafeForm: TForm\r\n  Left = 10\r\n  Top = 10\r\n  Caption = 'Caf"),
    Buffer.from([0xe9]), Buffer.from("'\r\n  ClientWidth = 300\r\n  ClientHeight = 200\r\n" +
      '  object Fitscaler1: TFitscaler\r\n  end\r\n  object Go: TButton\r\n    Left = 8\r\n    Top = 8\r\n' +
      "    Width = 120\r\n    Height = 25\r\n    Caption = 'R\xe9sum\xe9'\r\n  end\r\nend\r\n", 'latin1')]);
  const expected = fitxSave(form);
  assert.ok(expected.includes(0xe9) && !expected.includes(Buffer.from('\u00e9')), 'fitx writes the code page it read');
  const page = await open('?form=Orders.dfm');
  await page.evaluate(async (bytes) => {
    const { openBytes } = await import('./page.js');
    openBytes('Cafe.dfm', new Uint8Array(bytes), null);
  }, [...form]);
  assert.match(await text(page, 'warnings'), /not UTF-8: read as Windows-1252/);
  assert.deepEqual(await download(page), expected);
  // After a drag, what fitx run saves after the lines the page shows.
  await page.focus('#h-corner');
  await page.keyboard.press('ArrowRight');
  const lines = (await page.$eval('#steps', (e) => e.value)).split('\n');
  const dragged = fitxSave(form, lines);
  assert.notDeepEqual(dragged, expected);
  assert.deepEqual(await download(page), dragged);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a form opened without steps of its own is shown, and the dump is fitx run\'s for the lines the page shows', async () => {
  for (const form of ['Orders.dfm', 'Connect.dfm']) {
    const page = await open(`?form=${form}`);
    const lines = (await page.$eval('#steps', (e) => e.value)).split('\n');
    assert.deepEqual(lines, ['show', 'dump']);
    assert.equal(await text(page, 'dump'), fitxRun(form, lines));
    assert.doesNotMatch(await page.$eval('#form', (e) => e.innerHTML), /\(hidden\)/);
    // A density chosen later goes before the show.
    await page.select('#density', '144');
    const denser = (await page.$eval('#steps', (e) => e.value)).split('\n');
    assert.deepEqual(denser, ['dpi 144', 'show', 'dump']);
    assert.equal(await text(page, 'dump'), fitxRun(form, denser));
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  // A link's own steps run as they are: without a show, the form stays hidden as in fitx.
  const page = await open('?form=Orders.dfm&steps=dump');
  assert.equal(await page.$eval('#steps', (e) => e.value), 'dump');
  assert.match(await page.$eval('#form', (e) => e.innerHTML), /\(hidden\)/);
  await page.close();
});

test('Tab reaches every control in order, each with a visible focus, and the arrow keys move a handle', async () => {
  const page = await open('?form=Orders.dfm');
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    const style = getComputedStyle(e);
    return { id: e.id || e.name || e.dataset.name || e.localName,
      outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
  });
  const order = [];
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press('Tab');
    const now = await focused();
    if (now.id === 'body' || now.id === order[0]?.id) break;
    order.push(now);
    // The monitors strip, turned on from the keyboard, brings its buttons into the order.
    if (now.id === 'monitors') await page.keyboard.press('Space');
  }
  assert.deepEqual(order.map((o) => o.id), ['file', 'example', 'strict', 'density', 'monitors', 'aware', 'save', 'copy',
    'left', 'screen', 'right', 'h-right', 'h-bottom', 'h-corner', 'FormPos', 'ResizeFont', 'NoResizeCtl',
    'NoResizeFntCtl', 'FormMinWidth', 'FormMinHeight', 'FormMaxWidth', 'FormMaxHeight', 'Enabled', 'steps', 'rerun', 'dump']);
  assert.deepEqual(order.filter((o) => !o.outline).map((o) => o.id), [], 'controls without a visible focus');
  // The corner handle, reached by the keyboard, follows the arrow keys.
  await page.focus('#h-corner');
  const size = (await text(page, 'dump')).match(/^form \S+ rect=(-?\d+),(-?\d+),(-?\d+),(-?\d+)/m).slice(1).map(Number);
  const [width, height] = [size[2] - size[0], size[3] - size[1]];
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  const lines = (await page.$eval('#steps', (e) => e.value)).split('\n');
  assert.deepEqual(lines.slice(-3), [`drag bottomright ${width + 10} ${height}`, `drag bottomright ${width + 10} ${height + 10}`, 'dump']);
  assert.equal(await text(page, 'dump'), fitxRun('Orders.dfm', lines));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'h-corner');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('at twice the zoom of a 1280-pixel window every control is inside the width and overlaps no other', async () => {
  // 200 % zoom of a 1280-pixel-wide window: 640 CSS pixels at two device pixels each.
  const page = await open('?form=Orders.dfm', { width: 640, height: 900, deviceScaleFactor: 2 });
  await page.click('#monitors');
  const seen = await page.evaluate(() => {
    const controls = [...document.querySelectorAll('input, select, textarea, button, .handle')]
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => {
        const r = e.getBoundingClientRect();
        return { id: e.id || e.name || e.dataset.name, left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      });
    const panels = [...document.querySelectorAll('header, .bar, main > section:last-child, #props, #strip')]
      .filter((e) => e.scrollWidth > e.clientWidth).map((e) => e.id || e.localName);
    return { width: document.documentElement.clientWidth, controls, panels,
      pageScrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth };
  });
  assert.equal(seen.width, 640);
  assert.ok(seen.controls.length >= 20, `${seen.controls.length} controls seen`);
  assert.deepEqual(seen.controls.filter((c) => c.left < 0 || c.right > seen.width).map((c) => c.id), [], 'cut off at the side');
  const overlaps = [];
  for (const [i, a] of seen.controls.entries())
    for (const b of seen.controls.slice(i + 1))
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) overlaps.push(`${a.id}/${b.id}`);
  assert.deepEqual(overlaps, []);
  assert.deepEqual(seen.panels, [], 'panels that scroll sideways');
  assert.equal(seen.pageScrolls, false);
  assert.deepEqual(page.errors, []);
  await page.close();
});
