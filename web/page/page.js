// The page: loads the module, keeps the form and its scenario lines, and shows what the module
// reports: the picture, the dump, the warnings and the component's properties.
import createFitscaler from './fitscaler.mjs';
import { readLink, makeLink, quoteWord } from './links.js';
import { withDump, addStep, setEnvironment } from './lines.js';
import { setUpDrag } from './drag.js';
import { showPicture, drawPicture } from './picture.js';

const $ = (id) => document.getElementById(id);
const fx = await createFitscaler();
const encoder = new TextEncoder();

// What is on the screen: the form file (bytes), the example it is (or null), the lines run.
let state = null;

// Monitors of the strip: a 100 % primary, a 150 % one to its left, a 200 % one to its right.
const kMonitors = [
  { name: 'left', line: 'monitor left -1920 0 1920 1080 dpi 144', x: -1820, y: 100 },
  { name: 'screen', line: 'monitor screen 0 0 1920 1080 dpi 96 primary', x: 100, y: 100 },
  { name: 'right', line: 'monitor right 1920 0 2560 1440 dpi 192', x: 2020, y: 100 },
];

function say(text, isError) {
  $('message').textContent = text;
  $('message').className = isError ? 'error' : '';
}

// Runs the form and lines from the start; on a mistake the page keeps what it showed.
function run(next) {
  const lines = withDump(next.lines);
  const r = fx.start(next.name, next.bytes, next.strict, lines.join('\n') + '\n');
  if (!r.ok) {
    const where = r.line > 0 ? ` (${r.errorIn === 'steps' ? 'steps' : 'form'} line ${r.line}, column ${r.column})` : '';
    say(`Not loaded${where}: ${r.error}`, true);
    return false;
  }
  state = { ...next, lines, width: r.width, height: r.height };
  show(r);
  say(`${state.name}: ${lines.length} lines run`, false);
  return true;
}

function show(r) {
  showPicture($('form'), r.svg);
  $('dump').textContent = r.output;
  $('steps').value = state.lines.join('\n');
  const list = $('warnings');
  list.replaceChildren(...r.warnings.map((w) => Object.assign(document.createElement('li'), { textContent: w })));
  showProperties(r.properties);
  for (const b of $('strip').querySelectorAll('button')) b.setAttribute('aria-pressed', String(b.dataset.name === r.monitor));
}

// A step on the running form, for a live drag: only the picture follows.
export function preview(line) {
  const r = fx.preview(line);
  if (r.ok) drawPicture($('form'), r.svg);
  return r;
}

export function commit(line) {
  if (state) run({ ...state, lines: addStep(state.lines, line) });
}

const kFormPos = ['rpDefault', 'rpTopLeft', 'rpTopCenter', 'rpTopRight', 'rpMiddleLeft', 'rpMiddleCenter',
  'rpMiddleRight', 'rpBottomLeft', 'rpBottomCenter', 'rpBottomRight'];
const kEditable = ['FormPos', 'ResizeFont', 'NoResizeCtl', 'NoResizeFntCtl', 'FormMinWidth', 'FormMinHeight',
  'FormMaxWidth', 'FormMaxHeight', 'Enabled'];

function showProperties(text) {
  const values = Object.fromEntries(text.split('\n').filter(Boolean).map((l) => [l.slice(0, l.indexOf('=')), l.slice(l.indexOf('=') + 1)]));
  const props = $('props');
  if (!('Name' in values)) {
    props.textContent = 'The form has no TFitscaler.';
    return;
  }
  props.replaceChildren(...kEditable.map((name) => {
    const label = document.createElement('label');
    label.textContent = name;
    let input;
    if (name === 'FormPos' || values[name] === 'True' || values[name] === 'False') {
      input = document.createElement('select');
      for (const v of name === 'FormPos' ? kFormPos : ['True', 'False']) input.add(new Option(v, v));
    } else {
      input = document.createElement('input');
      if (/Width|Height/.test(name)) input.type = 'number';
    }
    input.value = values[name];
    input.name = name;
    input.addEventListener('change', () => commit(`set ${name} ${quoteWord(input.value)}`));
    label.append(input);
    return label;
  }));
}

