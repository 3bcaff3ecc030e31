// The page in a real browser: it loads cleanly, draws what the desktop
// draws, refuses what the batch tool refuses with the same texts, reads a
// point file through the file input, finds zeros by clicks and by the
// keyboard cursor, and shows the batch tool's transform values.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { golden, sameWithinDigits, root } from "./golden.mjs";
import { launch, openPage, serveSite } from "./browser.mjs";

let browser, site;
before(async () => {
  site = await serveSite();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const goldenErr = (n) => readFileSync(join(golden, `${n}.err`), "utf8").split("\n").filter(Boolean);
const goldenOut = (n) => readFileSync(join(golden, `${n}.out`), "utf8");

// The message box's caption and text, once it shows; closes it.
async function messageBox(page) {
  await page.locator("#message-box[open]").waitFor();
  const m = { caption: await page.textContent("#message-caption"), text: await page.textContent("#message-text") };
  await page.click("#message-ok");
  await page.waitForFunction(() => !document.querySelector("#message-box").open);
  return m;
}
// As the batch tool writes a refusal: "caption: text".
const message = async (page) => { const m = await messageBox(page); return `${m.caption}: ${m.text}`; };
async function typeFunction(page, text) {
  await page.fill("#formula", text);
  await page.press("#formula", "Enter");
}
// Opens the menus named, then runs the command.
async function menu(page, ...path) {
  const command = path.pop();
  for (const label of path)
    await page.locator("#menubar").getByRole("menuitem", { name: label, exact: true }).filter({ visible: true }).click();
  await page.click(`#menubar button[data-command="${command}"]`);
}
// The open dialog's field of `key` gets `text`.
const field = (page, key) => page.locator(`#form-dialog[open] #field-${key}`);
async function ok(page) {
  await page.click('#form-dialog[open] button[type="submit"]');
  await page.waitForFunction(() => !document.querySelector("#form-dialog").open || document.querySelector("#message-box").open);
}

test("the page loads without console errors and builds its menu from the description", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  const tops = await page.$$eval("#menubar > div > button", (b) => b.map((x) => x.textContent));
  assert.ok(tops.length >= 4, tops.join());
  assert.match(await page.textContent("#plot-description"), /Select Setup->Function->General/);
  // The menus by keyboard: Down opens one, Down again moves in it, Escape
  // goes back to its button.
  await page.focus("#menubar > div > button");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Contents" + "F1");
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.evaluate(() => document.activeElement.dataset.command), "Exercises");
  await page.keyboard.press("Escape");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Help");
  const first = await page.evaluate(() => window.kurvelon.firstPicture);
  console.log(`# first picture ${first.toFixed(1)} ms after the navigation started`);
  assert.deepEqual(errors, []);
  await context.close();
});

// Per column of the plot, the middle row of the pixels of one colour
// (a curve's), in the canvas and in the desktop's PNG of the same state.
async function curveRows(page, png, width, height) {
  return page.evaluate(async ({ png, width, height }) => {
    const rows = (data) => {
      const out = { blue: [], red: [], dark: new Array(height).fill(0) };
      for (let x = 0; x < width; x++) {
        let b = [], r = [];
        for (let y = 0; y < height; y++) {
          const i = 4 * (y * width + x), R = data[i], G = data[i + 1], B = data[i + 2];
          if (B > 160 && R < 110 && G < 110) b.push(y);
          if (R > 160 && G < 110 && B < 110) r.push(y);
          if (R < 60 && G < 60 && B < 60) out.dark[y]++;
        }
        out.blue.push(b.length ? (b[0] + b[b.length - 1]) / 2 : null);
        out.red.push(r.length ? (r[0] + r[r.length - 1]) / 2 : null);
      }
      return out;
    };
    const canvas = document.getElementById("plot");
    const mine = rows(canvas.getContext("2d").getImageData(0, 0, width, height).data);
    const img = new Image();
    img.src = "data:image/png;base64," + png;
    await img.decode();
    const c = new OffscreenCanvas(width, height), ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    return { mine, desktop: rows(ctx.getImageData(0, 0, width, height).data) };
  }, { png, width, height });
}

