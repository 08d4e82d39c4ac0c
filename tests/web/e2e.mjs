// Browser end-to-end tests of the web build: the real page in headless Chromium, played by touch,
// mouse and keyboard, its objects found by their scene names through the page's look-up.
//
//   node e2e.mjs [SITE_DIR]      (default: ../../build-web/site)
//
// One table of steps, run in order on one browser profile; each step says what it shows. The
// screenshots go to SITE_DIR/../e2e/, and the last line printed holds the measured figures
// (nothing here asserts a time).
import {spawn, spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../../build-web/site'));
const shots = join(site, '../e2e');
mkdirSync(shots, {recursive: true});
const profile = mkdtempSync(join(tmpdir(), 'ikicevap-chromium-'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const figures = {};
const served = [];  // what the server sent: path, status, bytes of the body
const consoleLines = [];  // what the page wrote to its console (the game's stderr lines too)

// ---------------------------------------------------------------- the server and the browser

function startServer(port = 0, dir = site) {
  return new Promise((ok, fail) => {
    const server = spawn(process.execPath, [join(here, '../../web/serve.mjs'), '--port', String(port), '--dir', dir, '--log']);
    server.stdout.on('data', (d) => {
      const m = /127\.0\.0\.1:(\d+)/.exec(String(d));
      if (m) ok({server, url: `http://127.0.0.1:${m[1]}/`});
      for (const line of String(d).split('\n')) {
        const r = /^GET (\S+) (\d+) \S+ (\d+)$/.exec(line);
        if (r) served.push({path: r[1], status: +r[2], bytes: +r[3]});
      }
    });
    server.stderr.on('data', (d) => process.stderr.write(d));
    server.on('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
}

async function launch() {
  const args = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args, ignoreDefaultArgs: ['--user-data-dir']});
  const page = (await browser.pages())[0] || (await browser.newPage());
  // A phone: 360 x 740 CSS pixels at two device pixels each, with touch.
  await page.setViewport({width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
  page.on('console', (m) => consoleLines.push(m.text()));
  return {browser, page};
}

// ---------------------------------------------------------------- helpers over the page

let browser, page, server, url;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const find = (name) => page.evaluate((n) => window.IkiCevap.find(n), name);
const texts = () => page.evaluate(() => window.IkiCevap.texts());

async function until(what, test, timeout = 8000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await test();
    if (last) return last;
    await sleep(50);
  }
  throw new Error(`waited ${timeout} ms for ${what}`);
}
const visible = (name) => until(`${name} to show`, async () => { const o = await find(name); return o && o.visible && o; });
const hidden = (name) => until(`${name} to go`, async () => { const o = await find(name); return o && !o.visible; });
const textOf = async (name) => (await find(name)).text;

async function open(address = url) {
  await page.goto(address);
  await page.waitForFunction(() => window.IkiCevap && window.IkiCevap.ready, {timeout: 15000});
}

// A button that has just appeared under the finger takes no press for half a second, as a
// player's would: a press where the last one was waits that long.
let lastPress = [-1, -1];
async function centre(name) {
  const o = await visible(name);
  const [x, y] = lastPress;
  if (x >= o.page.x && x < o.page.x + o.page.w && y >= o.page.y && y < o.page.y + o.page.h) await sleep(600);
  lastPress = [o.page.x + o.page.w / 2, o.page.y + o.page.h / 2];
  return lastPress;
}
async function tap(name) { const [x, y] = await centre(name); await page.touchscreen.tap(x, y); }
async function click(name) { const [x, y] = await centre(name); await page.mouse.click(x, y); }

// A screenshot of a main view, checked for the words the player must see on it.
async function shot(name, words) {
  await sleep(300);
  const shown = (await texts()).join('\n');
  for (const w of words) if (!shown.includes(w)) throw new Error(`the ${name} view shows no "${w}": ${JSON.stringify(shown)}`);
  await page.screenshot({path: join(shots, `${name}.png`)});
}

// What the page's accessibility tree holds, as Chromium gives it to a screen reader: the buttons
// with their names, and every text.
async function accessibilityTree() {
  const cdp = await page.createCDPSession();
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const shown = nodes.filter((n) => !n.ignored);
  return {
    buttons: shown.filter((n) => n.role && n.role.value === 'button').map((n) => (n.name && n.name.value) || ''),
    texts: shown.map((n) => (n.name && n.name.value) || '').filter(Boolean),
  };
}
// The controls the game says its view has, as the page mirrors them.
const mirrored = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._quiz_accessible())));

// Every control of the view is a named button of the accessibility tree, in the game's language.
async function everyControlNamed(view, lang, names) {
  const scene = await mirrored();
  const tree = await accessibilityTree();
  for (const n of names) if (!scene.controls.some((c) => c.name === n)) throw new Error(`the ${view} view's mirror lacks ${n}`);
  for (const c of scene.controls) {
    if (!c.label) throw new Error(`${c.name} has no name`);
    if (!tree.buttons.includes(c.label)) throw new Error(`no button "${c.label}" (${c.name}) in the tree: ${JSON.stringify(tree.buttons)}`);
  }
  const pageLang = await page.evaluate(() => document.documentElement.lang);
  if (pageLang !== lang) throw new Error(`the page's lang is ${pageLang}, not ${lang}`);
}

// axe-core over the page: no serious or critical finding.
async function axeClean(view) {
  await page.addScriptTag({path: join(here, 'node_modules/axe-core/axe.min.js')});
  const found = await page.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']})).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  if (found.length) throw new Error(`axe on the ${view} view: ${found.join('; ')}`);
}

// The answer button that is right (or wrong) for the question on screen.
async function answer(right) {
  const soru = await page.evaluate(() => window.IkiCevap.component('Soru'));
  return soru.sahih === right ? 'Buttons.tr' : 'Buttons.fa';
}

// Frames the page asked for over a span of time with nobody playing.
async function framesAskedOver(ms) {
  const before = await page.evaluate(() => window.IkiCevap.framesAsked);
  await sleep(ms);
  return (await page.evaluate(() => window.IkiCevap.framesAsked)) - before;
}

// The headless driver's day's ten for a date, in Turkish: its dump after the card opens.
function headlessDaily(date) {
  const data = mkdtempSync(join(tmpdir(), 'ikicevap-driver-'));
  const binary = process.env.QUIZ_BINARY || join(here, '../../build/quiz');
  const run = spawnSync(binary, ['--headless', '--data-dir', data, '--clock', `${date} 12:00:00`, '--script', '-'],
                        {input: 'frame\nclick langTr\nframe 70\nclick dailyOpen\nframe\ndump\n', encoding: 'utf8'});
  rmSync(data, {recursive: true, force: true});
  if (run.status !== 0) throw new Error(`the headless driver (${binary}) stopped: ${run.error || run.stderr}`);
  return JSON.parse(run.stdout.trim().split('\n').pop());
}

// ---------------------------------------------------------------- the steps

const steps = [
  ['a first start shows the tutorial and the language choice', async () => {
    await open();
    await visible('Buttons.lang');
    await shot('first-run', ['Türkçe', 'English', '25 saniye']);
  }],
  ['choosing English by touch closes the panel and speaks English', async () => {
    await tap('langEn');
    await hidden('Buttons.lang');
    await shot('start', ['Start', 'Score', 'Lives', '5/5']);
    await everyControlNamed('start', 'en', ['Buttons.baslaButton', 'mainTr', 'mainEn', 'soundToggle', 'statsOpen', 'ranksOpen']);
    await axeClean('start');
  }],
  ['one focus: Tab moves the game\'s ring and the browser\'s focus together; a screen reader\'s focus moves the ring', async () => {
    const focus = () => page.evaluate(() => {
      const a = document.activeElement;
      return {ring: Module.UTF8ToString(Module._quiz_focus()), page: (a && (a.dataset.name || a.id)) || '',
              outline: a ? getComputedStyle(a).outlineStyle : ''};
    });
    const together = async (after) => {
      const f = await focus();
      if (!f.ring || f.ring !== f.page) throw new Error(`after ${after} the ring is on "${f.ring}", the browser's focus on "${f.page}"`);
      if (f.outline !== 'none') throw new Error(`${f.page} draws a focus outline of its own beside the ring`);
      return f.ring;
    };
    const seen = [];
    for (let k = 0; k < 3; ++k) {
      await page.keyboard.press('Tab');
      seen.push(await together('Tab'));
    }
    if (new Set(seen).size !== 3) throw new Error(`Tab did not move on: ${seen}`);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    if ((await together('Shift+Tab')) !== seen[1]) throw new Error('Shift+Tab did not go back');
    // A screen reader puts the browser's focus on a control: the ring goes there, and Enter on it
    // presses it once.
    await page.evaluate(() => document.querySelector('#a11y button[data-name="soundToggle"]').focus());
    if ((await together('a screen reader\'s focus')) !== 'soundToggle') throw new Error('the ring did not follow');
    const ses = (await page.evaluate(() => window.IkiCevap.component('Sound'))).ses;
    await page.keyboard.press('Enter');
    await until('the sound switched once', async () => (await page.evaluate(() => window.IkiCevap.component('Sound'))).ses !== ses);
    await page.keyboard.press('M');  // a key of the game, with the browser's focus on the mirror
    await until('the sound switched back by M', async () => (await page.evaluate(() => window.IkiCevap.component('Sound'))).ses === ses);
    // A touch on the canvas: no ring, and the browser's focus on the canvas.
    const score = await visible('Score.basariT');
    await page.touchscreen.tap(score.page.x + score.page.w / 2, score.page.y + score.page.h / 2);
    const f = await focus();
    if (f.ring !== '' || f.page !== 'canvas') throw new Error(`after a touch the ring is on "${f.ring}", the focus on "${f.page}"`);
  }],
  ['the start button shows a question and its countdown; the finger leaves no hover shade', async () => {
    await tap('Buttons.baslaButton');
    await visible('Soru.hadisT');
    await visible('Buttons.timer');
    // The tap landed where the second answer now sits: both answers' faces alike, neither lit.
    await sleep(300);
    const faces = await page.evaluate(() => ['Buttons.fa', 'Buttons.tr'].map((n) => {
      const b = JSON.parse(Module.UTF8ToString(Module._quiz_find(Module.allocateUTF8(n)))).box;
      const d = document.getElementById('canvas').getContext('2d').getImageData(Math.round(b.x + 8), Math.round(b.y + b.h / 2), 1, 1).data;
      return Array.from(d).join(',');
    }));
    if (faces[0] !== faces[1]) throw new Error(`the answers' faces differ after a tap: ${faces.join(' / ')}`);
    // A screen reader meets the answers as buttons, and hears the question with them.
    await everyControlNamed('question', 'en', ['Buttons.fa', 'Buttons.tr']);
    const live = await page.evaluate(() => document.getElementById('live').textContent);
    if (!live.includes(await textOf('Soru.hadisT'))) throw new Error(`the live region says "${live}", not the question`);
    await shot('question', [await textOf('Soru.hadisT'), await textOf('Soru.iCevapT'), await textOf('Soru.sCevapT')]);
  }],
  ['a right answer by keyboard wins the seconds left', async () => {
    const asked = await page.evaluate(() => document.getElementById('live').textContent);
    await page.keyboard.press((await answer(true)) === 'Buttons.tr' ? '2' : '1');
    await visible('Buttons.panel');
    // The result is said through the live region.
    const said = await until('the result to be said', async () => {
      const t = await page.evaluate(() => document.getElementById('live').textContent);
      return t !== asked && t.includes('Right') && t;
    });
    if (!(await accessibilityTree()).texts.some((t) => t.includes(said.trim()))) throw new Error(`"${said}" is not in the tree`);
    const pop = await textOf('Score.popScoreT');
    if (!pop.startsWith('+')) throw new Error(`a right answer popped "${pop}"`);
    await until('the right answer\'s sound', () => page.evaluate(() => window.Module.quizAudio.buffers.has('right')));
    // The points come in on the card as the lit answer goes.
    await until('the points on the card', async () => (await texts()).includes(pop));
    await shot('result', ['New question', pop]);
  }],
  ['an idle tab asks for no animation frames while nothing counts', async () => {
    await sleep(3500);
    const asked = await framesAskedOver(2000);
    figures.idleFramesAskedIn2s = asked;
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const t0 = await task();
    await sleep(5000);
    figures.idleCpuPercent = +(((await task()) - t0) / 5 * 100).toFixed(3);
    if (asked !== 0) throw new Error(`an idle tab asked for ${asked} frames in 2 s`);
  }],
  ['after a pause, a question started by mouse keeps its whole countdown', async () => {
    // The tab sat idle through the step before: the time that passed belongs to no question.
    await click('Buttons.yeniSoruButton');
    await visible('Buttons.timer');
    const left = parseFloat((await textOf('Timer.timerT')).replace(',', '.'));
    if (!(left > 24)) throw new Error(`a question started after a pause began at ${left} s`);
  }],
  ['a wrong answer by mouse loses points and a life', async () => {
    await click(await answer(false));
    await visible('Buttons.panel');
    const pop = await textOf('Score.popScoreT');
    if (!pop.startsWith('\u2212')) throw new Error(`a wrong answer popped "${pop}"`);  // a true minus sign
    await until('a life to go', async () => (await textOf('dateHealth.healthT')) === '4/5');
    // The lives clock counts on with nobody touching the page.
    const clock = await textOf('dateHealth.timerT');
    await until('the lives clock to count', async () => (await textOf('dateHealth.timerT')) !== clock, 3000);
  }],
  ['the ranks strip follows a drag', async () => {
    await tap('ranksOpen');
    await visible('RankScrool.allranks');
    const before = (await find('RankScrool.panel')).rect.x;
    const [x, y] = await centre('RankScrool.panel');
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 10; ++i) { await page.touchscreen.touchMove(x - i * 15, y); await sleep(16); }
    await page.touchscreen.touchEnd();
    const after = (await find('RankScrool.panel')).rect.x;
    if (!(after < before)) throw new Error(`the strip stayed at ${before} (now ${after})`);
    await shot('ranks', ['Ranks', 'Zombie', 'Bronze']);
    await tap('ranksClose');
    await hidden('RankScrool.allranks');
  }],
  ['progress survives a reload', async () => {
    const score = await textOf('Score.skorT');
    await open();
    await visible('Buttons.baslaButton');
    const kept = [await textOf('Score.skorT'), await textOf('dateHealth.healthT')];
    if (kept[0] !== score || kept[1] !== '4/5') throw new Error(`after a reload: score ${kept[0]} (was ${score}), lives ${kept[1]}`);
    await shot('reloaded', ['Start', score]);
  }],
  ['progress survives a browser restart', async () => {
    const score = await textOf('Score.skorT');
    await browser.close();
    ({browser, page} = await launch());
    await open();
    await visible('Buttons.baslaButton');
    if ((await textOf('Score.skorT')) !== score) throw new Error(`after a restart the score is ${await textOf('Score.skorT')}, not ${score}`);
  }],
  ['a second tab says the game is open elsewhere; "Play here" takes it over and the first stops', async () => {
    const second = await browser.newPage();
    await second.goto(url);
    await second.waitForFunction(() => window.IkiCevap && window.IkiCevap.elsewhere, {timeout: 15000});
    if (await second.evaluate(() => window.IkiCevap.ready)) throw new Error('the second tab started a game of its own');
    await second.click('#play-here');
    await second.waitForFunction(() => window.IkiCevap && window.IkiCevap.ready, {timeout: 15000});
    await page.waitForFunction(() => window.IkiCevap && window.IkiCevap.elsewhere, {timeout: 15000});
    if (await page.evaluate(() => window.IkiCevap.ready)) throw new Error('the first tab plays on beside the second');
    await second.close();
    await open();
  }],
  ['Turkish from the main view\'s button', async () => {
    await tap('mainTr');
    await shot('start-tr', ['Başla', 'Puan', 'Can']);
  }],
  ['the day\'s ten brings the headless driver\'s ten for the same date, and shares its result', async () => {
    await tap('dailyOpen');
    await visible('Daily.questionT');
    const day = await page.evaluate(() => window.IkiCevap.component('Daily'));
    const driver = headlessDaily(day.date);
    if (JSON.stringify(day.positions) !== JSON.stringify(driver.daily.positions))
      throw new Error(`the page's ten for ${day.date} are ${day.positions}, the driver's ${driver.daily.positions}`);
    const question = await textOf('Daily.questionT');
    if (question !== driver.labels['Daily.questionT'].text) throw new Error(`the page asks "${question}" first`);
    await shot('daily-question', [question, 'Soru 1 / 10']);
    for (let k = 0; k < 10; ++k) {
      await tap('Daily.first');
      await visible('Daily.next');
      await tap('Daily.next');
    }
    await visible('Daily.shareButton');
    // The share sheet where the browser has one, its clipboard otherwise: what each is handed.
    await page.evaluate(() => {
      window.handed = [];
      navigator.share = (d) => { window.handed.push(['sheet', d.text]); return Promise.resolve(); };
      navigator.clipboard.writeText = (t) => { window.handed.push(['clipboard', t]); return Promise.resolve(); };
    });
    await tap('Daily.shareButton');
    await until('the note of the share sheet', async () => (await textOf('Daily.noteT')) === 'Paylaşım ekranı açıldı');
    await page.evaluate(() => { navigator.share = undefined; });
    await tap('Daily.shareButton');
    await until('the note of the copy', async () => (await textOf('Daily.noteT')) === 'Sonuç panoya kopyalandı');
    const handed = await until('both shares', async () => {
      const h = await page.evaluate(() => window.handed);
      return h.length === 2 && h;
    });
    const result = await page.evaluate(() => window.IkiCevap.component('Daily'));
    if (!/^İki Cevap · \d+ \S+ \d{4} · \d+\/10 · −?\d+,\d\n[🟩🟥⬜]{10}$/u.test(result.share))
      throw new Error(`the share text reads ${JSON.stringify(result.share)}`);
    if (result.share.includes(question)) throw new Error('the share text gives the question away');
    const want = JSON.stringify([['sheet', result.share], ['clipboard', result.share]]);
    if (JSON.stringify(handed) !== want) throw new Error(`the page handed ${JSON.stringify(handed)}`);
    await shot('daily-result', ['Sonucu paylaş', 'Seri: 1 gün', result.share.split('\n')[0]]);
    await tap('dailyClose');
    await hidden('Daily.card');
  }],
  ['a wish for less motion reaches the game, which cuts instead of fading', async () => {
    const reduced = () => page.evaluate(() => window.IkiCevap.component('Motion').reduced);
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
    await tap('statsOpen');
    await visible('Stats.card');
    if (!(await reduced())) throw new Error('the game did not hear the wish for less motion');
    const card = await page.evaluate(() => window.IkiCevap.component('Motion'));
    if (card.playing) throw new Error('a panel still fades in with less motion asked for');
    await tap('statsClose');
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'no-preference'}]);
    await until('motion back', async () => !(await reduced()), 3000);
  }],
  ['the canvas follows its box when it changes with no resize event', async () => {
    const follows = () => page.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return c.height === Math.round(r.height * devicePixelRatio) && c.width === Math.round(r.width * devicePixelRatio);
    });
    await page.evaluate(() => { document.body.style.paddingBottom = '74px'; });
    await until('the canvas to follow its smaller box', follows, 3000);
    await page.evaluate(() => { document.body.style.paddingBottom = ''; });
    await until('the canvas to follow its box back', follows, 3000);
    // On its side the phone gets the wide layout, with the game as it was; upright again, the tall.
    const score = await textOf('Score.skorT');
    const wide = async () => (await page.evaluate(() => window.IkiCevap.component('ScreenLayout'))).wide;
    await page.setViewport({width: 740, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await until('the wide layout', wide, 3000);
    if ((await textOf('Score.skorT')) !== score) throw new Error('turning the phone changed the score');
    await shot('start-wide', ['Başla', score]);
    await page.setViewport({width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await until('the tall layout', async () => !(await wide()), 3000);
  }],
  ['a flush the tab did not finish is finished at the next start', async () => {
    // A journal as a flush leaves it before writing its keys: the score near the level's top.
    await page.evaluate(() => localStorage.setItem('ikicevap/journal', 'keep\nskor\tf:97.5'));
    await open();
    // The player is Turkish by now: the score is written with a decimal comma.
    await until('the journal\'s score', async () => (await textOf('Score.skorT')) === '97,5');
    if (await page.evaluate(() => localStorage.getItem('ikicevap/journal')) !== null) throw new Error('the journal stayed');
    await tap('Buttons.baslaButton');
    await visible('Buttons.timer');
    await tap(await answer(true));
    // The result card first; the level panel at the tap on, with the new level and its new life slot.
    await visible('Buttons.panel');
    await tap('Buttons.yeniSoruButton');
    await visible('Buttons.levelUp');
    await shot('level', ['Seviye 2', 'Tebrikler! Seviye atladın.', 'Bir can yuvası daha']);
    await tap('Buttons.closeLevel');
  }],
  ['the page plays with the network cut (the service worker)', async () => {
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, {timeout: 15000});
    server.kill();
    await new Promise((r) => server.once('exit', r));
    await open(url + '?offline-check=1');
    await visible('Buttons.baslaButton');
    await tap('Buttons.baslaButton');
    await visible('Buttons.timer');
    // Back on the same address, so the page keeps its origin and its saved game.
    ({server} = await startServer(new URL(url).port).then((s) => s, () => ({server: null})));
  }],
  ['a saved value out of its bounds or of another type reads as absent, with the desktop\'s line', async () => {
    if ((await textOf('Score.levelT')) === '1') throw new Error('the game should be past level 1 here');
    await page.evaluate(() => { localStorage.setItem('ikicevap/v/Level', 'i:0'); localStorage.setItem('ikicevap/v/skor', 't:12'); });
    consoleLines.length = 0;
    await open();
    await visible('Buttons.baslaButton');
    const shown = [await textOf('Score.levelT'), await textOf('Score.skorT')];
    if (shown[0] !== '1' || !/^0[.,]0$/.test(shown[1])) throw new Error(`level ${shown[0]} and score ${shown[1]}, not 1 and 0`);
    for (const line of ['store: "Level" = 0 is outside 1 ... 1000000; read as absent',
                        'store: "skor" = a text is not a float; read as absent'])
      if (!consoleLines.includes(line)) throw new Error(`no "${line}" in the console: ${JSON.stringify(consoleLines)}`);
  }],
  ['an entry that cannot be read is left out, the rest kept and a copy kept aside', async () => {
    // A damaged score, and a damaged entry of a key the game does not use, beside a level that reads.
    // Copies kept by earlier steps stay; this step's are the new ones.
    const copies = () => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('ikicevap-damaged/')));
    // Earlier copies named for this second and the next two: the new copy takes none of their names.
    const second = Math.floor(Date.now() / 1000) * 1000;
    const named = [0, 1, 2].map((s) => `ikicevap-damaged/${new Date(second + s * 1000).toISOString().replace('.000Z', 'Z')}`);
    await page.evaluate((names) => { for (const n of names) localStorage.setItem(n, 'keep\nan earlier copy'); }, named);
    const earlier = new Set(await copies());
    await page.evaluate(() => {
      localStorage.setItem('ikicevap/v/Level', 'i:3');
      localStorage.setItem('ikicevap/v/skor', 'f:not a number');
      localStorage.setItem('ikicevap/v/eskiAnahtar', 'x:eski');
    });
    await open(url);
    await visible('Buttons.baslaButton');
    const shown = [await textOf('Score.levelT'), await textOf('Score.skorT')];
    if (shown[0] !== '3' || !/^0[.,]0$/.test(shown[1])) throw new Error(`level ${shown[0]} and score ${shown[1]}, not 3 and 0`);
    const aside = (await copies()).filter((k) => !earlier.has(k));
    if (aside.length !== 1) throw new Error(`not one copy kept aside: ${JSON.stringify(aside)}`);
    const earlierKept = await page.evaluate((names) => names.map((n) => localStorage.getItem(n)), named);
    if (earlier.size + 1 !== (await copies()).length || earlierKept.some((t) => t !== 'keep\nan earlier copy'))
      throw new Error(`an earlier copy was taken over: ${JSON.stringify(aside)}`);
    const kept = await page.evaluate((k) => localStorage.getItem(k), aside[0]);
    for (const w of ['not a number', 'x:eski', 'ikicevap/v/dil', 'ikicevap/v/Level\tt:i:3'])
      if (!kept.includes(w)) throw new Error(`the copy has no "${w}": ${kept}`);
    const note = (await texts()).join('\n');
    if (!note.includes(aside[0])) throw new Error(`no notice of the copy ${aside[0]}: ${note}`);
    // Opened again at once, maybe before the first flush dropped the bad entries: no second copy.
    await open(url);
    await visible('Buttons.baslaButton');
    const asideAgain = (await copies()).filter((k) => !earlier.has(k));
    if (asideAgain.length !== 1) throw new Error(`a second copy kept aside: ${JSON.stringify(asideAgain)}`);
    // The next flush drops the bad entries; the level stays.
    const bad = () => page.evaluate(() => [localStorage.getItem('ikicevap/v/skor'), localStorage.getItem('ikicevap/v/eskiAnahtar')]);
    await until('the bad entries to go', async () => { const [skor, eski] = await bad(); return skor !== 'f:not a number' && eski === null; })
      .catch(async (e) => { throw new Error(`${e.message}: ${JSON.stringify(await bad())}`); });
    await open(url);
    await visible('Buttons.baslaButton');
    if ((await textOf('Score.levelT')) !== '3') throw new Error(`after a reload the level is ${await textOf('Score.levelT')}`);
  }],
  ['the one-file page opens from file://', async () => {
    await open('file://' + join(site, 'iki-cevap.html'));
    await tap('langTr');
    await shot('file', ['Başla', 'Puan']);
  }],
  ['a network clock without its two addresses is left out, with a notice', async () => {
    await open(url + '?network-clock=1&world-clock=file:///etc/hostname');
    await visible('Buttons.baslaButton');
    const note = await page.evaluate(() => document.getElementById('notice').textContent);
    if (!note.includes('network clock needs both')) throw new Error(`no notice of the network clock: ${note}`);
    if (await find('HealthTime.healthT')) throw new Error('the network clock came without its addresses');
  }],
  ['the logo comes from the pictures painted at build time, and is painted by the page when they do not load', async () => {
    for (const blocked of [false, true]) {
      const context = await browser.createBrowserContext();
      try {
        const p = await context.newPage();
        await p.setViewport({width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
        const warned = [];
        p.on('console', (m) => warned.push(m.text()));
        if (blocked) {
          await p.setRequestInterception(true);
          p.on('request', (r) => (r.url().endsWith('/pictures.png') ? r.abort() : r.continue()));
        }
        await p.goto(url);
        await p.waitForFunction(() => window.IkiCevap && window.IkiCevap.firstFrameMs > 0, {timeout: 15000});
        const f = await p.evaluate(() => window.IkiCevap.figures());
        if (blocked ? f.picturesPrepainted !== 0 : f.picturesPrepainted < 1) {
          throw new Error(`${blocked ? 'without' : 'with'} the file, ${f.picturesPrepainted} pictures came from it`);
        }
        if (blocked && !warned.some((w) => w.includes('pictures will be painted in the page'))) {
          throw new Error(`no word of the pictures file failing: ${JSON.stringify(warned)}`);
        }
        // The first run's tutorial: its logo, an orange disc, on the canvas either way.
        const logo = await p.evaluate(() => {
          const o = window.IkiCevap.find('Buttons.tutorial'), canvas = document.getElementById('canvas');
          const r = canvas.getBoundingClientRect(), k = canvas.width / r.width, unit = o.page.w / 385;
          const x = (o.page.x + o.page.w / 2 - 30 * unit - r.left) * k, y = (o.page.y + o.page.h / 2 - 226 * unit - r.top) * k;
          return [...canvas.getContext('2d').getImageData(Math.round(x), Math.round(y), 1, 1).data];
        });
        if (!(logo[0] > 200 && logo[1] > 120 && logo[2] < 140)) {
          throw new Error(`${blocked ? 'without' : 'with'} the file, no logo where it belongs: rgba ${logo}`);
        }
      } finally {
        await context.close();
      }
    }
  }],
  ['figures: the first frame, a drawn frame, a flush', async () => {
    // Measured on a new game, which opens on the language choice.
    await page.evaluate(() => localStorage.clear());
    const first = [];
    // Read once the first frame is in: the page may be ready a moment before.
    const firstFrame = async () => (await page.waitForFunction(() => window.IkiCevap.firstFrameMs > 0 && window.IkiCevap.firstFrameMs)).jsonValue();
    for (let i = 0; i < 7; ++i) {
      await open(url);
      first.push(await firstFrame());
    }
    first.sort((a, b) => a - b);
    figures.firstFrameMsMedian = +first[3].toFixed(1);
    figures.firstFrameMsBest = +first[0].toFixed(1);
    // The same on a slower phone: the processor throttled four times.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    const slow = [];
    for (let i = 0; i < 3; ++i) {
      await open(url);
      slow.push(await firstFrame());
    }
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    slow.sort((a, b) => a - b);
    figures.firstFrameMsMedian4xCpu = +slow[1].toFixed(1);
    // Bytes on the wire: a first visit on a fresh profile (the page, then its service worker
    // keeping the files), then a second visit.
    const fresh = await browser.createBrowserContext();
    const visitor = await fresh.newPage();
    await visitor.setViewport({width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    const sent = () => served.reduce((n, r) => n + r.bytes, 0);
    const before = sent();
    await visitor.goto(url);
    await visitor.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller && window.IkiCevap.ready, {timeout: 15000});
    await sleep(300);
    figures.firstVisitBytes = sent() - before;
    const again = sent();
    await visitor.goto(url);
    await visitor.waitForFunction(() => window.IkiCevap && window.IkiCevap.ready, {timeout: 15000});
    figures.secondVisitBytes = sent() - again;
    await fresh.close();
    await tap('langTr');
    await tap('Buttons.baslaButton');
    await sleep(2000);
    const f = await page.evaluate(() => window.IkiCevap.figures());
    figures.drawnFrameMs = +(f.paintMs / f.painted).toFixed(3);
    figures.flushMs = +f.flushMs.toFixed(3);
    figures.flushEveryKeyMs = +f.flushEveryKeyMs.toFixed(3);
  }],
];

// ---------------------------------------------------------------- the run

function sizes() {
  const gzip = (f) => gzipSync(readFileSync(join(site, f)), {level: 9}).length;
  const html = readFileSync(join(site, 'index.html'));
  const wasm = readFileSync(join(site, 'index.wasm'));
  const out = {pageRaw: html.length, pageGzip: gzip('index.html'), scriptRaw: readFileSync(join(site, 'index.js')).length,
               scriptGzip: gzip('index.js'), wasmRaw: wasm.length, wasmGzip: gzip('index.wasm')};
  // What a visit can fetch: every file but the one-file page, which is for copying to a phone.
  out.siteGzip = readdirSync(site).filter((f) => f !== 'iki-cevap.html').reduce((n, f) => n + gzip(f), 0);
  out.oneFileRaw = readFileSync(join(site, 'iki-cevap.html')).length;
  out.oneFileGzip = gzip('iki-cevap.html');
  return out;
}

let failed = 0;
try {
  ({server, url} = await startServer());
  ({browser, page} = await launch());
  for (const [name, run] of steps) {
    try {
      await run();
      console.log(`ok   ${name}`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}: ${e.message}`);
      await page.screenshot({path: join(shots, `failed-${failed}.png`)}).catch(() => {});
      break;  // the steps build on each other
    }
  }
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.kill();
  rmSync(profile, {recursive: true, force: true});
}
Object.assign(figures, sizes());
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(failed ? `web tests: ${failed} failed` : `web tests: all ${steps.length} steps passed`);
process.exit(failed ? 1 : 0);
