// The browser build played in headless Chromium, as a phone's player would: the category screen,
// Bird, the start popup, then every word of the first board dragged from its first letter to its
// last (touch drags and mouse drags by turns), the win popup; then the page is reloaded and the
// category screen must show Bird's progress kept (1/10). Also times the start to the first frame
// and counts the frames drawn at rest (both printed as figures, not checked), and takes the page's
// screenshots at a phone's size and a desktop's.
//
//   node play.cjs URL OUTDIR     (NODE_PATH must reach playwright-core)
//
// It sees the game through what the page exports: the scene tree as the automation dump writes it
// (wordhunt_dump) and where a pointer aims at an object (wordhunt_point); every press is a real
// touch or mouse event on the canvas. Exits 1 on the first thing that does not hold, and when the
// browser cannot start.
const { chromium } = require("playwright-core");
const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");

const [url, outDir] = process.argv.slice(2);
const STEP_MS = 20000;  // the longest any one step may take

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (install the chromium package, or set CHROMIUM)");
}

// The closed network here refuses Chromium's own background connections; keep it from trying.
const browserArgs = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", "--disable-quic"];

async function dump(page) { return JSON.parse(await page.evaluate(() => Module.ccall("wordhunt_dump", "string"))); }

// The object at a path of names from the roots (active scene, then survivors); "#N" is the Nth child.
function find(tree, objectPath) {
  const names = objectPath.split("/");
  for (const roots of [tree.objects, tree.survivors || []]) {
    let level = roots, found = null;
    for (const name of names) {
      found = name.startsWith("#") ? level[Number(name.slice(1))] : level.find(o => o.name === name);
      if (!found) break;
      level = found.children || [];
    }
    if (found) return found;
  }
  return null;
}
const fields = (o, type) => (o.components.find(c => c.type === type) || {}).fields;

