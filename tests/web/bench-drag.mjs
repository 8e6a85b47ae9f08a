// One drag step of the page in headless Chromium on forms of 100, 1 000 and 5 000 labels, as the
// page takes it: the module's step (the component's pass, reading the form back and drawing its
// SVG picture), then putting the picture into the page (with the style and layout it causes);
// and steps taken once an animation frame, whose mean interval includes drawing the screen
// (16.7 ms when each step fits in a frame of 60 a second). Also the drag steps alone (a run with
// them less a run without them) in WebAssembly and in fitx run on Linux, which draws no picture
// without --out. Needs the page built and fitx (linux preset). Prints a table in Markdown.
//   node tests/web/bench-drag.mjs [STEPS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const root = path.resolve(import.meta.dirname, '../..');
const fitx = process.env.FITX || path.join(root, 'build/linux/tools/fitx/fitx');
const steps = Number(process.argv[2] || 100);

// A form of n labels, forty to a row, with its TFitscaler.
function form(n) {
  let text = 'object BenchForm: TForm\n  Left = 0\n  Top = 0\n  BorderStyle = bsSizeable\n' +
    '  ClientWidth = 2000\n  ClientHeight = 1000\n  object Fitscaler1: TFitscaler\n    DesignFrmW = 2000\n' +
    '    DesignFrmH = 1000\n    DesignDpiW = 96\n    DesignDpiH = 96\n  end\n';
  for (let i = 0; i < n; i++)
    text += `  object L${i}: TLabel\n    Left = ${(i % 40) * 50}\n    Top = ${Math.floor(i / 40) * 8}\n` +
      `    Width = 48\n    Height = 8\n    Caption = 'L${i}'\n  end\n`;
  return text + 'end\n';
}

const drags = (count) => Array.from({ length: count }, (_, i) => `drag right ${i % 2 ? 1600 : 1800}`);

// Milliseconds per drag step of fitx run: a run with the steps less a run without them.
function nativeStep(text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fx-bench-'));
  try {
    fs.writeFileSync(path.join(dir, 'Bench.dfm'), text);
    const time = (lines) => {
      fs.writeFileSync(path.join(dir, 's.fitx'), ['load', ...lines].join('\n') + '\n');
      let best = Infinity;
      for (let r = 0; r < 3; r++) {
        const t = process.hrtime.bigint();
        execFileSync(fitx, ['run', path.join(dir, 'Bench.dfm'), path.join(dir, 's.fitx')]);
        best = Math.min(best, Number(process.hrtime.bigint() - t) / 1e6);
      }
      return best;
    };
    return (time(drags(steps)) - time([])) / steps;
  } finally {
    fs.rmSync(dir, { recursive: true });
  }
}

const server = await serve(path.join(root, 'build/wasm/web'));
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox', '--headless=new'] });
try {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
  console.log('| controls | module: the step with its picture (ms, median) | page: putting the picture in (ms, median) |' +
    ' the whole step (ms, median) | a step each frame (ms a frame, mean) | WebAssembly: the pass (ms) |' +
    ' Linux: the pass (ms) | ratio of the passes |');
  console.log('|---|---|---|---|---|---|---|---|');
  for (const n of [100, 1000, 5000]) {
    const text = form(n);
    const wasm = await page.evaluate(async (text, lines) => {
      const fx = await (await import('./fitscaler.mjs')).default();
      const { showPicture, drawPicture } = await import('./picture.js');
      const container = document.getElementById('form');
      // As the page starts a form: shown, with a dump that a drag step does not copy out.
      const r = fx.start('Bench.dfm', new TextEncoder().encode(text), false, 'show\ndump\n');
      if (!r.ok) throw new Error(r.error);
      showPicture(container, r.svg);
      const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
      const module = [], put = [], whole = [];
      for (const line of lines) {
        const t = performance.now();
        const s = fx.preview(line);
        const t1 = performance.now();
        if (!s.ok || s.svg.length === 0) throw new Error(s.error || 'no picture');
        drawPicture(container, s.svg);
        container.getBoundingClientRect();
        const t2 = performance.now();
        module.push(t1 - t);
        put.push(t2 - t1);
        whole.push(t2 - t);
      }
      // A step in each animation frame, as a drag takes them.
      const first = await new Promise((resolve) => requestAnimationFrame(resolve));
      let i = 0;
      const last = await new Promise((resolve) => {
        const tick = (time) => {
          if (i === lines.length) return resolve(time);
          drawPicture(container, fx.preview(lines[i++]).svg);
          requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      });
      // The pass alone, measured as fitx's is: a run with the steps less a run without them.
      const run = (body) => {
        let best = Infinity;
        for (let k = 0; k < 3; k++) {
          const t = performance.now();
          fx.start('Bench.dfm', new TextEncoder().encode(text), false, body);
          best = Math.min(best, performance.now() - t);
        }
        return best;
      };
      const pass = (run(['load', ...lines].join('\n') + '\n') - run('load\n')) / lines.length;
      return { module: median(module), put: median(put), whole: median(whole), frame: (last - first) / lines.length, pass };
    }, text, drags(steps));
    const native = nativeStep(text);
    const ms = (v) => v.toFixed(2);
    console.log(`| ${n} | ${ms(wasm.module)} | ${ms(wasm.put)} | ${ms(wasm.whole)} | ${ms(wasm.frame)} | ${ms(wasm.pass)} |` +
      ` ${ms(native)} | ${ms(wasm.pass / native)} |`);
  }
} finally {
  await browser.close();
  server.close();
}
