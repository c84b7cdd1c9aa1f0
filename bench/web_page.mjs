// The web page's benchmarks, in Debian's Chromium headless driven by puppeteer-core (installed by
// `bash tools/web.sh --bench` from tests/web/package-lock.json), on the page built into
// build-web/page/:
//   - the page loaded from file:// until it takes input (the module compiled, the form built from
//     its tables): navigation start to the page's mark "cranebase-ready", each in a fresh browser
//     context so that nothing is cached in memory;
//   - one calculation, from the click on 计算 to the report lines in the page (the click handler
//     runs the module and lays out the answer at once), and to the next frame after it;
//   - the bytes of the built folder.
// Options: --loads N (20), --calculations N (200).
import { createRequire } from 'node:module';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = join(fileURLToPath(new URL('.', import.meta.url)), '..');
const require = createRequire(join(root, 'tests', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const loads = option('loads', 20);
const calculations = option('calculations', 200);
const folder = join(root, 'build-web', 'page');
const pageUrl = pathToFileURL(join(folder, 'index.html')).href;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];
const ms = (value) => `${value.toFixed(2)} ms`;

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--allow-file-access-from-files'],
});
try {
  console.log(`web page benchmarks (${pageUrl}), ${await browser.version()}`);

  // Load to interactive; the first load is a warm-up (the files read from disk).
  const ready = [];
  for (let i = 0; i <= loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    const [mark] = await page.evaluate(() =>
      performance.getEntriesByName('cranebase-ready').map((entry) => entry.startTime));
    if (i > 0) ready.push(mark);
    await context.close();
  }
  console.log(`load to interactive, ${loads} loads: median ${ms(median(ready))}, min ${ms(Math.min(...ready))}, max ${ms(Math.max(...ready))}`);

  // One calculation: the square example, then the cross, alternately, so that each click writes a
  // new report.
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]');
  const times = await page.evaluate(async (count) => {
    const set = (fields) => {
      for (const [key, text] of Object.entries(fields)) document.querySelector(`input[name="${key}"]`).value = text;
    };
    const requests = [
      ['square', { b: '5', h: '1.5', a: '', f: '', PB: '200', M: '1000', FH: '', F1: '400', F2: '100', Fg: '440' }],
      ['cross', { b: '8', a: '2', h: '1.5', f: '', PB: '200', M: '2000', FH: '50', F1: '500', F2: '60', Fg: '1500' }],
    ];
    const button = document.getElementById('compute');
    const report = document.getElementById('report');
    const shown = [];
    const framed = [];
    for (let i = 0; i < count; ++i) {
      const [shape, fields] = requests[i % 2];
      document.querySelector(`input[name="shape"][value="${shape}"]`).click();
      set(fields);
      const start = performance.now();
      button.click();
      // The handler has laid out the answer when click() returns; reading the lines' layout makes
      // the browser lay them out now rather than at the next frame.
      if (report.children.length < 4 || report.lastElementChild.offsetHeight === 0) throw new Error('no report');
      shown.push(performance.now() - start);
      await new Promise((resolve) => requestAnimationFrame(() => resolve()));
      framed.push(performance.now() - start);
    }
    return { shown, framed };
  }, calculations);
  await page.close();
  console.log(`one calculation, click to report laid out, ${calculations} clicks: median ${ms(median(times.shown))}, 95th percentile ${ms(quantile(times.shown, 0.95))}, max ${ms(Math.max(...times.shown))}`);
  console.log(`                 click to the next frame: median ${ms(median(times.framed))}`);
} finally {
  await browser.close();
}

// The folder as it would be put on a host.
let bytes = 0;
for (const name of readdirSync(folder)) {
  const size = statSync(join(folder, name)).size;
  bytes += size;
  console.log(`  ${name.padEnd(14)} ${String(size).padStart(9)} bytes`);
}
console.log(`built folder: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB)`);
