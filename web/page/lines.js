// The page's scenario lines: environment lines first, the steps the user took, and a dump last,
// so that the dump panel shows what fitx run prints for the same lines.
const kEnvironment = /^\s*(screen|dpi|version|taskbar|composition|locale|style|monitoraware|monitor|monitordpi)\b/;

export function withDump(lines) {
  const kept = lines.filter((l) => l.trim() !== '');
  if (kept.length === 0 || kept[kept.length - 1].trim() !== 'dump') kept.push('dump');
  return kept;
}

// Adds a step before the final dump.
export function addStep(lines, step) {
  const all = withDump(lines);
  all.splice(all.length - 1, 0, step);
  return all;
}

// Sets the environment lines starting with `keyword` at the head of the lines, where they apply
// before the form is loaded; an empty block removes them.
export function setEnvironment(lines, keyword, block) {
  const rest = lines.filter((l) => l.trim().split(/\s+/)[0] !== keyword);
  let at = 0;
  while (at < rest.length && kEnvironment.test(rest[at])) at++;
  rest.splice(at, 0, ...block);
  return withDump(rest);
}