const nativeCli = process.env.KURVELON_NATIVE_CLI ?? join(root, "build", "kurvelon-cli");

test("a typed function is drawn as the desktop draws it", { skip: !existsSync(nativeCli) && "no native kurvelon-cli" }, async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  const [width, height] = [720, 480];
  await page.evaluate(([w, h]) => Object.assign(document.getElementById("plot").style, { flex: "none", width: w + "px", height: h + "px" }), [width, height]);
  await typeFunction(page, "sin(2*t)+t/2");
  await page.waitForFunction(() => /sin/.test(document.getElementById("plot-description").textContent));
  await page.evaluate(() => new Promise(requestAnimationFrame));
  const dir = mkdtempSync(join(tmpdir(), "kurvelon-web-"));
  const png = join(dir, "plot.png");
  const r = spawnSync(nativeCli, ["--formula", "sin(2*t)+t/2", "plot", "--size", `${width}x${height}`, "--out", png], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  assert.equal(r.status, 0, String(r.stderr));
  const { mine, desktop } = await curveRows(page, readFileSync(png).toString("base64"), width, height);
  rmSync(dir, { recursive: true });
  for (const colour of ["blue", "red"]) {
    let both = 0, near = 0, onlyOne = 0;
    for (let x = 0; x < width; x++) {
      const a = mine[colour][x], b = desktop[colour][x];
      if (a === null && b === null) continue;
      if (a === null || b === null) { onlyOne++; continue; }
      both++;
      if (Math.abs(a - b) <= 2) near++;
    }
    assert.ok(both > width / 2, `${colour}: drawn in ${both} columns`);
    assert.ok(near >= 0.97 * both && onlyOne <= 0.03 * both, `${colour}: ${near} of ${both} columns within 2 pixels, ${onlyOne} in one picture only`);
  }
  // The axes: the rows darkest in the desktop's picture are dark in the page's.
  const darkest = (d) => d.map((n, y) => [n, y]).sort((p, q) => q[0] - p[0])[0][1];
  assert.ok(Math.abs(darkest(mine.dark) - darkest(desktop.dark)) <= 1, "the t axis lies on the same row");
  assert.deepEqual(errors, []);
  await context.close();
});

// The refusals of the golden batch table, made through the page: the
// golden command's number and what to do.
const refusals = [
  ["13", async (p) => { await typeFunction(p, "t^2-2"); await menu(p, "Mode", "ModeZero"); await field(p, 2).fill("1"); await ok(p); }],
  ["20", async (p) => typeFunction(p, "sint")],
  ["22", async (p) => { await typeFunction(p, "t"); await menu(p, "Setup", "Axes limits", "TAxis"); await field(p, 0).fill("5"); await field(p, 1).fill("1"); await ok(p); }],
  ["23", async (p) => { await typeFunction(p, "t"); await menu(p, "Setup", "SamplingInterval"); await field(p, 0).fill("0.001"); await ok(p); }],
  ["25", async (p) => { await typeFunction(p, "1/t"); await menu(p, "Mode", "ModeZero"); }],
  ["26", async (p, messages) => {
    await typeFunction(p, "arcsin(t)");
    await menu(p, "Setup", "Axes limits", "TAxis"); await field(p, 0).fill("-2"); await field(p, 1).fill("2"); await ok(p);
    await menu(p, "Setup", "Display"); await p.check("#form-dialog[open] #field-3"); await ok(p);
    messages.push(await message(p));
    await menu(p, "File", "Save", "SaveIntegral");
  }],
  ["27", async (p) => { await typeFunction(p, "t^-2"); await menu(p, "Setup", "Display"); await p.check("#form-dialog[open] #field-6"); await ok(p); }],
  ["28", async (p) => {
    await typeFunction(p, "e^t-3");
    await menu(p, "Mode", "ModeZero");
    await p.locator('#form-dialog[open] input[type="radio"]').nth(1).check();
    await field(p, 1).fill("10");
    await ok(p);
    // The keyboard cursor: at t = 0, then ten samples on at t = 1.
    await p.focus("#plot");
    assert.match(await p.textContent("#status-cursor"), /^t = [-0-9.e]+ /);
    await p.keyboard.press("Enter");
    for (let i = 0; i < 10; i++) await p.keyboard.press("ArrowRight");
    await p.keyboard.press("Enter");
  }],
  ["33", async (p) => { await p.setInputFiles("#open-file", join(golden, "parabola.pts")); await p.waitForFunction(() => /User-defined|samples/.test(document.getElementById("plot-description").textContent)); await menu(p, "Mode", "ModeZero"); }],
];

