"use strict";
// The page's side of Kurvelon in the browser: it renders what the module
// (web/page.cpp) describes (the menu, the dialogs, the picture through the
// canvas drawing context) and hands the user's actions to it. No rule,
// message or number is made here.
(() => {
  const $ = (id) => document.getElementById(id);
  const dpr = () => window.devicePixelRatio || 1;
  const stored = (key, fallback) => localStorage.getItem("kurvelon/" + key) ?? fallback;
  const store = (key, value) => localStorage.setItem("kurvelon/" + key, value);
  let M, page;

  // ---- message boxes ----

  function showMessage(m) {
    return new Promise((resolve) => {
      const box = $("message-box");
      $("message-caption").textContent = m.caption;
      $("message-text").textContent = m.text;
      box.addEventListener("close", () => resolve(), { once: true });
      box.showModal();
      $("message-ok").focus();
    });
  }
  $("message-ok").addEventListener("click", () => $("message-box").close());
  $("export-png").addEventListener("click", () => {
    $("export-box").close();
    $("plot").toBlob((b) => download("kurvelon.png", b));
  });
  $("export-svg").addEventListener("click", () => {
    $("export-box").close();
    const plot = $("plot");
    download("kurvelon.svg", new Blob([page.exportSvg(plot.clientWidth, plot.clientHeight)], { type: "image/svg+xml" }));
  });
  $("export-cancel").addEventListener("click", () => $("export-box").close());
  // A result of the module: null, or a message to show.
  const tell = (json) => {
    const m = JSON.parse(json);
    return m && m.caption !== undefined ? showMessage(m).then(() => m) : Promise.resolve(null);
  };

  // ---- the picture ----

  let pending = false;
  function redraw() {
    if (pending || !page) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      drawNow();
    });
  }
  function fitCanvas(canvas) {
    const r = dpr();
    const w = Math.max(1, Math.round(canvas.clientWidth * r)), h = Math.max(1, Math.round(canvas.clientHeight * r));
    if (canvas.width !== w || canvas.height !== h) [canvas.width, canvas.height] = [w, h];
    return [w, h, r];
  }
  function drawNow() {
    const canvas = $("plot");
    const [w, h, r] = fitCanvas(canvas);
    M.canvas2d = canvas.getContext("2d");
    page.draw(w, h, r);
    $("plot-description").textContent = page.describe();
    $("undo").disabled = !page.canUndo();
    $("redo").disabled = !page.canRedo();
    if (!$("fourier").hidden) drawFourier();
    drawCobweb();
    if (window.kurvelon.firstPicture === undefined) window.kurvelon.firstPicture = performance.now();
  }
  // Device pixels of a pointer event on the plot.
  const at = (e) => [Math.round(e.offsetX * dpr()), Math.round(e.offsetY * dpr())];

  // ---- the function ----

  async function typeFormula(text) {
    const refusal = JSON.parse(page.typeFormula(text));
    if (refusal) {
      await showMessage(refusal);
      const field = $("formula");
      field.focus();
      field.setSelectionRange(Math.max(0, refusal.position - 1), Math.max(1, refusal.position));
      return;
    }
    store("formula", text);
    afterChange();
  }
  // The Fourier panel shows while the settings ask for the transform.
  function afterChange() {
    $("formula").value = page.name();
    $("fourier").hidden = !page.fourierShown();
    if (!$("fourier").hidden) fillFourier();
    showMode();
    redraw();
  }
  $("function-bar").addEventListener("submit", (e) => {
    e.preventDefault();
    typeFormula($("formula").value);
  });

  async function openPointFile(file) {
    const path = "/" + file.name.replace(/[\/\0]/g, "_");
    M.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    const refusal = await tell(page.openPointFile(path));
    M.FS.unlink(path);
    if (!refusal) afterChange();
  }
  $("open-file").addEventListener("change", (e) => {
    if (e.target.files[0]) openPointFile(e.target.files[0]);
    e.target.value = "";
  });
  $("plot").addEventListener("dragover", (e) => e.preventDefault());
  $("plot").addEventListener("drop", (e) => {
    e.preventDefault();
    if (e.dataTransfer.files[0]) openPointFile(e.dataTransfer.files[0]);
  });

  function download(name, blob) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  async function saveCurve(which) {
    const r = JSON.parse(page.saveCurve(which));
    if (r.caption !== undefined) return showMessage(r);
    download("kurvelon.pts", new Blob([r.text], { type: "text/plain" }));
  }

  // ---- dialogs rendered from their descriptions ----

  const Kind = { Number: 0, Text: 1, Choice: 2, Check: 3, Button: 4, Note: 5 };
  // Shows the form; `ok(values)` answers a refusal (the dialog stays) or
  // null (it closes). Values by key: texts, the option's index, checked.
  // Options: `id` a dialog of its own (one opened over another), `buttons`
  // by key (the form's controls by key given), `enter` by key for Enter in
  // a field (true when it took the key), `choice` by key on a change of
  // option, `done` after OK instead of redrawing the main window.
  function openForm(spec, values, ok, opts = {}) {
    const dialogId = opts.id ?? "form-dialog";
    let dialog = $(dialogId);
    if (!dialog) {
      dialog = document.createElement("dialog");
      dialog.id = dialogId;
      dialog.setAttribute("aria-labelledby", `${dialogId}-caption`);
      document.body.append(dialog);
    }
    const prefix = opts.id ? `${opts.id}-field` : "field";
    dialog.replaceChildren();
    const form = document.createElement("form");
    form.method = "dialog";
    const h = document.createElement("h2");
    h.id = opts.id ? `${dialogId}-caption` : "form-caption";
    h.textContent = spec.caption;
    form.append(h);
    const read = {}, controls = {};
    let first = null;
    for (const group of spec.groups) {
      const set = document.createElement("fieldset");
      for (const row of group.rows) {
        const div = document.createElement("div");
        div.className = "row";
        const label = document.createElement("label");
        label.textContent = row.label;
        if (row.label) div.append(label);
        for (const f of row.fields) {
          const id = `${prefix}-${f.key}`;
          let control, after = null;
          if (f.kind === Kind.Number || f.kind === Kind.Text) {
            control = document.createElement("input");
            control.value = values[f.key] ?? f.text;
            if (f.maxChars) control.maxLength = f.maxChars;
            control.readOnly = f.readOnly;
            if (f.kind === Kind.Number) control.inputMode = "decimal";
            read[f.key] = () => control.value;
            const enter = opts.enter?.[f.key];
            if (enter) control.addEventListener("keydown", (e) => {
              if (e.key === "Enter" && enter(control)) e.preventDefault();
            });
          } else if (f.kind === Kind.Choice) {
            control = document.createElement("fieldset");
            control.setAttribute("role", "radiogroup");
            const chosen = values[f.key] ?? 0;
            const radios = f.options.map((o, i) => {
              const l = document.createElement("label"), r = document.createElement("input");
              r.type = "radio";
              r.name = id;
              r.checked = i === chosen;
              l.append(r, " " + o);
              control.append(l);
              const choice = opts.choice?.[f.key];
              if (choice) r.addEventListener("change", () => choice(i, controls));
              return r;
            });
            read[f.key] = () => radios.findIndex((r) => r.checked);
          } else if (f.kind === Kind.Check) {
            control = document.createElement("input");
            control.type = "checkbox";
            control.checked = values[f.key] ?? false;
            const text = document.createElement("label");
            text.textContent = f.text;
            text.htmlFor = id;
            after = text;
            read[f.key] = () => control.checked;
          } else if (f.kind === Kind.Button) {
            control = document.createElement("button");
            control.type = "button";
            control.textContent = f.text;
            const press = opts.buttons?.[f.key];
            if (press) control.addEventListener("click", () => press(controls, read));
            else control.disabled = true;
          } else {
            control = document.createElement("output");
            control.textContent = values[f.key] ?? f.text;
          }
          control.id = id;
          controls[f.key] = control;
          control.setAttribute("aria-label", f.name || row.label || f.text);
          if (f.help) control.title = f.help;
          if (row.label && f.kind !== Kind.Choice) label.htmlFor = id;
          first ??= control.tagName === "INPUT" && !control.readOnly ? control : null;
          div.append(control);
          if (after) div.append(after);
        }
        set.append(div);
      }
      form.append(set);
    }
    const buttons = document.createElement("div");
    buttons.className = "buttons";
    for (const f of spec.actions ?? []) {
      const b = document.createElement("button");
      b.type = "button";
      b.id = `${prefix}-${f.key}`;
      b.textContent = f.text;
      b.setAttribute("aria-label", f.name || f.text);
      if (f.help) b.title = f.help;
      const press = opts.buttons?.[f.key];
      if (press) b.addEventListener("click", () => press(controls, read));
      else b.disabled = true;
      controls[f.key] = b;
      buttons.append(b);
    }
    const okButton = document.createElement("button"), cancel = document.createElement("button");
    okButton.textContent = "OK";
    okButton.type = "submit";
    cancel.textContent = "Cancel";
    cancel.type = "button";
    cancel.addEventListener("click", () => dialog.close());
    buttons.append(okButton, cancel);
    form.append(buttons);
    form.addEventListener("submit", async (e) => {
      e.preventDefault();
      e.stopPropagation();
      const got = {};
      for (const [k, f] of Object.entries(read)) got[k] = f();
      const refusal = JSON.parse(ok(got));
      if (refusal && refusal.caption !== undefined) {
        dialog.close();
        await showMessage(refusal);
        dialog.showModal();
        return;
      }
      dialog.close();
      for (const m of refusal?.told ?? []) await showMessage(m);
      (opts.done ?? afterChange)();
    });
    dialog.append(form);
    dialog.showModal();
    (first ?? okButton).focus();
    return { controls, submit: () => form.requestSubmit() };
  }

  function axisDialog(axis) {
    tell(page.axisCommand(axis)).then((refused) => {
      if (refused) return;
      const d = JSON.parse(page.axisDialog(axis));
      openForm(d.form, { 0: d.values[0], 1: d.values[1] }, (v) => page.applyAxis(axis, v[0], v[1]));
    });
  }
  function intervalBox() {
    tell(page.intervalCommand()).then((refused) => {
      if (refused) return;
      const box = JSON.parse(M.Page.intervalBox());
      const spec = { caption: box.caption, groups: [{ rows: [{ label: box.prompt, fields: [
        { key: 0, kind: Kind.Number, text: page.interval(), options: [], name: box.prompt, help: "", maxChars: 30 }] }] }] };
      openForm(spec, {}, (v) => page.applyInterval(v[0]));
    });
  }
  // Keys of the Display description, in its order.
  const D = { Function: 0, Derivative: 1, DerivativeMethod: 2, Integral: 3, IntegralMethod: 4, InitialT: 5,
              Fourier: 6, FourierForm: 7, PenSize: 8, Grid: 9, ShowSamples: 10, DiffError: 11 };
  function displayDialog() {
    const d = JSON.parse(page.displayDialog());
    openForm(d.form, d.values, (v) => page.applyDisplay(v[D.Function], v[D.Derivative], v[D.Integral], v[D.Grid],
      v[D.Fourier], v[D.ShowSamples], v[D.DiffError], v[D.DerivativeMethod], v[D.IntegralMethod], v[D.FourierForm],
      v[D.InitialT], v[D.PenSize]));
  }
  // Keys of the wave description: Heading, Amplitude, Period, Phase, Offset.
  function waveDialog(type) {
    const d = JSON.parse(page.waveDialog(type));
    openForm(d.form, d.values, (v) => page.applyWave(v[1], v[2], v[3], v[4]));
  }
  // Keys of the zero description: Method, Accuracy, Iterations, FixButton, FixName.
  const Z = { Method: 0, Accuracy: 1, Iterations: 2, FixButton: 3, FixName: 4 };
  function zeroDialog() {
    tell(page.zeroCommand()).then((refused) => {
      if (refused) return;
      const d = JSON.parse(page.zeroDialog());
      const showFix = (method, controls) => (controls[Z.FixName].textContent = page.zeroFixName(method));
      openForm(d.form, d.values, (v) => page.applyZero(v[Z.Method], v[Z.Accuracy], v[Z.Iterations]), {
        choice: { [Z.Method]: showFix },
        buttons: {
          [Z.FixButton]: async (controls, read) => {
            const method = read[Z.Method]();
            if (await tell(page.zeroFixButton(method))) return;
            keypadDialog(0, () => showFix(method, controls));
          },
        },
      });
    });
  }

  // ---- the keypad and its constant dialog ----

  // Keys of the keypad description past its formula keys, and of the
  // constant dialog's.
  const K = { Display: 21, TypedLine: 22, Add: 23, Clear: 24, Delete: 25 };
  const C = { Value: 0, Pi: 1, E: 2 };
  // The keypad for f(t) (owner 1) or for fix(t) (owner 0, over the zero
  // dialog; `done` after its OK).
  function keypadDialog(owner, done) {
    const d = JSON.parse(page.keypadDialog(owner));
    const buttons = {};
    let form;
    const show = (text) => (form.controls[K.Display].value = text);
    const typed = async (enter) => {
      const line = form.controls[K.TypedLine];
      const r = JSON.parse(page.keypadTyped(line.value, enter));
      if (r.confirm) return form.submit();
      if (r.caption !== undefined) return showMessage(r).then(() => line.focus());
      line.value = "";
      if (r.shown !== undefined) show(r.shown);
      line.focus();
    };
    for (const group of d.form.groups.slice(0, 1))
      for (const row of group.rows)
        for (const f of row.fields)
          buttons[f.key] = () => {
            const shown = page.keypadKey(f.key);
            if (shown === "const") constantDialog(() => show(page.keypadShown()));
            else show(shown);
          };
    buttons[K.Clear] = () => show(page.keypadKey(K.Clear));
    buttons[K.Delete] = () => show(page.keypadKey(K.Delete));
    buttons[K.Add] = () => typed(false);
    form = openForm(d.form, d.values, () => page.applyKeypad(), {
      id: "keypad-dialog",
      buttons,
      enter: { [K.TypedLine]: () => (typed(true), true) },
      done: done ?? afterChange,
    });
    form.controls[K.TypedLine].focus();
  }
  function constantDialog(done) {
    const d = JSON.parse(M.Page.constantDialog());
    const enter = (key) => (controls) => (controls[C.Value].value = M.Page.constantButton(key));
    openForm(d.form, {}, (v) => page.applyConstant(v[C.Value]), {
      id: "constant-dialog",
      buttons: { [C.Pi]: enter(C.Pi), [C.E]: enter(C.E) },
      done,
    });
  }

  // ---- the Fourier panel ----

  // "%.14g" as the batch tool prints it.
  function g14(v) {
    if (v === 0) return Object.is(v, -0) ? "-0" : "0";
    let [m, e] = v.toExponential(13).split("e");
    const x = Number(e);
    if (x < -4 || x >= 14) {
      m = m.replace(/\.?0+$/, "");
      return `${m}e${x < 0 ? "-" : "+"}${String(Math.abs(x)).padStart(2, "0")}`;
    }
    return v.toFixed(Math.max(0, 13 - x)).replace(/(\.\d*?)0+$/, "$1").replace(/\.$/, "");
  }
  function fillFourier() {
    const table = JSON.parse(page.fourierTable());
    if (!Array.isArray(table)) {
      $("fourier").hidden = true;
      return showMessage(table);
    }
    const amp = page.fourierFormShown() === 1;
    $("fourier-a").textContent = amp ? "Amplitude" : "Real";
    $("fourier-b").textContent = amp ? "Phase" : "Imaginary";
    const body = $("fourier-values").tBodies[0];
    body.replaceChildren(...table.map((row) => {
      const tr = document.createElement("tr");
      for (const v of row) {
        const td = document.createElement("td");
        td.textContent = v === null ? "nan" : g14(v);
        tr.append(td);
      }
      return tr;
    }));
  }
  function drawFourier() {
    const canvas = $("fourier-plot");
    const [w, h, r] = fitCanvas(canvas);
    M.canvas2d = canvas.getContext("2d");
    page.drawFourier(w, h, r, $("fourier-explain").checked);
  }
  // ---- the cobweb panel, while a fix-point search is on show ----

  function drawCobweb() {
    const panel = $("cobweb");
    panel.hidden = !page.cobwebShown();
    if (panel.hidden) return;
    const canvas = $("cobweb-plot");
    const [w, h, r] = fitCanvas(canvas);
    M.canvas2d = canvas.getContext("2d");
    page.drawCobweb(w, h, r);
    const summary = JSON.parse(page.cobwebSummary());
    canvas.setAttribute("aria-label", summary.name);
    $("cobweb-description").textContent = summary.description;
  }

  $("fourier-explain").addEventListener("change", (e) => { store("fourier-explain", e.target.checked ? "1" : "0"); redraw(); });


  // ---- commands and the menu ----

  const Mode = { None: 0, Display: 1, Zero: 2, Tangent: 3 };
  function setMode(mode) {
    page.setMode(mode);
    showMode();
    redraw();
  }
  let menuLabels = {};
  function showMode() {
    const names = { [Mode.Display]: "ModeDisplay", [Mode.Zero]: "ModeZero", [Mode.Tangent]: "ModeTangents" };
    $("status-mode").textContent = menuLabels[names[page.mode()]] ?? "";
  }
  const commands = {
    Open: () => $("open-file").click(),
    SaveFunction: () => saveCurve(0),
    SaveDerivative: () => saveCurve(1),
    SaveIntegral: () => saveCurve(2),
    SaveZeroSequence: () => saveCurve(3),
    PrintDrawing: () => window.print(),
    // The picture as a PNG of the canvas (at the screen's pixel ratio) or as
    // SVG laid out at the plot's size in CSS pixels, as the desktop's export
    // writes either.
    ExportDrawing: () => {
      $("export-box").showModal();
      $("export-png").focus();
    },
    HelpContents: () => window.open("help/index.html", "_blank"),
    About: () => tell(M.Page.about()),
    DefineFunction: () => keypadDialog(1),
    SquareWave: () => waveDialog(0),
    TriangularWave: () => waveDialog(1),
    SamplingInterval: intervalBox,
    TAxis: () => axisDialog(2),
    YAxis: () => axisDialog(1),
    FAxis: () => axisDialog(3),
    Display: displayDialog,
    RestoreDefaults: () => { page.restoreDefaults(); afterChange(); },
    ModeDisplay: () => setMode(Mode.Display),
    ModeZero: zeroDialog,
    ModeTangents: () => setMode(Mode.Tangent),
    ModeClear: () => { page.clearMode(); showMode(); redraw(); },
    Undo: () => { if (page.undo()) afterChange(); },
    Redo: () => { if (page.redo()) afterChange(); },
    ResetView: () => { page.resetView(); redraw(); },
    SampleView: () => tell(page.sampleView()).then(afterChange),
    Exercises: () => tell(M.Page.exercise()),
  };
  const shortcuts = {};
  const plain = (label) => label.replace(/&(.)/g, "$1");

  function closeMenus() {
    for (const b of document.querySelectorAll('#menubar [aria-expanded="true"]')) {
      b.setAttribute("aria-expanded", "false");
      b.nextElementSibling.hidden = true;
    }
  }
  function buildMenu(entries, parent, bar) {
    for (const e of entries) {
      const holder = document.createElement("div");
      const b = document.createElement("button");
      b.type = "button";
      b.setAttribute("role", bar ? "menuitem" : "menuitem");
      const text = document.createElement("span");
      text.textContent = plain(e.label);
      b.append(text);
      holder.append(b);
      if (e.children) {
        b.setAttribute("aria-haspopup", "menu");
        b.setAttribute("aria-expanded", "false");
        const list = document.createElement("div");
        list.className = "menu";
        list.setAttribute("role", "menu");
        list.setAttribute("aria-label", plain(e.label));
        list.hidden = true;
        buildMenu(e.children, list, false);
        holder.append(list);
        b.addEventListener("click", (ev) => {
          ev.stopPropagation();
          const open = b.getAttribute("aria-expanded") === "true";
          if (bar) closeMenus();
          b.setAttribute("aria-expanded", String(!open));
          list.hidden = open;
          if (!open) list.querySelector("button")?.focus();
        });
      } else if (e.recent) {
        b.setAttribute("aria-disabled", "true");
      } else {
        menuLabels[e.command] = plain(e.label);
        if (e.shortcut) {
          const s = document.createElement("span");
          s.textContent = e.shortcut;
          b.append(s);
          b.setAttribute("aria-keyshortcuts", e.shortcut.replace(/\+/g, "+"));
        }
        const run = commands[e.command];
        if (!run) b.setAttribute("aria-disabled", "true");
        b.dataset.command = e.command;
        b.addEventListener("click", (ev) => {
          ev.stopPropagation();
          closeMenus();
          if (run) run();
        });
        if (run && e.shortcut) shortcuts[e.shortcut.toLowerCase()] = run;
      }
      parent.append(holder);
    }
  }
  document.addEventListener("click", closeMenus);
  // The menus by keyboard: Up and Down within a menu, Left and Right along
  // the menu bar, Escape back to the menu's own button.
  $("menubar").addEventListener("keydown", (e) => {
    const item = e.target.closest("button");
    if (!item) return;
    const list = item.parentElement.parentElement;
    const items = [...list.children].map((h) => h.firstElementChild);
    const at = items.indexOf(item);
    const top = list.id === "menubar";
    const move = (k) => items[(at + k + items.length) % items.length].focus();
    if (e.key === "ArrowDown" && !top) move(1);
    else if (e.key === "ArrowUp" && !top) move(-1);
    else if (top && (e.key === "ArrowRight" || e.key === "ArrowLeft")) move(e.key === "ArrowRight" ? 1 : -1);
    else if (top && e.key === "ArrowDown") item.click();
    else if (e.key === "ArrowRight" && item.getAttribute("aria-haspopup")) item.click();
    else if (e.key === "Escape" || (e.key === "ArrowLeft" && !top)) {
      const owner = list.previousElementSibling;
      if (!owner) return;
      owner.setAttribute("aria-expanded", "false");
      list.hidden = true;
      owner.focus();
    } else return;
    e.preventDefault();
    e.stopPropagation();
  });
  document.addEventListener("keydown", (e) => {
    if (e.key === "Escape") closeMenus();
    if (document.querySelector("dialog[open]")) return;
    const name = [e.ctrlKey && "ctrl", e.shiftKey && "shift", e.altKey && "alt", e.key.length === 1 ? e.key.toLowerCase() : e.key.toLowerCase()]
      .filter(Boolean).join("+");
    const run = shortcuts[name];
    // The field keeps its own undo.
    if (run && !(e.target === $("formula") && /^ctrl\+[zy]$/.test(name))) {
      e.preventDefault();
      run();
    }
  });
  $("undo").addEventListener("click", () => commands.Undo());
  $("redo").addEventListener("click", () => commands.Redo());
  $("reset-view").addEventListener("click", () => commands.ResetView());

  // ---- mouse, wheel and the keyboard cursor on the plot ----

  const plot = $("plot");
  plot.addEventListener("pointerdown", async (e) => {
    if (e.button !== 0) return;
    plot.setPointerCapture(e.pointerId);
    await tell(page.press(...at(e)));
    redraw();
  });
  plot.addEventListener("pointermove", (e) => {
    const [x, y] = at(e);
    page.move(x, y);
    $("status-position").textContent = page.position(x, y);
    if (e.buttons) redraw();
  });
  plot.addEventListener("pointerup", () => page.release());
  plot.addEventListener("contextmenu", (e) => {
    e.preventDefault();
    tell(page.report());
  });
  plot.addEventListener("pointerleave", () => ($("status-position").textContent = ""));
  plot.addEventListener("wheel", (e) => {
    e.preventDefault();
    page.wheel(...at(e), e.deltaY < 0 ? 1 : -1, e.shiftKey, e.ctrlKey);
    redraw();
  }, { passive: false });
  plot.addEventListener("focus", () => { page.setCursor(true); $("status-cursor").textContent = page.cursorText(); redraw(); });
  plot.addEventListener("blur", () => { page.setCursor(false); $("status-cursor").textContent = ""; redraw(); });
  plot.addEventListener("keydown", (e) => {
    const iterate = JSON.parse(page.iterateKey(e.key));
    if (iterate !== null) {
      e.preventDefault();
      $("status-cursor").textContent = iterate;
      return redraw();
    }
    const r = page.cursorKey(e.key, e.shiftKey, e.ctrlKey);
    if (!r) return;
    // The key must not reach the message box it may open.
    e.preventDefault();
    const { status, message } = JSON.parse(r);
    $("status-cursor").textContent = status;
    if (message && message.caption !== undefined) showMessage(message);
    redraw();
  });
  new ResizeObserver(redraw).observe(plot);

  // ---- start ----

  window.kurvelon = {};
  window.kurvelon.ready = KurvelonModule().then(async (module) => {
    M = module;
    page = new M.Page();
    window.kurvelon.page = page;
    window.kurvelon.module = M;
    buildMenu(JSON.parse(M.menu()), $("menubar"), true);
    $("fourier-explain").checked = stored("fourier-explain", "0") === "1";
    const formula = stored("formula", "");
    if (formula) {
      $("formula").value = formula;
      await typeFormula(formula);
    }
    drawNow();
    $("formula").focus();
  });
})();
