// The page's cold first frame beside a minimal canvas page's, in Debian's headless Chromium:
//   node tools/measure-page.mjs [SITE] [--runs N] [--throttled-runs N] [--warm-runs N] [--one-file]
//   [--beside SITE] [--floor]
// (tools/measure-page.sh installs the browser tests' npm tools first and calls this). Each run is
// a first visit on a fresh profile (no cache, no service worker) of a 360 x 740 phone at two
// device pixels a CSS pixel; the game's page and the minimal page (tests/web/minimal/) are served
// by the same server and taken in turns, first as they are, then with the processor throttled
// four times; --warm-runs N adds N second visits of each, with and without the throttling (the
// same profile visited just before: the game's files in its service worker). --one-file adds the
// one-file page, --beside another build's site (a baseline, such as the last commit's), --floor
// the page's own floor: the same site with its page stopped once the toolchain's runtime is ready,
// drawing there the minimal page's frame instead of starting the game (what the page costs before
// any of the game's own code runs). Prints min / median / max of each, the ratio of the medians to
// the minimal page's, each page's first contentful paint (the game's is its splash), and the
// game's way to its first frame from the page's own marks (ms from navigation, medians), and the
// baseline's.
import {spawn} from 'node:child_process';
import {cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const n = Number(args[i + 1]);
  if (!Number.isInteger(n) || n < 1) {
    console.error(`measure-page: ${name} wants a whole number of runs, at least 1, not ${args[i + 1]}`);
    process.exit(2);
  }
  args.splice(i, 2);
  return n;
};
const runs = option('--runs', 5), throttledRuns = option('--throttled-runs', 3), warmRuns = option('--warm-runs', 0);
const oneFile = args.includes('--one-file'), withFloor = args.includes('--floor');
const besideAt = args.indexOf('--beside');
const beside = besideAt >= 0 ? resolve(args.splice(besideAt, 2)[1] || '') : null;
const site = resolve(args.find((a) => !a.startsWith('--')) || join(root, 'build-web/site'));
for (const dir of [site, beside]) {
  if (dir && !existsSync(join(dir, 'index.html'))) {
    console.error(`measure-page: no page in ${dir}; build it first (./quiz web builds it)`);
    process.exit(2);
  }
}
const tools = createRequire(join(root, 'tests/web/package.json'));
let puppeteer;
try {
  puppeteer = (await import(tools.resolve('puppeteer-core'))).default;
} catch {
  console.error('measure-page: no puppeteer-core; run tools/measure-page.sh, or npm ci in tests/web first');
  process.exit(2);
}

function serve(dir) {
  return new Promise((ok, fail) => {
    const server = spawn(process.execPath, [join(root, 'web/serve.mjs'), '--port', '0', '--dir', dir]);
    server.stdout.on('data', (d) => {
      const m = /127\.0\.0\.1:(\d+)/.exec(String(d));
      if (m) ok({server, url: `http://127.0.0.1:${m[1]}/`});
    });
    server.on('exit', (code) => fail(new Error(`the server in ${dir} stopped (${code})`)));
  });
}

// One visit: the first frame in ms from navigation, and the page's marks. A first visit on a fresh
// profile, or with `warm` a second one: the page visited once before on the same profile, its
// service worker (where it has one) holding its files, and the browser's cache the rest.
async function visit(browser, address, throttle, warm = false) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    if (throttle > 1) await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', {rate: throttle});
    const drawn = () => page.waitForFunction(() => window.IkiCevap && window.IkiCevap.firstFrameMs > 0, {timeout: 60000});
    if (warm) {
      await page.goto(address);
      await drawn();
      await page.evaluate(() => 'serviceWorker' in navigator && location.protocol.startsWith('http') &&
        Promise.race([navigator.serviceWorker.ready, new Promise((done) => setTimeout(done, 5000))]));
    }
    await page.goto(address);
    await drawn();
    // The first contentful paint is told once the browser has put that frame on the screen, which
    // may come after the game's first frame was drawn into the canvas.
    await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0, {timeout: 10000});
    return await page.evaluate(() => {
      const marks = {};
      for (const m of performance.getEntriesByType('mark')) marks[m.name.replace(/^ikicevap:/, '')] = m.startTime;
      for (const r of performance.getEntriesByType('resource')) {
        const file = r.name.replace(/^.*\//, '');
        if (/\.(js|wasm|png|woff2)$/.test(file) && !/^icon/.test(file)) marks[file + ' in'] = r.responseEnd;
      }
      const painted = performance.getEntriesByName('first-contentful-paint')[0];
      return {first: window.IkiCevap.firstFrameMs, contentful: painted.startTime, marks};
    });
  } finally {
    await context.close();
  }
}

