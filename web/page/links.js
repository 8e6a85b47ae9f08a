// Links that carry what is on the screen: ?form=NAME (a bundled example) or ?formtext=TEXT (a
// form file's text), and &steps=LINES (scenario lines, one a line).
export function readLink(search) {
  const q = new URLSearchParams(search);
  return { form: q.get('form'), formText: q.get('formtext'), steps: q.get('steps') };
}

// A user's own form travels in the link only when it is small enough for one.
const kMaxLinkText = 6000;

export function makeLink(base, state) {
  const q = new URLSearchParams();
  if (state.example) q.set('form', state.example);
  else if (state.text.length <= kMaxLinkText) q.set('formtext', state.text);
  else return null;
  q.set('steps', state.lines.join('\n'));
  return base + '?' + q.toString();
}

// A word as scenario lines quote it: as it is when it is one plain word, else in single quotes
// with inner quotes doubled.
export function quoteWord(text) {
  return /^[^\s'#]+$/.test(text) ? text : "'" + text.replace(/'/g, "''") + "'";
}
