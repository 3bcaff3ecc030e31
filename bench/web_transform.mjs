// The 10^6-point transform in the page (Debian's chromium, headless, the
// module built by scripts/web.sh, FFTW for WebAssembly) against the native
// build's: the transform alone, on the signal of bench/transform_bench.cpp,
// against that benchmark's kurvelon_ms; and the whole path from a point
// file to the transform's values (the page: the file into its file system,
// read by File > Open's code, the Fourier panel's values as JSON) against
// `kurvelon-cli --points FILE fourier` (read, transform, print). Best of
// ROUNDS each; a measurement, not a test.
//
//   node bench/web_transform.mjs [BUILD_DIR] [ROUNDS]    (default: build 5)
// Needs build-web/site (scripts/web.sh), web/node_modules (npm ci in web/)
// and BUILD_DIR's kurvelon-cli and bench/kurvelon_bench.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launch, openPage, serveSite } from "../web/tests/browser.mjs";

const build = resolve(process.argv[2] ?? "build");
const rounds = Number(process.argv[3] ?? 5);
const n = 1000000;

// The point file of bench/fourier_end_to_end.sh without its noise, made
// the same way in node and in the page.
function pointText(n) {
  const lines = new Array(n);
  for (let k = 0; k < n; k++) {
    const t = -3 + k * 0.001;
    lines[k] = `${t.toPrecision(14) * 1}      ${(Math.sin(2 * t) + 0.3 * Math.cos(17 * t)).toPrecision(14) * 1}`;
  }
  return lines.join("\n") + "\n";
}

const site = await serveSite();
const browser = await launch();
const { page, errors, context } = await openPage(browser, site.url);
const web = await page.evaluate(async ({ n, rounds, source }) => {
  const M = window.kurvelon.module, p = window.kurvelon.page;
  const transform = M.transformMilliseconds(n, rounds);
  const text = new Function(`return (${source})`)()(n);
  M.FS.writeFile("/bench.pts", text);
  // The file opened, the Fourier panel on; then, each round, the file
  // opened again and its values made.
  const first = JSON.parse(p.openPointFile("/bench.pts"));
  if (first) return { error: first.text };
  const d = JSON.parse(p.displayDialog()).values;
  const told = JSON.parse(p.applyDisplay(d[0], d[1], d[3], d[9], true, d[10], d[11], d[2], d[4], d[7], d[5], d[8]));
  if (told?.caption) return { error: told.text };
  let open = Infinity, table = Infinity, rows = 0;
  for (let r = 0; r < rounds; r++) {
    const t0 = performance.now();
    const refusal = JSON.parse(p.openPointFile("/bench.pts"));
    const t1 = performance.now();
    if (refusal) return { error: refusal.text };
    const values = JSON.parse(p.fourierTable());
    const t2 = performance.now();
    if (!Array.isArray(values)) return { error: values.text };
    rows = values.length;
    open = Math.min(open, t1 - t0);
    table = Math.min(table, t2 - t1);
  }
  return { transform, open, table, rows };
}, { n, rounds, source: pointText.toString() });
await context.close();
await browser.close();
site.server.close();
if (web.error || errors.length) throw new Error(web.error ?? errors.join("\n"));

// The native figures.
const cli = join(build, "kurvelon-cli"), bench = join(build, "bench", "kurvelon_bench");
let nativeTransform = null;
if (existsSync(bench)) {
  const r = spawnSync(bench, ["--benchmark_filter=BM_TransformAgainstFftw/1000000", "--benchmark_format=json"], { encoding: "utf8" });
  const run = JSON.parse(r.stdout).benchmarks.find((b) => b.name.startsWith("BM_TransformAgainstFftw/1000000"));
  nativeTransform = run.kurvelon_ms;
}
const dir = mkdtempSync(join(tmpdir(), "kurvelon-web-bench-"));
const file = join(dir, "bench.pts");
writeFileSync(file, pointText(n));
let nativeWhole = Infinity, nativeRows = 0;
for (let r = 0; r < rounds; r++) {
  const t0 = performance.now();
  const out = spawnSync(cli, ["--points", file, "fourier"], { encoding: "utf8", maxBuffer: 1 << 30 });
  const t1 = performance.now();
  if (out.status !== 0) throw new Error(out.stderr);
  nativeRows = out.stdout.split("\n").filter((l) => l && !l.startsWith("#")).length;
  nativeWhole = Math.min(nativeWhole, t1 - t0);
}
rmSync(dir, { recursive: true });

const f = (ms) => `${ms.toFixed(1)} ms`;
console.log(`10^6 points, best of ${rounds}`);
console.log(`transform alone:   page ${f(web.transform)}   native ${nativeTransform === null ? "(no kurvelon_bench)" : f(nativeTransform)}` +
  (nativeTransform ? `   ratio ${(web.transform / nativeTransform).toFixed(2)}x` : ""));
console.log(`point file -> values: page ${f(web.open + web.table)} (open ${f(web.open)}, transform and table ${f(web.table)}, ${web.rows} rows)` +
  `   native kurvelon-cli ${f(nativeWhole)} (${nativeRows} rows)   ratio ${((web.open + web.table) / nativeWhole).toFixed(2)}x`);
