// The web page in Debian's headless Chromium, driven as a player would: the page is served on
// 127.0.0.1, the logo is cut short by a key, the menu and room 1 are compared pixel for pixel
// with the headless runner's, a few commands by keyboard and then by mouse give the runner's
// transcript lines, a game saved in the page survives a reload and loads.
//
// node browser_test.mjs --web BUILD/web --dist BUILD/dist --work DIR
// Exit 0 passed, 1 failed, 77 skipped (no page, no Chromium or no puppeteer-core).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const SKIP = 77;
const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) => {
  if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1]]);
  return acc;
}, []));
for (const k of ['web', 'dist', 'work']) {
  if (!args[k]) {
    console.error('usage: node browser_test.mjs --web BUILD/web --dist BUILD/dist --work DIR');
    process.exit(2);
  }
  args[k] = path.resolve(args[k]);
}
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

if (!fs.existsSync(path.join(args.web, 'marvolex.wasm'))) skip(`no web build in ${args.web} (scripts/build-web.sh)`);
if (!fs.existsSync(chromium)) skip(`no Chromium at ${chromium}`);
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  try {
    const here = path.dirname(new URL(import.meta.url).pathname);
    puppeteer = (await import(path.join(here, 'node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'))).default;
  } catch {
    skip('puppeteer-core is not installed (npm ci in tests/web)');
  }
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- The headless runner's view of the same play ----

fs.rmSync(args.work, { recursive: true, force: true });
fs.mkdirSync(args.work, { recursive: true });

// The runner's status: 99 when its events ran out in the middle of a game, 0 when the program ended.
function headless(name, control, events, extraFiles = {}, status = 99) {
  const dir = path.join(args.work, name);
  fs.mkdirSync(dir, { recursive: true });
  for (const f of ['MARVODAT.FIL', 'VGA256.BGI']) fs.copyFileSync(path.join(args.dist, f), path.join(dir, f));
  fs.writeFileSync(path.join(dir, 'SETUP.CFG'), Buffer.from([1, control]));
  for (const [f, bytes] of Object.entries(extraFiles)) fs.writeFileSync(path.join(dir, f), bytes);
  fs.writeFileSync(path.join(dir, 'play.events'), events.join('\n') + '\n');
  const r = spawnSync(path.join(args.dist, 'marvolex-headless'),
    ['--events', 'play.events', '--transcript', 'play.txt', '--shots', '.'], { cwd: dir, encoding: 'utf8' });
  if (r.status !== status) throw new Error(`marvolex-headless ${name} ended with ${r.status}: ${r.stderr}`);
  return { dir, transcript: fs.readFileSync(path.join(dir, 'play.txt'), 'utf8') };
}

// The same play, as events for the runner and as steps for the page.
const start = [['wait', 1500], ['key', 'Space'], ['wait', 1500], ['shot', 'menu'], ['key', 'Down'], ['key', 'Enter'],
  ['wait', 3000], ['shot', 'room']];
const keyboardPlay = [
  ...start,
  // use, the telephone, a key, go east, a key
  ['key', 'Right'], ['key', 'Right'], ['key', 'Enter'], ['key', 'Enter'], ['key', 'q'],
  ['key', 'Down'], ['key', 'Down'], ['key', 'Right'], ['key', 'Enter'], ['key', 'q'],
  // the save icon, slot 1, a name
  ['key', 'Up'], ['key', 'Left'], ['key', 'Left'], ['key', 'Enter'], ['key', 'Enter'], ['type', 'Web'],
  ['key', 'Enter'], ['wait', 1000],
];
const loadPlay = [...start, ['key', 'F3'], ['key', 'Enter'], ['wait', 2000]];
const mousePlay = [
  ...start.filter((s) => s[0] !== 'shot'),
  // use, the telephone, a click, go east, a click
  ['click', 238, 16], ['click', 235, 46], ['click', 80, 40], ['click', 267, 64], ['click', 80, 40], ['wait', 1000],
];
// The runner takes a shot as soon as the list reaches it: an event that does nothing in
// keyboard mode (a move of the mouse) makes it wait for the time before it.
const asEvents = (steps) => steps.flatMap((s) => (s[0] === 'click' ? [`click ${s[1]} ${s[2]}`]
  : s[0] === 'shot' ? ['move 0 0', `shot ${s[1]}`] : [`${s[0]} ${s[1]}`]));

