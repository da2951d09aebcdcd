// The web page's idle cost: the main thread's busy time at a still room over 10 s
// (IDLE_SECONDS), in keyboard mode and in mouse mode with the pointer at rest (its cross changes
// colour every retrace), measured by Chromium's own task clock (Performance.getMetrics).
//
// node bench/web/idle.mjs BUILD/web      (puppeteer-core from tests/web, Debian's Chromium)
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const puppeteer = (await import(path.join(here, '../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'))).default;
const web = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const seconds = Number(process.env.IDLE_SECONDS || 10);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(web, path.normalize(name));
  if (!file.startsWith(web) || !fs.existsSync(file)) return res.writeHead(404).end();
  const type = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' }[path.extname(file)];
  res.writeHead(200, { 'Content-Type': type || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marvolex-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', userDataDir: profile, headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 800 });
const ready = () => page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 30000 });
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await ready();

async function key(k) {
  await page.keyboard.down(k);
  await sleep(100);
  await page.keyboard.up(k);
  await sleep(300);
}
async function measure(control, label) {
  if (!(await page.evaluate((c) => document.querySelector(`input[name="control"][value="${c}"]`).checked, control))) {
    const nav = page.waitForNavigation();
    await page.click(`input[name="control"][value="${control}"]`);
    await nav;
    await ready();
  }
  await sleep(1500);
  await key('Space');
  await sleep(1500);
  await key('ArrowDown');
  await key('Enter');
  if (control === 2) {
    const b = await page.evaluate(() => { const r = document.getElementById('screen').getBoundingClientRect(); return [r.left, r.top, r.width]; });
    await page.mouse.move(b[0] + b[2] * 0.3, b[1] + 30);  // over the room's picture, at rest
  }
  await sleep(4000);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const a = await metric();
  await sleep(seconds * 1000);
  const b = await metric();
  const pct = (k) => ((100 * (b[k] - a[k])) / seconds).toFixed(2);
  console.log(`${label}: main thread busy ${pct('TaskDuration')} % (script ${pct('ScriptDuration')} %) over ${seconds} s`);
}
await measure(1, 'room, keyboard');
await measure(2, 'room, mouse, pointer at rest');
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
