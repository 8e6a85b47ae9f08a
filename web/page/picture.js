// Puts the module's SVG picture into the page. Between the steps of a live drag the picture is
// drawn on a canvas instead: a browser lays out and paints thousands of SVG elements anew at every
// change (most of a step), while a canvas takes the same rectangles and texts as drawing calls.
// The picture's own SVG comes back when the drag ends.

const kToken = /<(\/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"]*")*)\s*(\/?)>|([^<]+)/g;
const kAttribute = /([\w:-]+)="([^"]*)"/g;
const kEntities = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"', '&apos;': "'" };

const unescape = (text) => (text.includes('&') ? text.replace(/&(amp|lt|gt|quot|apos);/g, (e) => kEntities[e]) : text);

export function showPicture(container, svg) {
  container.innerHTML = svg;
}

// The picture's tags in order: an element opened (with its attributes), closed, or its text.
function* tokens(svg) {
  for (const m of svg.matchAll(kToken)) {
    if (m[5] !== undefined) {
      if (m[5].trim() !== '') yield { text: unescape(m[5]) };
    } else if (m[1]) {
      yield { close: m[2] };
    } else {
      const attributes = {};
      for (const a of m[3].matchAll(kAttribute)) attributes[a[1]] = unescape(a[2]);
      yield { open: m[2], attributes };
    }
  }
}

const number = (value, whole = 0) =>
  value === undefined ? 0 : value.endsWith('%') ? (parseFloat(value) * whole) / 100 : parseFloat(value);

// "translate(X Y)" and "translate(X Y) scale(S)", as the pictures place their forms.
function transform(g, value) {
  const moved = /translate\(([-\d.e]+)[ ,]+([-\d.e]+)\)/.exec(value);
  if (moved) g.translate(parseFloat(moved[1]), parseFloat(moved[2]));
  const scaled = /scale\(([-\d.e]+)\)/.exec(value);
  if (scaled) g.scale(parseFloat(scaled[1]), parseFloat(scaled[1]));
}

function rect(g, a, width, height) {
  const x = number(a.x, width), y = number(a.y, height), w = number(a.width, width), h = number(a.height, height);
  g.beginPath();
  if (a.rx) g.roundRect(x, y, w, h, parseFloat(a.rx));
  else g.rect(x, y, w, h);
  if (a.fill !== 'none') {
    g.fillStyle = a.fill || '#000000';
    g.fill();
  }
  if (a.stroke && a.stroke !== 'none') {
    g.strokeStyle = a.stroke;
    g.lineWidth = a['stroke-width'] ? parseFloat(a['stroke-width']) : 1;
    g.setLineDash(a['stroke-dasharray'] ? a['stroke-dasharray'].split(/[ ,]+/).map(Number) : []);
    g.stroke();
  }
}

// Draws the picture (the SVG the module writes: rectangles, texts, groups moved, scaled and
// clipped to a rectangle) on a canvas in the container. A canvas given another size allocates
// its pixels anew, which costs more than the drawing: so the canvas only grows, by a quarter more
// than it needs, and a frame of the picture's size shows its top left corner.
export function drawPicture(container, svg) {
  let frame = container.firstElementChild;
  if (!frame || !frame.classList.contains('drawn')) {
    frame = document.createElement('div');
    frame.className = 'drawn';
    frame.setAttribute('aria-hidden', 'true');
    frame.append(document.createElement('canvas'));
    container.replaceChildren(frame);
  }
  const canvas = frame.firstElementChild;
  const g = canvas.getContext('2d');
  const clips = new Map();
  let width = 0, height = 0, family = 'sans-serif';
  let inClip = null;
  let text = null;
  let lastFont = '';
  for (const t of tokens(svg)) {
    if (t.text !== undefined) {
      if (text) {
        // Setting a font is dear (the text is parsed as CSS): only when it changes.
        const font = `${text['font-size']}px ${family}`;
        if (font !== lastFont) g.font = lastFont = font;
        g.textAlign = text['text-anchor'] === 'middle' ? 'center' : 'left';
        g.fillStyle = text.fill || '#000000';
        g.fillText(t.text, parseFloat(text.x), parseFloat(text.y));
      }
      continue;
    }
    if (t.close) {
      if (t.close === 'g') {
        g.restore();  // the font too
        lastFont = '';
      }
      if (t.close === 'clipPath') inClip = null;
      if (t.close === 'text') text = null;
      continue;
    }
    const a = t.attributes;
    switch (t.open) {
      case 'svg': {
        width = parseFloat(a.width);
        height = parseFloat(a.height);
        family = a['font-family'] || family;
        const scale = window.devicePixelRatio || 1;
        if (canvas.width < width * scale || canvas.height < height * scale) {
          canvas.width = Math.ceil(Math.max(canvas.width, width * scale * 1.25));
          canvas.height = Math.ceil(Math.max(canvas.height, height * scale * 1.25));
          canvas.style.width = `${canvas.width / scale}px`;
          canvas.style.height = `${canvas.height / scale}px`;
        }
        frame.style.width = `${width}px`;
        frame.style.height = `${height}px`;
        g.setTransform(scale, 0, 0, scale, 0, 0);
        g.clearRect(0, 0, width, height);
        break;
      }
      case 'clipPath':
        inClip = a.id;
        break;
      case 'g': {
        g.save();
        if (a.transform) transform(g, a.transform);
        const clip = /url\(#([^)]+)\)/.exec(a['clip-path'] || '');
        if (clip && clips.has(clip[1])) {
          const [x, y, w, h] = clips.get(clip[1]);
          g.beginPath();
          g.rect(x, y, w, h);
          g.clip();
        }
        break;
      }
      case 'rect':
        if (inClip) clips.set(inClip, [number(a.x), number(a.y), number(a.width), number(a.height)]);
        else rect(g, a, width, height);
        break;
      case 'text':
        text = a;
        break;
    }
  }
}