// ---- The page ----

const mime = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(args.web, path.normalize(name));
  if (!file.startsWith(args.web) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': mime[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marvolex-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  userDataDir: profile,
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});

async function finish(code) {
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  process.exit(code);
}

try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  page.on('pageerror', (e) => check(false, `no error in the page: ${e.message}`));

  const ready = () => page.waitForFunction(() => window.Module && Module.marvoMachine && Module.calledRun, { timeout: 30000 });
  async function choose(control) {
    const nav = page.waitForNavigation();
    await page.click(`input[name="control"][value="${control}"]`);
    await nav;
    await ready();
  }
  async function screenDiffers(pngFile) {
    const png = fs.readFileSync(pngFile).toString('base64');
    return page.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const img = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const c = new OffscreenCanvas(320, 200);
      const x = c.getContext('2d');
      x.drawImage(img, 0, 0);
      const want = x.getImageData(0, 0, 320, 200).data;
      const got = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
      let n = 0, first = '';
      for (let i = 0; i < want.length; i += 4) {
        if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
          if (!n) first = `first at (${(i / 4) % 320}, ${Math.floor(i / 4 / 320)}): ${got.slice(i, i + 3)} for ${want.slice(i, i + 3)}`;
          ++n;
        }
      }
      return n ? `${n} pixels differ, ${first}` : 0;
    }, png);
  }
  async function shot(pngFile) {
    // The page runs in real time: look until it shows the picture, for a few seconds.
    let n = 'not looked at';
    for (let i = 0; i < 40; ++i) {
      n = await screenDiffers(pngFile);
      if (n === 0) break;
      await sleep(250);
    }
    return n;
  }
  async function play(steps, shots) {
    for (const s of steps) {
      if (s[0] === 'wait') await sleep(s[1]);
      else if (s[0] === 'key') {
        const k = { Space: 'Space', Enter: 'Enter', Down: 'ArrowDown', Up: 'ArrowUp', Left: 'ArrowLeft', Right: 'ArrowRight' }[s[1]] || s[1];
        // Held as long as a quick press on a real keyboard.
        await page.keyboard.down(k);
        await sleep(100);
        await page.keyboard.up(k);
        await sleep(250);
      } else if (s[0] === 'type') {
        for (const ch of s[1]) {
          await page.keyboard.press(ch, { delay: 100 });
          await sleep(200);
        }
      } else if (s[0] === 'click') {
        const r = await page.evaluate(() => {
          const b = document.getElementById('screen').getBoundingClientRect();
          return { x: b.left, y: b.top, w: b.width, h: b.height };
        });
        await page.mouse.move(r.x + (s[1] + 0.5) * r.w / 320, r.y + (s[2] + 0.5) * r.h / 200);
        await sleep(100);
        await page.mouse.down();
        await sleep(80);
        await page.mouse.up();
        await sleep(400);
      } else if (s[0] === 'shot') {
        const n = await shot(path.join(shots, `${s[1]}.png`));
        check(n === 0, `the ${s[1]} on the page is the runner's, pixel for pixel${n ? ` (${n})` : ''}`);
      }
    }
  }
  const transcript = () => page.evaluate(() => Module.marvoMachine.transcript || '');
  const syncs = () => page.evaluate(() => page.syncs);

  // Keyboard mode, chosen on the page.
  await page.goto(url);
  await ready();
  await choose(1);
  const byKeys = headless('keyboard', 1, asEvents(keyboardPlay));
  const syncsBefore = await syncs();
  await play(keyboardPlay, byKeys.dir);
  check(await transcript() === byKeys.transcript, 'the keyboard commands give the runner\'s transcript');
  await page.waitForFunction((n) => page.syncs > n && !page.syncing, { timeout: 10000 }, syncsBefore).catch(() => {});
  const saved = await page.evaluate(() => Array.from(Module.FS.readFile('/hra/SaveGame.001')));
  check(Buffer.from(saved).equals(fs.readFileSync(path.join(byKeys.dir, 'SaveGame.001'))),
    'the saved game is the runner\'s, byte for byte');

  // A reload: the control mode and the save are still there, and the save loads.
  await page.reload();
  await ready();
  check(await page.evaluate(() => document.querySelector('input[name="control"][value="1"]').checked),
    'the keyboard mode is remembered');
  check((await page.evaluate(() => document.getElementById('save-list').textContent)).includes('1: Web'),
    'the page lists the saved game after a reload');
  const loaded = headless('load', 1, asEvents(loadPlay), { 'SaveGame.001': Buffer.from(saved) });
  await play(loadPlay, loaded.dir);
  const afterLoad = await transcript();
  check(afterLoad === loaded.transcript && afterLoad.includes('Obývací pokoj'),
    'the save loads after the reload (the runner\'s transcript)');

  // The saved game downloaded from the page is the file the desktop would have.
  const downloads = path.join(args.work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#save-list a[data-slot="1"]');
  const downloaded = path.join(downloads, 'SaveGame.001');
  for (let i = 0; i < 40 && !fs.existsSync(downloaded); ++i) await sleep(100);
  check(fs.existsSync(downloaded) && fs.readFileSync(downloaded).equals(Buffer.from(saved)), 'the saved game downloads as SaveGame.001');

  // A saved game from a file into slot 3 (the runner's, as a player brings one from the
  // desktop), and a file that is no saved game refused.
  const upload = async (file) => {
    await page.select('#load-slot', '3');
    const input = await page.$('#load-file');
    await input.uploadFile(file);
    await sleep(1500);
  };
  const notSave = path.join(args.work, 'not-a-save.bin');
  fs.writeFileSync(notSave, Buffer.alloc(3914, 1));
  await upload(notSave);
  check(!(await page.evaluate(() => Module.FS.readdir('/hra').includes('SaveGame.003'))), 'a file that is no saved game is refused');
  await upload(path.join(byKeys.dir, 'SaveGame.001'));
  check((await page.evaluate(() => document.getElementById('save-list').textContent)).includes('3: Web'),
    'a saved game loaded from a file is listed in its slot');

  // Mouse mode.
  await choose(2);
  const byMouse = headless('mouse', 2, asEvents(mousePlay));
  await play(mousePlay, byMouse.dir);
  check(await transcript() === byMouse.transcript, 'the mouse commands give the runner\'s transcript');

  // Konec in the menu: the closing screen's text in place of the picture, and a way to play again.
  await page.reload();
  await ready();
  const quitPlay = [['wait', 1500], ['key', 'Space'], ['wait', 1500], ['key', 'Down'], ['key', 'Down'], ['key', 'Enter'], ['wait', 1000]];
  const quit = headless('quit', 2, asEvents(quitPlay), {}, 0);
  await play(quitPlay, quit.dir);
  await page.waitForFunction(() => !document.getElementById('closing').hidden, { timeout: 10000 }).catch(() => {});
  const closing = await page.evaluate(() => ({
    text: document.getElementById('closing-text').textContent,
    canvasHidden: document.getElementById('screen').hidden,
    again: document.getElementById('again').offsetParent !== null,
  }));
  // The slogan is drawn at random, seeded by the clock: every line but the last is the runner's.
  const consoleLines = quit.transcript.split('\n').filter((l) => l.startsWith('[console]')).map((l) => l.slice(10));
  const shownLines = closing.text.replace(/\n+$/, '').split('\n');
  while (consoleLines.length && consoleLines[0] === '') consoleLines.shift();
  check(closing.canvasHidden && closing.again, 'the closing screen replaces the picture, with the play-again button');
  check(consoleLines.length > 2 && shownLines.length === consoleLines.length &&
    shownLines.slice(0, -1).join('\n') === consoleLines.slice(0, -1).join('\n') &&
    /^>> .* <<$/.test(shownLines[shownLines.length - 1]), 'the closing screen shows the program\'s closing text');
  await page.screenshot({ path: path.join(args.work, 'closing.png') });

  if (failures.length) {
    fs.writeFileSync(path.join(args.work, 'page-transcript.txt'), await transcript());
    await page.screenshot({ path: path.join(args.work, 'page.png') });
  }
} catch (e) {
  check(false, `the play ran to its end: ${e.stack || e}`);
}
console.log(failures.length ? `${failures.length} failed` : 'all passed');
await finish(failures.length ? 1 : 0);