// A file the reader cannot be given: empty, or binary that is not a binary form file.
function refusal(bytes) {
  if (bytes.length === 0) return 'the file is empty';
  const binaryForm = bytes[0] === 0x54 && bytes[1] === 0x50 && bytes[2] === 0x46 && bytes[3] === 0x30;
  if (!binaryForm && bytes.subarray(0, 4096).includes(0)) return 'it holds binary data and is not a form file';
  return null;
}

export function openBytes(name, bytes, example) {
  const why = refusal(bytes);
  if (why) {
    say(`${name} refused: ${why}. The form shown before stays.`, true);
    return false;
  }
  const lines = state ? state.lines : ['dump'];
  return run({ name, bytes, example, strict: $('strict').checked, lines });
}

function openExample(name) {
  return openBytes(name, fx.FS.readFile('/examples/forms/' + name), name);
}

async function openFile(file) {
  openBytes(file.name, new Uint8Array(await file.arrayBuffer()), null);
}

function setUp() {
  const select = $('example');
  for (const name of fx.examples()) select.add(new Option(name, name));
  select.addEventListener('change', () => openExample(select.value));
  $('file').addEventListener('change', (e) => e.target.files[0] && openFile(e.target.files[0]));
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    if (e.dataTransfer.files[0]) openFile(e.dataTransfer.files[0]);
  });
  $('strict').addEventListener('change', () => state && run({ ...state, strict: $('strict').checked }));
  $('density').addEventListener('change', () => {
    if (!state) return;
    const dpi = $('density').value;
    run({ ...state, lines: setEnvironment(state.lines, 'dpi', dpi === '96' ? [] : [`dpi ${dpi}`]) });
  });
  const strip = $('strip');
  for (const m of kMonitors) {
    const b = Object.assign(document.createElement('button'), { type: 'button', textContent: `${m.name} (${m.line.split(' ')[7]} dpi)` });
    b.dataset.name = m.name;
    b.addEventListener('click', () => commit(`move ${m.x} ${m.y}`));
    strip.append(b);
  }
  const monitorLines = () => {
    if (!state) return;
    const on = $('monitors').checked;
    strip.hidden = !on;
    let lines = setEnvironment(state.lines, 'monitor', on ? kMonitors.map((m) => m.line) : []);
    lines = setEnvironment(lines, 'monitoraware', on ? [`monitoraware ${$('aware').checked ? 'on' : 'off'}`] : []);
    run({ ...state, lines });
  };
  $('monitors').addEventListener('change', monitorLines);
  $('aware').addEventListener('change', monitorLines);
  $('rerun').addEventListener('click', () => state && run({ ...state, lines: $('steps').value.split('\n') }));
  $('save').addEventListener('click', () => {
    if (!state) return;
    // The bytes as the module wrote them, in the code page the form was read in.
    const bytes = fx.save();
    const blob = new Blob([bytes], { type: 'application/octet-stream' });
    const a = Object.assign(document.createElement('a'), { download: state.name, href: URL.createObjectURL(blob) });
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 0);
  });
  $('copy').addEventListener('click', async () => {
    if (!state) return;
    const link = makeLink(location.origin + location.pathname, { ...state, text: new TextDecoder().decode(state.bytes) });
    if (!link) return say('The form is too large for a link; the steps alone cannot name it.', true);
    try {
      await navigator.clipboard.writeText(link);
      say('Link copied: ' + link, false);
    } catch {
      say('Link: ' + link, false);
    }
  });
  setUpDrag($('desk'), () => state, preview, commit);
}

setUp();
const link = readLink(location.search);
// A link's steps are run as they are; without them the form is shown (a form file is read
// hidden), as a form is when it is opened.
const steps = link.steps !== null ? link.steps.split('\n') : ['show', 'dump'];
state = null;
if (link.formText !== null) run({ name: 'form.dfm', bytes: encoder.encode(link.formText), example: null, strict: false, lines: steps });
else {
  const name = link.form || 'Orders.dfm';
  if (fx.examples().includes(name)) run({ name, bytes: fx.FS.readFile('/examples/forms/' + name), example: name, strict: false, lines: steps });
  else say(`No example form is called ${name}.`, true);
}
if (state && state.example) $('example').value = state.example;
document.body.dataset.ready = 'true';
