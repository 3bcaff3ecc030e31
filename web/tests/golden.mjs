// The golden batch table's commands and the comparison the browser's
// numbers are held to.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const golden = join(root, "tests", "cli", "golden");

// Splits on blanks; single quotes keep their blanks; "@/" names a file of
// the golden folder (as tests/cli/golden_test.cpp reads the table).
function split(line) {
  const out = [];
  let cur = "", quoted = false, any = false;
  for (const c of line) {
    if (c === "'") { quoted = !quoted; any = true; }
    else if (c === " " && !quoted) { if (any) out.push(cur); cur = ""; any = false; }
    else { cur += c; any = true; }
  }
  if (any) out.push(cur);
  return out.map((a) => (a.startsWith("@/") ? join(golden, a.slice(2)) : a));
}

export function goldenCommands() {
  return readFileSync(join(golden, "commands.txt"), "utf8")
    .split("\n")
    .filter((l) => l !== "" && !l.startsWith("#"))
    .map(split);
}

const numeric = /^[-+]?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?$/i;

// null when `actual` is `expected` but for numbers that differ by at most
// 1e-12 of the largest magnitude in their column (the n-th number of the
// lines); otherwise what differs first. Lines for which `onlyFirst` (when
// given) holds compare their first field only.
export function sameWithinDigits(actual, expected, onlyFirst = null) {
  const a = actual.split("\n"), e = expected.split("\n");
  if (a.length !== e.length) return `${a.length} lines instead of ${e.length}`;
  const largest = [];
  const fields = (l) => l.split(/(\s+)/);
  for (const line of e) {
    let col = 0;
    for (const f of fields(line)) if (numeric.test(f)) { largest[col] = Math.max(largest[col] ?? 0, Math.abs(Number(f))); col++; }
  }
  for (let i = 0; i < e.length; i++) {
    if (onlyFirst && onlyFirst(e[i])) {
      if (fields(a[i])[0] !== fields(e[i])[0]) return `line ${i + 1}: "${a[i]}" instead of "${e[i]}"`;
      continue;
    }
    const fa = fields(a[i]), fe = fields(e[i]);
    if (fa.length !== fe.length) return `line ${i + 1}: "${a[i]}" instead of "${e[i]}"`;
    let col = 0;
    for (let k = 0; k < fe.length; k++) {
      if (fa[k] === fe[k]) { if (numeric.test(fe[k])) col++; continue; }
      if (!numeric.test(fa[k]) || !numeric.test(fe[k]) ||
          Math.abs(Number(fa[k]) - Number(fe[k])) > 1e-12 * largest[col])
        return `line ${i + 1}: "${a[i]}" instead of "${e[i]}"`;
      col++;
    }
  }
  return null;
}
