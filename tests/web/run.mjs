// The browser build in a real browser: serves the built site on localhost, drives headless
// Chromium through its DevTools protocol (playwright-core, with the Chromium found here; it never
// downloads one) and checks that
//   - the walkthroughs run in the page with the same runner as on the desktop and hold,
//   - the progress survives a reload of the page (IndexedDB),
//   - the title and stage 1's room A look like the software picture,
//   - how long the first title frame takes,
//   - the page's cut-down font has every character the game drew,
//   - and the title comes back whole after the browser takes the WebGL context away.
//
//   node tests/web/run.mjs --site build-web/site --purrel build/desktop/purrel
//        --resources build/resources --out build-web/browser-test
//
// Chromium: $PURREL_CHROMIUM, else `chromium` (or chromium-browser, google-chrome) on PATH.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));

function options(argv) {
  const o = {
    site: "build-web/site", purrel: "build/desktop/purrel", resources: "build/resources",
    out: "build-web/browser-test", only: "",
  };
  for (let i = 0; i < argv.length; i += 2) {
    const k = argv[i].replace(/^--/, "");
    if (!(k in o) || argv[i + 1] === undefined) throw new Error(`unknown option ${argv[i]}`);
    o[k] = argv[i + 1];
  }
  return o;
}

function findChromium() {
  const set = process.env.PURREL_CHROMIUM;
  if (set) {
    if (!fs.existsSync(set)) throw new Error(`PURREL_CHROMIUM=${set} does not exist`);
    return set;
  }
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH (install the package chromium, or set PURREL_CHROMIUM)");
}

// ---- a static server for the site (the build copies the play scripts into its plays/) ------

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".play": "text/plain" };

function serve(site) {
  const server = http.createServer((req, res) => {
    let rel = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    if (rel === "/") rel = "/index.html";
    const file = path.join(site, path.normalize(rel));
    if (file.startsWith(site + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile()) {
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-store" });
      fs.createReadStream(file).pipe(res);
      return;
    }
    res.writeHead(404);
    res.end();
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// ---- PNG pixels (8-bit RGB or RGBA, not interlaced: what both backends write) --------------

function readPng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let off = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (off < bytes.length) {
    const len = bytes.readUInt32BE(off), kind = bytes.toString("ascii", off + 4, off + 8);
    const body = bytes.subarray(off + 8, off + 8 + len);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (type !== 2 && type !== 6))
        throw new Error("PNG kind not handled");
    } else if (kind === "IDAT") {
      idat.push(body);
    }
    off += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? line[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
      let v = 0;
      if (filter === 1) v = a;
      else if (filter === 2) v = b;
      else if (filter === 3) v = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + v) & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 4] = line[x * bpp];
      out[(y * width + x) * 4 + 1] = line[x * bpp + 1];
      out[(y * width + x) * 4 + 2] = line[x * bpp + 2];
      out[(y * width + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

/// Share of pixels where some colour channel differs by more than 8 (of 255).
function differingShare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (Math.abs(a.rgba[i] - b.rgba[i]) > 8 || Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) > 8 ||
        Math.abs(a.rgba[i + 2] - b.rgba[i + 2]) > 8) ++n;
  }
  return n / (a.width * a.height);
}

// Where the picture's strongly green pixels lie on average (the title's green button).
function greenCentre(img) {
  let x = 0, y = 0, n = 0;
  for (let i = 0; i < img.rgba.length; i += 4) {
    const r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
    if (g > r + 40 && g > b + 40) {
      x += (i / 4) % img.width;
      y += Math.floor(i / 4 / img.width);
      ++n;
    }
  }
  if (!n) throw new Error("no green button on the title");
  return { x: x / n, y: y / n };
}

// ---- the browser ---------------------------------------------------------------------------

const FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               // WebGL on the software rasterizer, which --disable-gpu leaves as the only one.
               "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--autoplay-policy=no-user-gesture-required"];

