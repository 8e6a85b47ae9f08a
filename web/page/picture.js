// Puts the module's SVG picture into the page. Building the picture's elements anew costs far
// more than drawing them (style and layout of thousands of nodes), and the steps of a drag
// change only the values of a picture whose elements stay the same; so when the new picture has
// the elements of the one shown, in the same order, only the attributes and texts that differ
// are set. Any other picture replaces the shown one whole.

const kToken = /<(\/?)([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"]*")*)\s*(\/?)>|([^<]+)/g;
const kAttribute = /([\w:-]+)="([^"]*)"/g;
const kEntities = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"', '&apos;': "'" };

const unescape = (text) => (text.includes('&') ? text.replace(/&(amp|lt|gt|quot|apos);/g, (e) => kEntities[e]) : text);

// The picture's elements in document order: name, attributes and the text directly inside.
export function elementsOf(svg) {
  const elements = [];
  const open = [];
  for (const m of svg.matchAll(kToken)) {
    if (m[5] !== undefined) {
      if (open.length > 0 && m[5].trim() !== '') open[open.length - 1].text += unescape(m[5]);
      continue;
    }
    if (m[1]) {
      open.pop();
      continue;
    }
    const element = { name: m[2], attributes: [], text: '' };
    for (const a of m[3].matchAll(kAttribute)) element.attributes.push([a[1], unescape(a[2])]);
    elements.push(element);
    if (!m[4]) open.push(element);
  }
  return elements;
}

// Sets the shown elements to the new ones; false when they are not the same elements.
function patch(root, elements) {
  const shown = [root, ...root.querySelectorAll('*')];
  if (shown.length !== elements.length) return false;
  for (let i = 0; i < shown.length; i++) if (shown[i].localName !== elements[i].name) return false;
  for (let i = 0; i < shown.length; i++) {
    const node = shown[i];
    const next = elements[i];
    for (const [name, value] of next.attributes) if (node.getAttribute(name) !== value) node.setAttribute(name, value);
    if (node.attributes.length !== next.attributes.length) {
      const kept = new Set(next.attributes.map(([name]) => name));
      for (const a of [...node.attributes]) if (!kept.has(a.name)) node.removeAttribute(a.name);
    }
    if (next.text !== '' || node.childElementCount === 0) {
      if (node.textContent !== next.text) node.textContent = next.text;
    }
  }
  return true;
}

export function showPicture(container, svg) {
  const root = container.firstElementChild;
  if (root && root.localName === 'svg' && patch(root, elementsOf(svg))) return;
  container.innerHTML = svg;
}