test("every refusal of the golden batch table shows its text in the page", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  for (const [n, act] of refusals) {
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await page.evaluate(() => window.kurvelon.ready);
    const messages = [];
    await act(page, messages);
    messages.push(await message(page));
    assert.deepEqual(messages, goldenErr(n), `golden ${n}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test("a point file loads through the file input and saves back as the batch tool prints it", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await page.setInputFiles("#open-file", join(golden, "parabola.pts"));
  await page.waitForFunction(() => /User-defined/.test(document.getElementById("plot-description").textContent));
  const download = page.waitForEvent("download");
  await menu(page, "File", "Save", "SaveFunction");
  const file = await (await download).path();
  assert.equal(readFileSync(file, "utf8"), goldenOut("29"));
  assert.deepEqual(errors, []);
  await context.close();
});

test("a Newton search by a click and by the keyboard cursor gives the batch tool's message", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await typeFunction(page, "t^2-2");
  await menu(page, "Mode", "ModeZero");
  await ok(page);
  const converged = goldenOut("10").split("\n")[0];
  // The keyboard: the cursor starts at t = 0; ten samples on is t = 1, where
  // the batch tool's search starts.
  await page.focus("#plot");
  for (let i = 0; i < 10; i++) await page.keyboard.press("ArrowRight");
  assert.match(await page.textContent("#status-cursor"), /^t = 1 /);
  await page.keyboard.press("Enter");
  assert.equal((await messageBox(page)).text, converged);
  // A click to the right of the zero converges to the same zero.
  const box = await page.locator("#plot").boundingBox();
  await page.mouse.click(box.x + box.width * 0.62, box.y + box.height / 2);
  assert.match(await message(page), /has converged to the value \(1\.41421,/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the Fourier panel shows the batch tool's transform values", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await typeFunction(page, "cos(2*pi*0.3*t+0.4)");
  await menu(page, "Setup", "Display");
  await page.check("#form-dialog[open] #field-6");
  await ok(page);
  await page.locator("#fourier:not([hidden]) #fourier-values tbody tr").first().waitFor();
  const rows = await page.$$eval("#fourier-values tbody tr", (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent).join("      ")));
  const expected = goldenOut("09").split("\n").filter((l) => l && !l.startsWith("#"));
  assert.equal(sameWithinDigits(rows.join("\n"), expected.join("\n")), null);
  assert.deepEqual(errors, []);
  await context.close();
});

test("at a pixel ratio of 2 the plot has the screen's pixels and pens twice as wide", async () => {
  const widths = {};
  for (const scale of [1, 2]) {
    const { page, errors, context } = await openPage(browser, site.url, { scale });
    await typeFunction(page, "1");
    await page.waitForFunction(() => /f\(t\)=1/.test(document.getElementById("plot-description").textContent));
    await page.evaluate(() => new Promise(requestAnimationFrame));
    // The function's pen, across its horizontal line.
    widths[scale] = await page.evaluate(() => {
      const c = document.getElementById("plot");
      if (c.width !== Math.round(c.clientWidth * devicePixelRatio)) return -1;
      const x = Math.round(c.width / 2) + 7, d = c.getContext("2d").getImageData(x, 0, 1, c.height).data;
      let n = 0;
      for (let y = 0; y < c.height; y++) if (d[4 * y + 2] > 160 && d[4 * y] < 110 && d[4 * y + 1] < 110) n++;
      return n;
    });
    assert.deepEqual(errors, []);
    await context.close();
  }
  assert.deepEqual(widths, { 1: 2, 2: 4 });
});

test("a square wave from its dialog, undone and redone, saves as the batch tool prints it", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await typeFunction(page, "t");
  await menu(page, "Setup", "Function", "SquareWave");
  // The dialog's own refusal, then the values the batch tool's --square 1,2,0,0 gives.
  await field(page, 1).fill("x");
  await ok(page);
  assert.equal(await message(page), "Invalid Amplitude: The amplitude value is not a number - please re-enter ");
  await field(page, 1).fill("1");
  await ok(page);
  await menu(page, "Edit", "Undo");
  assert.equal(await page.inputValue("#formula"), "t");
  await menu(page, "Edit", "Redo");
  const download = page.waitForEvent("download");
  await menu(page, "File", "Save", "SaveFunction");
  assert.equal(readFileSync(await (await download).path(), "utf8"), goldenOut("14"));
  assert.deepEqual(errors, []);
  await context.close();
});

// f = t on 0 <= t < 3, the grid on (and the boxes `more` of the Display
// dialog), pen size 3, the zero finder's accuracy 6: each through its dialog.
async function changeRangeDisplayAndZero(page, more = []) {
  await typeFunction(page, "t");
  await menu(page, "Setup", "Axes limits", "TAxis");
  await field(page, 0).fill("0");
  await field(page, 1).fill("3");
  await ok(page);
  await menu(page, "Setup", "Display");
  for (const box of ["#field-9", ...more]) await page.check("#form-dialog[open] " + box);
  await field(page, 8).fill("3");
  await ok(page);
  await menu(page, "Mode", "ModeZero");
  await field(page, 1).fill("6");
  await ok(page);
}

test("the t range, the display and the zero settings are remembered across a reload", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await changeRangeDisplayAndZero(page);
  await page.reload();
  await page.evaluate(() => window.kurvelon.ready);
  const cancel = () => page.click('#form-dialog[open] button:text-is("Cancel")');
  assert.match(await page.textContent("#plot-description"), /t from 0 to 3/);
  await menu(page, "Setup", "Axes limits", "TAxis");
  assert.deepEqual([await field(page, 0).inputValue(), await field(page, 1).inputValue()], ["0", "3"]);
  await cancel();
  await menu(page, "Setup", "Display");
  assert.equal(await field(page, 9).isChecked(), true);
  assert.equal(await field(page, 8).inputValue(), "3");
  await cancel();
  await menu(page, "Mode", "ModeZero");
  assert.equal(await field(page, 1).inputValue(), "6");
  await cancel();
  assert.deepEqual(errors, []);
  await context.close();
});

test("Setup > Restore defaults draws the first run's picture, is what a reload reads and undoes in one step", async () => {
  // The picture a first visit draws of f = t.
  const first = await openPage(browser, site.url);
  await typeFunction(first.page, "t");
  const frame = (page) => page.evaluate(() => new Promise(requestAnimationFrame));
  await frame(first.page);
  const picture = (page) => page.evaluate(() => document.getElementById("plot").toDataURL());
  const firstPicture = await picture(first.page);
  const firstDescription = await first.page.textContent("#plot-description");
  await first.context.close();

  const { page, errors, context } = await openPage(browser, site.url);
  await changeRangeDisplayAndZero(page, ["#field-3"]);
  // The grid, the integral and the pen size, the zero finder's accuracy and
  // the t range, as the dialogs show them.
  const shown = async (p) => {
    const cancel = () => p.click('#form-dialog[open] button:text-is("Cancel")');
    await menu(p, "Setup", "Display");
    const display = [await field(p, 9).isChecked(), await field(p, 3).isChecked(), await field(p, 8).inputValue()];
    await cancel();
    await menu(p, "Mode", "ModeZero");
    const accuracy = await field(p, 1).inputValue();
    await cancel();
    await menu(p, "Setup", "Axes limits", "TAxis");
    const t = [await field(p, 0).inputValue(), await field(p, 1).inputValue()];
    await cancel();
    return { display, accuracy, t };
  };
  const changed = { display: [true, true, "3"], accuracy: "6", t: ["0", "3"] };
  const defaults = { display: [false, false, "2"], accuracy: "4", t: ["-5", "5"] };
  assert.deepEqual(await shown(page), changed);
  // The first visit's picture and dialogs, here and in a second tab that
  // reads what this one remembered.
  const isFirstRun = async (p) => {
    await frame(p);
    assert.equal(await p.textContent("#plot-description"), firstDescription);
    assert.equal(await picture(p), firstPicture);
    assert.equal(await p.inputValue("#formula"), "t");
    assert.deepEqual(await shown(p), defaults);
  };
  await menu(page, "Setup", "RestoreDefaults");
  await isFirstRun(page);
  const other = await context.newPage();
  await other.goto(site.url);
  await other.evaluate(() => window.kurvelon.ready);
  await isFirstRun(other);
  await other.close();
  // One step back: the t range and the display settings (the zero finder's
  // choices are no part of the history); forward again.
  await menu(page, "Edit", "Undo");
  await frame(page);
  assert.match(await page.textContent("#plot-description"), /t from 0 to 3/);
  assert.deepEqual(await shown(page), { ...changed, accuracy: "4" });
  await menu(page, "Edit", "Redo");
  await isFirstRun(page);
  await page.reload();
  await page.evaluate(() => window.kurvelon.ready);
  await isFirstRun(page);
  assert.deepEqual(errors, []);
  await context.close();
});

// The keypad, by its keys and its "Type keys:" line.
const keypad = (page, key) => page.locator(`#keypad-dialog[open] #keypad-dialog-field-${key}`);
const keypadKey = (page, text) => page.locator("#keypad-dialog[open] button").filter({ hasText: new RegExp(`^${text.replace(/[()*+^/]/g, "\\$&")}$`) }).click();
const Typed = 22;

test("a function built on the keypad's keys saves the batch tool's samples of its --formula", { skip: !existsSync(nativeCli) && "no native kurvelon-cli" }, async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await menu(page, "Setup", "Function", "DefineFunction");
  for (const k of ["sin", "("]) await keypadKey(page, k);
  // A constant from its own dialog, then pi by its button.
  await keypadKey(page, "Constant");
  await page.fill("#constant-dialog[open] #constant-dialog-field-0", "2");
  await page.press("#constant-dialog[open] #constant-dialog-field-0", "Enter");
  for (const k of ["*", "t", ")", "+", "Constant"]) await keypadKey(page, k);
  await page.click("#constant-dialog[open] #constant-dialog-field-1");
  await page.click('#constant-dialog[open] button[type="submit"]');
  // The rest typed, Delete taking back a key, Enter on the empty line as OK.
  await keypad(page, Typed).fill("*t/4-");
  await keypad(page, Typed).press("Enter");
  await page.click("#keypad-dialog[open] #keypad-dialog-field-25");
  assert.equal(await keypad(page, 21).inputValue(), "sin(2*t)+pi*t/4");
  await keypad(page, Typed).press("Enter");
  await page.waitForFunction(() => !document.querySelector("#keypad-dialog").open);
  assert.equal(await page.inputValue("#formula"), "sin(2*t)+pi*t/4");
  const download = page.waitForEvent("download");
  await menu(page, "File", "Save", "SaveFunction");
  const r = spawnSync(nativeCli, ["--formula", "sin(2*t)+pi*t/4", "sample"]);
  assert.equal(r.status, 0, String(r.stderr));
  assert.equal(readFileSync(await (await download).path(), "utf8"), String(r.stdout));
  assert.deepEqual(errors, []);
  await context.close();
});

test("the keypad and its constant dialog refuse with the desktop's texts and stay open", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await menu(page, "Setup", "Function", "DefineFunction");
  // Nothing to confirm yet.
  await page.click('#keypad-dialog[open] button[type="submit"]');
  assert.deepEqual(await messageBox(page), { caption: "Invalid Function", text: "Reenter function or select Cancel\nNo function has been entered" });
  // A typed line that cannot become keys: nothing is appended.
  await keypadKey(page, "t");
  await keypad(page, Typed).fill("*(t$");
  await page.click("#keypad-dialog[open] #keypad-dialog-field-23");
  const typed = await messageBox(page);
  assert.equal(typed.caption, "Invalid Function");
  assert.match(typed.text, /\b4\b/);
  assert.equal(await keypad(page, 21).inputValue(), "t");
  // A constant too large for a number.
  await keypadKey(page, "*");
  await keypadKey(page, "Constant");
  await page.fill("#constant-dialog[open] #constant-dialog-field-0", "  1e400");
  await page.click('#constant-dialog[open] button[type="submit"]');
  assert.deepEqual(await messageBox(page), {
    caption: "Invalid constant",
    text: "The number at position 3 is too large to compute with: its value would be infinite. Reenter the constant or select Cancel",
  });
  await page.locator("#constant-dialog[open]").waitFor();
  await page.click('#constant-dialog[open] button:text-is("Cancel")');
  assert.equal(await keypad(page, 21).inputValue(), "t*");
  // An unfinished formula at OK: the keypad stays, the function does not change.
  await page.click('#keypad-dialog[open] button[type="submit"]');
  const unfinished = await messageBox(page);
  assert.equal(unfinished.caption, "Invalid Function");
  assert.match(unfinished.text, /^Reenter function or select Cancel\n./);
  await page.locator("#keypad-dialog[open]").waitFor();
  assert.match(await page.textContent("#plot-description"), /Select Setup->Function->General/);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a fix-point search with fix(t) from the zero dialog's keypad gives the batch tool's message", { skip: !existsSync(nativeCli) && "no native kurvelon-cli" }, async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  await typeFunction(page, "t^2-2");
  await menu(page, "Mode", "ModeZero");
  // Not the fix-point method yet: the Function button refuses.
  await field(page, 3).click();
  assert.equal(await message(page), "User-defined function method: Select User-defined method before defining a function");
  await page.locator('#form-dialog[open] input[type="radio"]').nth(2).check();
  await field(page, 3).click();
  assert.equal(await page.textContent("#keypad-dialog[open] label[for='keypad-dialog-field-21']"), "Function fix(t)=");
  await keypad(page, Typed).fill("t-(t^2-2)/4");
  await keypad(page, Typed).press("Enter");
  await keypad(page, Typed).press("Enter");
  await page.waitForFunction(() => !document.querySelector("#keypad-dialog").open);
  assert.equal(await field(page, 4).textContent(), "t-(t^2-2)/4");
  await ok(page);
  // The keyboard cursor from t = 0 to t = 1, where the batch tool starts.
  await page.focus("#plot");
  for (let i = 0; i < 10; i++) await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Enter");
  const r = spawnSync(nativeCli, ["--formula", "t^2-2", "zero", "--method", "fixpoint", "--fix", "t-(t^2-2)/4", "--start", "1"]);
  assert.equal(r.status, 0, String(r.stderr));
  assert.equal((await messageBox(page)).text, String(r.stdout).split("\n")[0]);
  // The cobweb panel shows the path in its colour, described in words,
  // until the mode ends.
  await page.locator("#cobweb:not([hidden])").waitFor();
  await page.evaluate(() => new Promise(requestAnimationFrame));
  const pathPixels = await page.evaluate(() => {
    const c = document.getElementById("cobweb-plot"), d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (Math.abs(d[i] - 200) < 30 && Math.abs(d[i + 1] - 100) < 30 && d[i + 2] < 40) n++;
    return n;
  });
  assert.ok(pathPixels > 50, `${pathPixels} pixels of the path`);
  assert.match(await page.textContent("#cobweb-description"), /\S/);
  await menu(page, "Mode", "ModeClear");
  await page.locator("#cobweb[hidden]").waitFor({ state: "attached" });
  assert.deepEqual(errors, []);
  await context.close();
});

test("File > Export gives a PNG, or an SVG that parses and draws the canvas's curves", async () => {
  const { page, errors, context } = await openPage(browser, site.url);
  const [width, height] = [640, 420];
  await page.evaluate(([w, h]) => Object.assign(document.getElementById("plot").style, { flex: "none", width: w + "px", height: h + "px" }), [width, height]);
  await typeFunction(page, "sin(2*t)+t/2");
  await menu(page, "Setup", "Display");
  await page.check("#form-dialog[open] #field-1");
  await ok(page);
  await page.evaluate(() => new Promise(requestAnimationFrame));
  // Export asks for the format: PNG, the canvas's own picture, first.
  const png = page.waitForEvent("download");
  await menu(page, "File", "ExportDrawing");
  await page.click("#export-box[open] #export-png");
  const pngFile = await png;
  assert.equal(pngFile.suggestedFilename(), "kurvelon.png");
  assert.deepEqual([...readFileSync(await pngFile.path()).subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  const download = page.waitForEvent("download");
  await menu(page, "File", "ExportDrawing");
  await page.click("#export-box[open] #export-svg");
  const svg = readFileSync(await (await download).path(), "utf8");
  // Parsed by the browser, then drawn: per column, the function's (blue)
  // and the derivative's (red) rows as in the canvas.
  const got = await page.evaluate(async ({ svg, width, height }) => {
    const doc = new DOMParser().parseFromString(svg, "image/svg+xml");
    const root = doc.documentElement;
    const strokes = [...new Set([...doc.querySelectorAll("polyline, path, line")].map((p) => p.getAttribute("stroke")))];
    const img = new Image();
    img.src = "data:image/svg+xml;base64," + btoa(unescape(encodeURIComponent(svg)));
    await img.decode();
    const c = new OffscreenCanvas(width, height), ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    const rows = (data) => {
      const out = { blue: [], red: [] };
      for (let x = 0; x < width; x++) {
        let b = [], r = [];
        for (let y = 0; y < height; y++) {
          const i = 4 * (y * width + x), R = data[i], G = data[i + 1], B = data[i + 2];
          if (B > 160 && R < 110 && G < 110) b.push(y);
          if (R > 160 && G < 110 && B < 110) r.push(y);
        }
        out.blue.push(b.length ? (b[0] + b[b.length - 1]) / 2 : null);
        out.red.push(r.length ? (r[0] + r[r.length - 1]) / 2 : null);
      }
      return out;
    };
    const plot = document.getElementById("plot");
    return {
      parseError: doc.querySelector("parsererror")?.textContent ?? null,
      root: root.localName, ns: root.namespaceURI, size: [root.getAttribute("width"), root.getAttribute("height")],
      strokes, texts: [...doc.querySelectorAll("text")].length,
      mine: rows(ctx.getImageData(0, 0, width, height).data),
      canvas: rows(plot.getContext("2d").getImageData(0, 0, width, height).data),
    };
  }, { svg, width, height });
  assert.equal(got.parseError, null);
  assert.deepEqual([got.root, got.ns, got.size], ["svg", "http://www.w3.org/2000/svg", [String(width), String(height)]]);
  assert.ok(got.strokes.includes("#0000ff") && got.strokes.includes("#ff0000"), got.strokes.join());
  assert.ok(got.texts > 4, `${got.texts} texts (the axes' numbers)`);
  for (const colour of ["blue", "red"]) {
    let both = 0, near = 0;
    for (let x = 0; x < width; x++) {
      const a = got.mine[colour][x], b = got.canvas[colour][x];
      if (a === null || b === null) continue;
      both++;
      if (Math.abs(a - b) <= 1) near++;
    }
    assert.ok(both > width / 2, `${colour}: drawn in ${both} columns`);
    assert.ok(near >= 0.97 * both, `${colour}: ${near} of ${both} columns within a pixel of the canvas`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