async function until(page, what, test) {
  const end = Date.now() + STEP_MS;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what} (scene ${last && last.scene})`);
}
const activeAt = p => t => { const o = find(t, p); return o && o.activeInHierarchy; };

// Where the game aims at an object, in the page's CSS pixels.
async function point(page, objectPath) {
  return page.evaluate(p => {
    const at = Module.ccall("wordhunt_point", "string", ["string"], [p]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + x * r.width / Module.canvas.width, y: r.top + y * r.height / Module.canvas.height };
  }, objectPath);
}

async function touchDrag(page, cdp, from, to) {
  const steps = 12;
  const at = i => [{ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(20);  // about a frame each, so the drag enters every tile between
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(i) });
  }
  await page.waitForTimeout(20);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function mouseDrag(page, from, to) {
  const steps = 12;
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(20);
    await page.mouse.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
  }
  await page.waitForTimeout(20);
  await page.mouse.up();
}

// The words the list shows as still to find, and each found among the letters: its first and last
// tile. Tiles are placed on a grid; rows and columns are read from their positions.
function plan(tree) {
  const grid = find(tree, "WordsGrid");
  const tiles = grid.children.map((o, i) => ({ i, o })).filter(t => t.o.activeInHierarchy && fields(t.o, "GridSquare"))
    .map(t => ({ i: t.i, letter: fields(t.o, "GridSquare").normalLetterData.letter.toUpperCase(),
                 x: t.o.world[0], y: t.o.world[1] }));
  const xs = [...new Set(tiles.map(t => t.x.toFixed(2)))].sort((a, b) => a - b);
  const ys = [...new Set(tiles.map(t => t.y.toFixed(2)))].sort((a, b) => b - a);
  const at = new Map(tiles.map(t => [`${xs.indexOf(t.x.toFixed(2))},${ys.indexOf(t.y.toFixed(2))}`, t]));
  const list = find(tree, "Canvas/WordListHolder/SearchingWordsList");
  const words = list.children.map(e => find({ objects: e.children }, "WordToFind/Text"))
    .filter(t => t && t.activeInHierarchy).map(t => fields(t, "Text").text.toUpperCase());
  const moves = [];
  for (const word of words) {
    let found = null;
    for (const start of tiles) {
      if (found || start.letter !== word[0]) continue;
      const c = xs.indexOf(start.x.toFixed(2)), r = ys.indexOf(start.y.toFixed(2));
      for (const [dc, dr] of [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]]) {
        let ok = true;
        for (let k = 1; k < word.length && ok; ++k) {
          const t = at.get(`${c + dc * k},${r + dr * k}`);
          ok = t && t.letter === word[k];
        }
        if (ok) { found = { word, first: start.i, last: at.get(`${c + dc * (word.length - 1)},${r + dr * (word.length - 1)}`).i }; break; }
      }
    }
    if (!found) throw new Error(`the word ${word} is not among the letters`);
    moves.push(found);
  }
  if (moves.length === 0) throw new Error("the board lists no words to find");
  return moves;
}

async function open(page, query) {
  const started = Date.now();
  await page.goto(url + query);
  await page.waitForFunction(() => Module.firstFrameAt, null, { timeout: STEP_MS });
  return { firstFrameMs: await page.evaluate(() => Module.firstFrameAt), wallMs: Date.now() - started };
}

(async () => {
  const browser = await chromium.launch({ executablePath: findChromium(), args: browserArgs, timeout: STEP_MS });
  try {
    const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true });
    const page = await phone.newPage();
    // Each present of SDL's software renderer puts the frame on the canvas as one image.
    await page.addInitScript(() => {
      window.wordhuntPresents = 0;
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        ++window.wordhuntPresents;
        return put.apply(this, args);
      };
    });
    const errors = [];
    page.on("pageerror", e => errors.push(e.message));
    page.on("console", m => { if (/Aborted|exception/i.test(m.text())) errors.push(m.text()); });
    const cdp = await phone.newCDPSession(page);

    const first = await open(page, "?scene=CategorySelect");
    console.log(`first frame ${first.firstFrameMs.toFixed(0)} ms after the page began loading`);
    const bird = "Canvas/Screen/CategoryHolder/Grid/Bird";
    await until(page, "the category screen", t => t.scene === "CategorySelect" && find(t, bird));
    await page.waitForTimeout(1500);  // the buttons' entrance
    const b = await point(page, bird);
    await page.touchscreen.tap(b.x, b.y);
    await until(page, "the start popup", activeAt("Canvas/StartPopup"));
    await page.waitForTimeout(300);
    const start = await point(page, "Canvas/StartPopup/Start");
    await page.mouse.click(start.x, start.y);
    let tree = await until(page, "the board", activeAt("WordsGrid"));
    await page.waitForTimeout(1500);  // the grid's entrance
    tree = await dump(page);
    const moves = plan(tree);
    for (const [n, m] of moves.entries()) {
      const from = await point(page, `WordsGrid/#${m.first}`), to = await point(page, `WordsGrid/#${m.last}`);
      const how = n % 2 === 0 ? "touch" : "mouse";
      if (how === "touch") await touchDrag(page, cdp, from, to);
      else await mouseDrag(page, from, to);
      console.log(`${m.word}: ${how} drag from square ${m.first} to ${m.last}`);
      await page.waitForTimeout(400);
    }
    await until(page, "the win popup", activeAt("Canvas/WinPopup"));
    await page.waitForTimeout(1000);
    if (outDir) await page.screenshot({ path: path.join(outDir, "web-390x844-win.png") });
    console.log("the win popup is up");
    await page.waitForFunction(() => Module.ccall("wordhunt_saved", "number") === 1, null, { timeout: STEP_MS });

    await open(page, "?scene=CategorySelect");
    tree = await until(page, "Bird's progress", t => t.scene === "CategorySelect" && find(t, bird + "/Progress"));
    await page.waitForTimeout(1500);
    tree = await dump(page);
    const progress = fields(find(tree, bird + "/Progress"), "Text").text;
    if (progress !== "1/10") throw new Error(`after the reload Bird shows "${progress}", not "1/10"`);
    console.log(`after the reload Bird shows ${progress}`);
    const before = await page.evaluate(() => window.wordhuntPresents);
    await page.waitForTimeout(2000);
    const drawn = (await page.evaluate(() => window.wordhuntPresents)) - before;
    console.log(`at rest on the category screen: ${drawn} frame(s) drawn in 2 s`);
    if (outDir) await page.screenshot({ path: path.join(outDir, "web-390x844-categories.png") });
    if (errors.length) throw new Error("the page reported: " + errors.join("; "));

    if (outDir) {
      const desk = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      const wide = await desk.newPage();
      await open(wide, "?scene=MainMenu");
      await wide.waitForTimeout(2500);
      await wide.screenshot({ path: path.join(outDir, "web-1280x800-menu.png") });
    }
  } finally {
    await browser.close();
  }
})().catch(e => {
  console.error("browser test: FAILED: " + (e && e.message ? e.message : e));
  process.exit(1);
});
