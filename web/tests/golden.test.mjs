// The golden batch table (tests/cli/golden) run against the batch tool built
// for WebAssembly, under node: the same standard error and exit status, and
// the same output byte for byte, or where only last digits differ (the wasm
// maths library), numbers within 1e-12 of their column's largest magnitude.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { golden, goldenCommands, sameWithinDigits, root } from "./golden.mjs";

// The derivative's error study goes on to steps where the error is the
// rounding of f itself, divided by h: there the last bit of sin, which the
// wasm maths library rounds differently, decides every digit. Those rows
// (h below 1e-6) keep their step; their errors and slopes are not compared.
function roundoffRows(args) {
  if (!(args.includes("derivative") && args.includes("--error-study"))) return null;
  return (line) => Number(line.split(/\s+/)[0]) < 1e-6;
}

const cli = join(root, "build-web", "cmake", "kurvelon", "kurvelon-cli.js");

test("every command of the golden table answers as the native batch tool", () => {
  const commands = goldenCommands();
  assert.ok(commands.length >= 30);
  let exact = 0;
  commands.forEach((args, i) => {
    const n = String(i + 1).padStart(2, "0");
    const r = spawnSync(process.execPath, [cli, ...args], { env: { ...process.env, LC_ALL: "C", LANG: "C" }, encoding: "utf8", maxBuffer: 1 << 28 });
    const what = `${n}: ${args.join(" ")}`;
    assert.equal(r.stderr, readFileSync(join(golden, `${n}.err`), "utf8"), what);
    assert.equal(`${r.status}\n`, readFileSync(join(golden, `${n}.rc`), "utf8"), what);
    const expected = readFileSync(join(golden, `${n}.out`), "utf8");
    if (r.stdout === expected) exact++;
    else assert.equal(sameWithinDigits(r.stdout, expected, roundoffRows(args)), null, what);
  });
  console.log(`# ${exact} of ${commands.length} outputs byte for byte, the others within 1e-12`);
});
