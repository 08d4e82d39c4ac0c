// The page's cold first frame beside a minimal canvas page's, in Debian's headless Chromium:
//   node tools/measure-page.mjs [SITE] [--runs N] [--throttled-runs N] [--one-file] [--beside SITE]
// (tools/measure-page.sh installs the browser tests' npm tools first and calls this). Each run is
// a first visit on a fresh profile (no cache, no service worker) of a 360 x 740 phone at two
// device pixels a CSS pixel; the game's page and the minimal page (tests/web/minimal/) are served
// by the same server and taken in turns, first as they are, then with the processor throttled
// four times. --one-file adds the one-file page, --beside another build's site (a baseline, such
// as the last commit's). Prints min / median / max of each, the ratio of the medians to the
// minimal page's, and the game's way to its first frame from the page's own marks (ms from
// navigation, medians), and the baseline's.
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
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
const runs = option('--runs', 5), throttledRuns = option('--throttled-runs', 3);
const oneFile = args.includes('--one-file');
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

// One first visit: the first frame in ms from navigation, and the page's marks.
async function coldVisit(browser, address, throttle) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    if (throttle > 1) await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', {rate: throttle});
    await page.goto(address);
    await page.waitForFunction(() => window.IkiCevap && window.IkiCevap.firstFrameMs > 0, {timeout: 60000});
    return await page.evaluate(() => {
      const marks = {};
      for (const m of performance.getEntriesByType('mark')) marks[m.name.replace(/^ikicevap:/, '')] = m.startTime;
      for (const r of performance.getEntriesByType('resource')) {
        const file = r.name.replace(/^.*\//, '');
        if (/\.(js|wasm|png|woff2)$/.test(file) && !/^icon/.test(file)) marks[file + ' in'] = r.responseEnd;
      }
      return {first: window.IkiCevap.firstFrameMs, marks};
    });
  } finally {
    await context.close();
  }
}

const sorted = (v) => [...v].sort((a, b) => a - b);
const median = (v) => sorted(v)[Math.floor((v.length - 1) / 2)];
const spread = (v) => { const s = sorted(v); return `${s[0].toFixed(1)} / ${median(s).toFixed(1)} / ${s[s.length - 1].toFixed(1)}`; };

const profile = mkdtempSync(join(tmpdir(), 'measure-page-'));
const flags = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const game = await serve(site), minimal = await serve(join(root, 'tests/web/minimal'));
const baseline = beside ? await serve(beside) : null;
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                        args: flags, ignoreDefaultArgs: ['--user-data-dir']});
try {
  const pages = [['game', game.url], ['minimal canvas page', minimal.url]];
  if (oneFile) pages.push(['one-file page', game.url + 'iki-cevap.html']);
  if (baseline) pages.push(['beside', baseline.url]);
  // Once each, not counted: the server compresses each file on its first request, and the
  // browser's first profile starts its own processes.
  for (const [, address] of pages) await coldVisit(browser, address, 1);
  for (const [label, rate, count] of [['as it is', 1, runs], ['4 x CPU throttling', 4, throttledRuns]]) {
    const got = new Map(pages.map(([name]) => [name, []]));
    for (let i = 0; i < count; ++i) {
      for (const [name, address] of pages) got.get(name).push(await coldVisit(browser, address, rate));
    }
    const firsts = (name) => got.get(name).map((v) => v.first);
    const reference = median(firsts('minimal canvas page'));
    console.log(`cold first frame, ${label}, min / median / max of ${count} (ms from navigation):`);
    for (const [name] of pages) {
      const ratio = (median(firsts(name)) / reference).toFixed(1);
      console.log(`  ${name.padEnd(20)} ${spread(firsts(name))}${name === 'minimal canvas page' ? '' : `  (${ratio} x)`}`);
    }
    // The game's way there (and the baseline's): the median of each mark, in the order they came.
    for (const [name] of pages) {
      if (name === 'minimal canvas page') continue;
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
  rmSync(profile, {recursive: true, force: true});
}