async function openBrowser(executablePath, userDataDir) {
  const { chromium } = await import("playwright-core");
  const isRoot = typeof process.getuid === "function" && process.getuid() === 0;
  // The sandbox stays on unless we run as root, where Chromium cannot start with it.
  return chromium.launchPersistentContext(userDataDir, {
    executablePath, headless: true, args: FLAGS, chromiumSandbox: !isRoot,
    viewport: { width: 640, height: 1136 },
  });
}

/// Loads the page with `query` and waits until the script it names has finished.
async function runPage(page, base, query, timeoutMs, log) {
  const lines = [];
  const onConsole = (m) => {
    lines.push(m.text());
    if (log) console.log(`    | ${m.text()}`);
  };
  const onError = (e) => lines.push(`page error: ${e.message}`);
  page.on("console", onConsole);
  page.on("pageerror", onError);
  const started = Date.now();
  try {
    await page.goto(`${base}/index.html?${query}`);
    await page.waitForFunction(() => window.Module && window.Module.purrelResult &&
                                     window.Module.purrelResult.done, null, { timeout: timeoutMs });
    // The progress reaches IndexedDB asynchronously; wait for the last push to finish.
    await page.waitForFunction(() => {
      const s = window.Module.purrelStore;
      return !s || (s.ready && !s.busy && !s.pending);
    }, null, { timeout: 30000 });
  } catch (e) {
    lines.push(`driver: ${e.message.split("\n")[0]}`);
  } finally {
    page.off("console", onConsole);
    page.off("pageerror", onError);
  }
  const result = await page.evaluate(() => (window.Module && window.Module.purrelResult) || {})
    .catch(() => ({}));
  return { ok: !!result.ok, lines, seconds: (Date.now() - started) / 1000 };
}

async function screenshots(page) {
  const shots = await page.evaluate(() => {
    const out = {};
    for (const [name, bytes] of Object.entries(window.Module.purrelShots || {})) {
      let s = "";
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      out[name] = btoa(s);
    }
    return out;
  });
  return Object.fromEntries(Object.entries(shots).map(([k, v]) => [k, Buffer.from(v, "base64")]));
}

// ---- the checks ----------------------------------------------------------------------------

const WALKTHROUGHS = ["fresh_game.play", "stage01_hints.play", "stage05.play", "stage08.play"];
// Most pixels the browser's picture may differ in from the software one (share of the frame).
const MAX_DIFFERING = 0.05;