const sorted = (v) => [...v].sort((a, b) => a - b);
const median = (v) => sorted(v)[Math.floor((v.length - 1) / 2)];
const spread = (v) => { const s = sorted(v); return `${s[0].toFixed(1)} / ${median(s).toFixed(1)} / ${s[s.length - 1].toFixed(1)}`; };

// The floor: a copy of the site whose page, once the runtime is ready, draws the minimal page's
// frame (the same fill and line, in the game's font) and starts no game.
function floorOf(dir) {
  const copy = mkdtempSync(join(tmpdir(), 'measure-page-floor-'));
  cpSync(dir, copy, {recursive: true});
  const page = join(copy, 'index.html'), anchor = "mark('runtime-ready');";
  const html = readFileSync(page, 'utf8');
  if (!html.includes(anchor)) {
    console.error(`measure-page: the page no longer marks ${anchor}; the floor needs that mark`);
    process.exit(2);
  }
  writeFileSync(page, html.replace(anchor, anchor + ` requestAnimationFrame(() => {
    const [w, h] = size();
    ctx.fillStyle = '#161a2e'; ctx.fillRect(0, 0, w, h);
    ctx.fillStyle = '#f0f0f0'; ctx.font = 'bold 40px IkiCevap'; ctx.fillText('25.0', w / 2 - 50, h / 3);
    window.IkiCevap.firstFrameMs = performance.now();
  }); return;`));
  return copy;
}

const profile = mkdtempSync(join(tmpdir(), 'measure-page-'));
const floorSite = withFloor ? floorOf(site) : null;
const flags = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const game = await serve(site), minimal = await serve(join(root, 'tests/web/minimal'));
const baseline = beside ? await serve(beside) : null;
const floor = floorSite ? await serve(floorSite) : null;
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                        args: flags, ignoreDefaultArgs: ['--user-data-dir']});
try {
  const pages = [['game', game.url], ['minimal canvas page', minimal.url]];
  if (oneFile) pages.push(['one-file page', game.url + 'iki-cevap.html']);
  if (baseline) pages.push(['beside', baseline.url]);
  if (floor) pages.push(["the page's floor", floor.url]);
  // Once each, not counted: the server compresses each file on its first request, and the
  // browser's first profile starts its own processes.
  for (const [, address] of pages) await visit(browser, address, 1);
  const rounds = [['cold', 'as it is', 1, runs, false], ['cold', '4 x CPU throttling', 4, throttledRuns, false]];
  if (warmRuns) rounds.push(['warm', 'as it is', 1, warmRuns, true], ['warm', '4 x CPU throttling', 4, warmRuns, true]);
  for (const [kind, label, rate, count, warm] of rounds) {
    const got = new Map(pages.map(([name]) => [name, []]));
    for (let i = 0; i < count; ++i) {
      for (const [name, address] of pages) got.get(name).push(await visit(browser, address, rate, warm));
    }
    const firsts = (name) => got.get(name).map((v) => v.first);
    const reference = median(firsts('minimal canvas page'));
    console.log(`${kind} first frame, ${label}, min / median / max of ${count} (ms from navigation):`);
    for (const [name] of pages) {
      const ratio = (median(firsts(name)) / reference).toFixed(1);
      const fcp = `; first contentful paint ${median(got.get(name).map((v) => v.contentful)).toFixed(0)}`;
      console.log(`  ${name.padEnd(20)} ${spread(firsts(name))}${name === 'minimal canvas page' ? '' : `  (${ratio} x)`}${fcp}`);
    }
    // The game's way there (and the baseline's): the median of each mark, in the order they came.
    for (const [name] of pages) {
      if (name === 'minimal canvas page' || name === "the page's floor") continue;
      const names = [...new Set(got.get(name).flatMap((v) => Object.keys(v.marks)))];
      const at = names.map((n) => [n, median(got.get(name).map((v) => v.marks[n]).filter((x) => x !== undefined))]);
      at.sort((a, b) => a[1] - b[1]);
      if (at.length) console.log(`  ${name}'s marks (median ms): ` + at.map(([n, t]) => `${n} ${t.toFixed(0)}`).join(', '));
    }
  }
} finally {
  await browser.close();
  game.server.kill();
  minimal.server.kill();
  if (baseline) baseline.server.kill();
  if (floor) floor.server.kill();
  if (floorSite) rmSync(floorSite, {recursive: true, force: true});
  rmSync(profile, {recursive: true, force: true});
}