async function main() {
  const o = options(process.argv.slice(2));
  const site = path.resolve(o.site), out = path.resolve(o.out);
  for (const f of ["index.html", "purrel.js", "purrel.wasm", "purrel.data"])
    if (!fs.existsSync(path.join(site, f))) throw new Error(`${site}/${f} is missing: build the web site first`);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const chromiumPath = findChromium();
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}`;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "purrel-chromium-"));
  const context = await openBrowser(chromiumPath, userDataDir);
  const page = context.pages()[0] || (await context.newPage());
  // The page's font holds only the characters the game draws; the text path names any other.
  const glyphMisses = new Set();
  page.on("console", (m) => { if (m.text().includes("no glyph for")) glyphMisses.add(m.text()); });
  const failures = [];
  const report = { chromium: chromiumPath, walkthroughs: {}, pictures: {}, reload: null, firstTitleMs: null };
  const want = (name) => !o.only || o.only.split(",").includes(name);

  try {
    for (const script of WALKTHROUGHS) {
      if (!want(script)) continue;
      const r = await runPage(page, base, `script=${script}&fresh=1`, 600000, false);
      const held = r.lines.find((l) => l.includes("commands held"));
      report.walkthroughs[script] = { ok: r.ok, seconds: r.seconds };
      console.log(`${r.ok && held ? "ok  " : "FAIL"} ${script} (${r.seconds.toFixed(1)} s): ${held || ""}`);
      if (!r.ok || !held) {
        failures.push(script);
        for (const l of r.lines.slice(-15)) console.log(`    | ${l}`);
      }
    }

    if (want("reload")) {
      // Clear stage 1, then load the page again without a fresh save: stage 2 is open.
      const first = await runPage(page, base, "script=stage01.play&fresh=1", 300000, false);
      const again = await runPage(page, base, "script=progress_kept.play", 120000, false);
      const ok = first.ok && again.ok;
      report.reload = { ok };
      console.log(`${ok ? "ok  " : "FAIL"} progress kept across a reload`);
      if (!ok) {
        failures.push("reload");
        for (const l of [...first.lines, ...again.lines].slice(-15)) console.log(`    | ${l}`);
      }
    }

    if (want("pictures")) {
      const r = await runPage(page, base, "script=pictures.play&fresh=1", 120000, false);
      const shots = await screenshots(page);
      const nativeDir = path.join(out, "software");
      fs.mkdirSync(nativeDir, { recursive: true });
      execFileSync(path.resolve(o.purrel), ["--headless", "--script", path.join(here, "plays", "pictures.play"),
        "--resources", path.resolve(o.resources), "--save-dir", path.join(out, "software-save"),
        "--fresh-save"], { cwd: nativeDir, stdio: ["ignore", "ignore", "inherit"] });
      for (const name of ["title.png", "stage01_room_a.png"]) {
        if (!shots[name]) {
          failures.push(`picture ${name}`);
          console.log(`FAIL ${name}: the page made no picture`);
          for (const l of r.lines.slice(-10)) console.log(`    | ${l}`);
          continue;
        }
        fs.writeFileSync(path.join(out, `browser-${name}`), shots[name]);
        const share = differingShare(readPng(shots[name]), readPng(fs.readFileSync(path.join(nativeDir, name))));
        report.pictures[name] = share;
        const ok = share <= MAX_DIFFERING;
        console.log(`${ok ? "ok  " : "FAIL"} ${name}: ${(100 * share).toFixed(2)} % of pixels differ by more than 8/255`);
        if (!ok) failures.push(`picture ${name}`);
      }
    }

    if (want("timing")) {
      // Interactive start: the page notes when each screen first showed.
      await page.goto(`${base}/index.html?fresh=1`);
      const ms = await page.waitForFunction(() => window.Module && window.Module.purrelScenes &&
                                                  window.Module.purrelScenes.TopScene, null, { timeout: 60000 })
        .then((h) => h.jsonValue()).catch(() => null);
      const splash = await page.evaluate(() => (window.Module.purrelScenes || {}).SplashScene).catch(() => null);
      report.firstTitleMs = ms;
      report.firstSplashMs = splash;
      console.log(`${ms ? "ok  " : "FAIL"} first frame (splash) after ${splash ? Math.round(splash) : "?"} ms, ` +
                  `first title frame after ${ms ? Math.round(ms) : "?"} ms`);
      if (!ms) failures.push("timing");
    }

    if (want("context")) {
      // The browser takes the WebGL context away and gives it back (as it does after a GPU
      // reset or when a phone is short of memory): the title must come back as it was, every
      // texture made again from its source.
      if (!want("timing")) {
        await page.goto(`${base}/index.html?fresh=1`);
        await page.waitForFunction(() => window.Module && window.Module.purrelScenes &&
                                         window.Module.purrelScenes.TopScene, null, { timeout: 60000 });
      }
      const lines = [];
      const onConsole = (m) => lines.push(m.text());
      page.on("console", onConsole);
      let share = 1, back = false;
      try {
        await page.waitForTimeout(500);
        const before = readPng(await page.locator("#canvas").screenshot());
        await page.evaluate(() => {
          const ext = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
          window.purrelLoseContext = ext;
          window.Module.purrelContextBack = false;
          ext.loseContext();
        });
        await page.waitForTimeout(300);
        await page.evaluate(() => window.purrelLoseContext.restoreContext());
        await page.waitForFunction(() => window.Module.purrelContextBack, null, { timeout: 30000 });
        await page.waitForTimeout(500);
        back = true;
        const after = readPng(await page.locator("#canvas").screenshot());
        fs.writeFileSync(path.join(out, "context-restored.png"), await page.locator("#canvas").screenshot());
        share = differingShare(before, after);
      } catch (e) {
        lines.push(`driver: ${e.message.split("\n")[0]}`);
      } finally {
        page.off("console", onConsole);
      }
      const ok = back && share <= MAX_DIFFERING;
      report.contextRestored = { ok, differing: share };
      console.log(`${ok ? "ok  " : "FAIL"} WebGL context lost and restored: the title ` +
                  `${back ? `differs from before in ${(100 * share).toFixed(2)} % of pixels` : "did not come back"}`);
      if (!ok) {
        failures.push("context");
        for (const l of lines.slice(-10)) console.log(`    | ${l}`);
      }

      // A screen opened while the context is gone (the stage selection, tapped during the loss)
      // must show all its pictures once the context is back, as when it is opened normally.
      const opened = [];
      const onOpenedConsole = (m) => opened.push(m.text());
      page.on("console", onOpenedConsole);
      let openedShare = 1, openedBack = false;
      try {
        const title = readPng(await page.locator("#canvas").screenshot());
        const at = greenCentre(title);  // the title's green button opens the stage selection
        const box = await page.locator("#canvas").boundingBox();
        const tapSelection = () => page.mouse.click(box.x + at.x * box.width / title.width,
                                                    box.y + at.y * box.height / title.height);
        const selectionShown = () => page.waitForFunction(
          () => window.Module.purrelScenes && window.Module.purrelScenes.StageChoise, null, { timeout: 30000 });
        await page.evaluate(() => {
          window.Module.purrelContextBack = false;
          window.purrelLoseContext.loseContext();
        });
        await page.waitForTimeout(300);
        await tapSelection();
        await selectionShown();
        await page.waitForTimeout(300);
        await page.evaluate(() => window.purrelLoseContext.restoreContext());
        await page.waitForFunction(() => window.Module.purrelContextBack, null, { timeout: 30000 });
        await page.waitForTimeout(500);
        openedBack = true;
        const shot = await page.locator("#canvas").screenshot();
        fs.writeFileSync(path.join(out, "context-opened-while-lost.png"), shot);
        const whileLost = readPng(shot);
        await page.goto(`${base}/index.html?fresh=1`);
        await page.waitForFunction(() => window.Module && window.Module.purrelScenes &&
                                         window.Module.purrelScenes.TopScene, null, { timeout: 60000 });
        await page.waitForTimeout(500);
        await tapSelection();
        await selectionShown();
        await page.waitForTimeout(500);
        openedShare = differingShare(whileLost, readPng(await page.locator("#canvas").screenshot()));
      } catch (e) {
        opened.push(`driver: ${e.message.split("\n")[0]}`);
      } finally {
        page.off("console", onOpenedConsole);
      }
      const openedOk = openedBack && openedShare <= MAX_DIFFERING;
      report.contextOpenedWhileLost = { ok: openedOk, differing: openedShare };
      console.log(`${openedOk ? "ok  " : "FAIL"} the stage selection opened while the context was lost: ` +
                  `${openedBack ? `differs from one opened normally in ${(100 * openedShare).toFixed(2)} % of pixels`
                                : "did not come back"}`);
      if (!openedOk) {
        failures.push("context-opened");
        for (const l of opened.slice(-10)) console.log(`    | ${l}`);
      }
    }
    if (glyphMisses.size) {
      failures.push("font");
      console.log("FAIL the page's font lacks characters the game drew:");
      for (const l of glyphMisses) console.log(`    | ${l}`);
    }
  } finally {
    await context.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
    fs.writeFileSync(path.join(out, "report.json"), JSON.stringify(report, null, 2));
  }
  if (failures.length) {
    console.log(`browser test: ${failures.length} failed: ${failures.join(", ")}`);
    process.exit(1);
  }
  console.log("browser test: all held");
}

main().catch((e) => {
  console.error(`browser test: ${e.message}`);
  process.exit(1);
});
