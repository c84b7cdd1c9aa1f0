// The web page in a real browser: Debian's Chromium, headless, driven by puppeteer-core from the
// lock file (no browser download). The native batch tool of build/ is the reference for every
// answer. Run by `bash tools/web.sh --test` after the page is built into build-web/page/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = process.env.CRANEBASE_ROOT ?? join(fileURLToPath(new URL('.', import.meta.url)), '..', '..');
const pageUrl = pathToFileURL(join(root, 'build-web', 'page', 'index.html')).href;
const cli = join(root, 'build', 'bin', 'cranebase-cli');
const corpus = join(root, 'build', 'bin', 'cranebase-corpus');
const work = mkdtempSync(join(tmpdir(), 'cranebase-web-'));

const runCli = (args, input) =>
  execFileSync(cli, ['--decimal-separator', '.', ...args], { input, maxBuffer: 1 << 28 }).toString();

const square = { shape: 'square', case: 'basic',
  fields: { b: '5', h: '1.5', PB: '200', M: '1000', F1: '400', F2: '100', Fg: '440' } };

let browser;
const requests = [];

before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: join(work, 'profile'),
    // Headless as root on a machine whose network is closed: nothing of Chromium's own may call
    // out, and the page must not either.
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--allow-file-access-from-files'],
  });
});

after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

// A page opened as a file with the network off: the page must not need it. The browser's storage
// of file:// pages is shared by all tests, so each page starts from an empty one unless it is to
// keep what a reload finds. Every box the page opens (the leave warning) is accepted and noted in
// page.dialogs.
async function openPage(viewport = { width: 1024, height: 900 }, { keepStorage = false, url = pageUrl } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.setOfflineMode(true);
  page.on('request', (request) => requests.push(request.url()));
  page.dialogs = [];
  page.on('dialog', async (dialog) => {
    page.dialogs.push(dialog.type());
    await dialog.accept();
  });
  if (!keepStorage) await page.evaluateOnNewDocument(() => localStorage.clear());
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return page;
}

// Whether leaving the page now would ask first: the page's answer to the browser's beforeunload.
const leaveAsks = (page) => page.evaluate(() => {
  const leaving = new Event('beforeunload', { cancelable: true });
  window.dispatchEvent(leaving);
  return leaving.defaultPrevented;
});

// What the page writes to the clipboard, kept in the page instead.
async function catchClipboard(page) {
  await page.evaluate(() => {
    window.copiedTexts = [];
    navigator.clipboard.writeText = async (text) => { window.copiedTexts.push(text); };
  });
}

// The printed sheet's text line by line as pdftotext lays it out. Chromium's PDF sets no glyph for
// a blank, so pdftotext gives a run of blanks back as a guess from the gap: runs count as one
// blank on both sides of a comparison, every other character in its place.
const blanks = (text) => text.trim().replace(/ +/g, ' ');
const printedLines = (pdf) =>
  execFileSync('pdftotext', ['-layout', pdf, '-']).toString().split('\n').map(blanks);

const reportLines = (page) =>
  page.$$eval('#report > *', (lines) => lines.map((line) => line.textContent));

async function setField(page, selector, text) {
  await page.$eval(selector, (input) => { input.value = ''; });
  await page.type(selector, text);
}

describe('the page', () => {
  test('Tab walks the form in reading order and Enter in a field calculates the square example', async () => {
    const page = await openPage();
    // The type, the case, the fields top to bottom, 计算; the square has no a or f, and basic
    // stability reads no FH, which is marked so.
    await page.focus('input[name="shape"]:checked');
    const typed = [['case'], ['b', '5'], ['h', '1.5'], ['PB', '200'], ['M', '1000'], ['FH'], ['F1', '400'],
      ['F2', '100'], ['Fg', '440'], ['compute']];
    for (const [stop, text] of typed) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => document.activeElement.name || document.activeElement.id);
      assert.equal(focused, stop, `Tab should reach ${stop}`);
      if (text) await page.keyboard.type(text);
    }
    assert.equal(await page.$eval('.field[data-key="FH"]', (row) => row.classList.contains('unread')), true);
    assert.deepEqual(await reportLines(page), []);
    // Back in the last field, Enter calculates.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await page.keyboard.press('Enter');
    const expected = JSON.parse(runCli([], JSON.stringify(square))).lines;
    assert.equal(expected.length, 5);
    assert.deepEqual(await reportLines(page), expected);
    assert.equal(await page.$eval('#compute', (button) => button.textContent), '计算');
    assert.match(await page.$eval('#drawing', (figure) => figure.innerHTML), /^<svg /);
    // Enter in a load of the table of all cases runs them all: here to the first case that reads
    // the FH not given, where the cursor goes.
    await page.focus('input[name="storm-M"]');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#all-message:not([hidden])');
    assert.equal(await page.evaluate(() => document.activeElement.name), 'dynamic-FH');
    await page.close();
  });

  // Input the window refuses, or a calculation the arithmetic stops: the window's message or fault
  // text, and the last report stays, as in the window's result area.
  const badInputs = [
    { name: 'a field that is not a number', case: 'basic', fields: { b: '5m' }, outcome: 'message', focus: 'b' },
    { name: 'no vertical load', case: 'storm', fields: { FH: '0', F1: '0', F2: '0', Fg: '0' }, outcome: 'fault', focus: 'F1' },
    { name: 'a side of nought', case: 'basic', fields: { b: '0' }, outcome: 'fault', focus: 'b' },
  ];
  for (const bad of badInputs) {
    test(`${bad.name} gives the window's ${bad.outcome} and keeps the last report`, async () => {
      const page = await openPage();
      for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
      await page.click('#compute');
      const before = await reportLines(page);
      assert.equal(before.length, 5);
      await page.click(`input[name="case"][value="${bad.case}"]`);
      for (const [key, text] of Object.entries(bad.fields)) await setField(page, `input[name="${key}"]`, text);
      await page.click('#compute');
      const fields = { ...square.fields, ...bad.fields };
      const expected = JSON.parse(runCli([], JSON.stringify({ ...square, case: bad.case, fields })));
      assert.equal(expected.outcome, bad.outcome);
      const shown = await page.$eval('#message', (message) =>
        ({ text: message.textContent, hidden: message.hidden, fault: message.classList.contains('fault') }));
      assert.equal(shown.hidden, false);
      assert.equal(shown.fault, bad.outcome === 'fault');
      // A fault said in Chinese first, the window's text (the batch tool's with the window's
      // closing full stop) after it in brackets.
      if (bad.outcome === 'fault') {
        assert.ok(shown.text.endsWith(`（${expected.message}.）`), shown.text);
        assert.match(shown.text, /^[\u4e00-\u9fff]/);
      } else {
        assert.equal(shown.text, expected.message);
      }
      assert.equal(await page.evaluate(() => document.activeElement.name), bad.focus);
      // The last report stays to compare with, marked out of date, and is not printed.
      assert.deepEqual(await reportLines(page), before);
      const state = await page.evaluate(() => ({
        stale: !document.getElementById('stale').hidden,
        print: document.getElementById('print-case').disabled,
        copy: document.getElementById('copy-report').disabled,
      }));
      assert.deepEqual(state, { stale: true, print: true, copy: true });
      await page.close();
    });
  }

  test('the all-cases table of a cross with a storm case of its own loads is the batch tool\'s', async () => {
    const page = await openPage();
    const line = {
      shape: 'cross',
      fields: { b: '8', a: '2', h: '1.5', PB: '200', M: '2000', FH: '50', F1: '500', F2: '60', Fg: '1500' },
      cases: { basic: {}, dynamic: { M: '2100', FH: '45' }, storm: { M: '3200', FH: '90', F2: '0' } },
    };
    await page.click('input[name="shape"][value="cross"]');
    for (const [key, text] of Object.entries(line.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#take');
    for (const caseKey of ['unloading', 'installation']) await page.click(`input[name="applies-${caseKey}"]`);
    for (const [caseKey, loads] of Object.entries(line.cases)) {
      for (const [key, text] of Object.entries(loads)) await setField(page, `input[name="${caseKey}-${key}"]`, text);
    }
    await page.click('#all-compute');
    await page.waitForSelector('#verdict:not(:empty)');
    // Every cell by its column's head; a load by its input, where the case reads it.
    const shown = await page.evaluate(() => {
      const heads = [...document.querySelectorAll('#case-table thead th')].map((th) => th.textContent);
      const rows = {};
      for (const row of document.querySelectorAll('#case-table tbody tr')) {
        const cells = {};
        [...row.children].forEach((cell, i) => {
          const input = cell.querySelector('input[type="text"]');
          if (input && !input.hidden) cells[heads[i]] = input.value;
          else if (!input && cell.dataset.key) cells[heads[i]] = cell.textContent;
        });
        rows[row.dataset.case] = cells;
      }
      return { rows, governing: document.getElementById('governing').textContent,
        verdict: document.getElementById('verdict').textContent };
    });
    // The text table: columns split at runs of two blanks or more.
    const text = runCli(['--all-cases', '--format', 'text'], JSON.stringify(line)).trim().split('\n');
    const head = text[1].split(/ {2,}/);
    const captions = { basic: '基本稳定性', dynamic: '动态稳定性', storm: '暴风侵袭' };
    for (const [caseKey, caption] of Object.entries(captions)) {
      const cells = text.find((row) => row.startsWith(caption)).split(/ {2,}/);
      const pageRow = shown.rows[caseKey];
      const common = Object.keys(pageRow).filter((name) => head.includes(name));
      for (const name of ['M (kN·m)', 'F1 (kN)', 'e (m)', 'c (m)', 'q (kPa)', '稳定性', '地面压应力']) {
        assert.ok(common.includes(name), `${caption}: no column ${name} in ${common}`);
      }
      for (const name of common) assert.equal(pageRow[name], cells[head.indexOf(name)], `${caption} ${name}`);
    }
    assert.deepEqual(Object.keys(shown.rows.unloading).filter((name) => name.includes('(m)')), [],
      'a case not checked has no results');
    const closing = text.slice(-3);
    assert.equal(shown.governing, closing.slice(0, 2).join('\n'));
    assert.equal(shown.verdict, closing[2]);
    await page.close();
  });

  test('with today\'s codes checked FH of basic stability takes typing, and keeps it unchecked', async () => {
    const page = await openPage();
    const state = () => page.evaluate(() => {
      const input = document.querySelector('input[name="basic-FH"]');
      return { readOnly: input.readOnly, hidden: input.hidden, value: input.value,
        note: input.parentElement.querySelector('.note') !== null };
    });
    assert.deepEqual(await state(), { readOnly: true, hidden: true, value: '', note: true });
    await page.click('#code-check');
    assert.deepEqual(await state(), { readOnly: false, hidden: false, value: '', note: false });
    await setField(page, 'input[name="basic-FH"]', '40');
    await page.click('#code-check');
    assert.deepEqual(await state(), { readOnly: true, hidden: true, value: '40', note: true });
    await page.close();
  });

  for (const example of ['cross_tower_crane.json', 'square_tower_crane_code.json']) {
    test(`${example} opened, changed and saved answers through the batch tool as changed`, async () => {
      const page = await openPage();
      const downloads = join(work, `downloads-${example}`);
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      const path = join(root, 'examples', example);
      const original = JSON.parse(readFileSync(path, 'utf8'));
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
      await chooser.accept([path]);
      await page.waitForFunction((shape) => document.querySelector('input[name="shape"]:checked').value === shape,
        {}, original.shape);
      await setField(page, 'input[name="storm-M"]', '3333');
      await page.click('#save');
      let saved;
      for (let i = 0; i < 100 && !saved; ++i) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        saved = existsSync(downloads) && readdirSync(downloads).find((name) => name.endsWith('.json'));
      }
      assert.ok(saved, 'the project is downloaded');
      const answer = JSON.parse(execFileSync(cli, ['--project', join(downloads, saved)]).toString());
      assert.equal(answer.outcome, 'cases');
      const storm = answer.cases.find((c) => c.case === 'storm');
      assert.equal(storm.fields.M, '3333');
      assert.deepEqual(answer.cases.map((c) => c.case), Object.keys(original.cases));
      for (const c of answer.cases.filter((c) => c.case !== 'storm')) {
        for (const [key, text] of Object.entries(original.cases[c.case])) assert.equal(c.fields[key], text);
      }
      // The foundation, the current codes' values and the particulars come back too.
      const document = JSON.parse(readFileSync(join(downloads, saved), 'utf8'));
      assert.deepEqual(document.fields, original.fields);
      assert.deepEqual(document.code, original.code);
      assert.deepEqual(document.project, original.project);
      assert.equal(answer.cases.every((c) => 'code' in c), 'code' in original);
      await page.close();
    });
  }

  // The four-pile cap's worked example typed into its section: cap 4.8 × 4.8 × 1.3 m, mast 1.6 m,
  // piles Φ700 at 3.0 m, 18 m through 6 m of qsik 40 kPa (λ 0.7) and 12 m of 60 kPa (λ 0.6) to
  // qpk 1000 kPa, water at the cap's underside; 基本稳定性 in service (M 1500, FH 40, F1 1200,
  // F2 60) and 暴风侵袭 out of service (M 2800, FH 110, F1 1200, F2 0).
  const pileFields = { b: '4.8', h: '1.3', M: '1500', FH: '40', F1: '1200', F2: '60' };
  const pileValues = { 'piles-spacing': '3.0', 'piles-diameter': '0.7', 'piles-length': '18',
    'piles-qpk': '1000', 'piles-water': '0', 'piles-code-mast': '1.6' };
  const pileLayers = [['6', '40', '0.7'], ['12', '60', '0.6']];
  async function typePileExample(page) {
    await page.click('input[name="shape"][value="pile_cap"]');
    for (const [key, text] of Object.entries(pileFields)) await setField(page, `input[name="${key}"]`, text);
    for (const [name, text] of Object.entries(pileValues)) await setField(page, `input[name="${name}"]`, text);
    const items = ['thickness', 'qsik', 'lambda'];
    for (let row = 0; row < pileLayers.length; ++row) {
      await page.click('#add-piles-layers');
      for (let i = 0; i < items.length; ++i) {
        await setField(page, `input[name="piles-layers-${row}-${items[i]}"]`, pileLayers[row][i]);
      }
    }
    for (const caseKey of ['dynamic', 'unloading', 'installation']) await page.click(`input[name="applies-${caseKey}"]`);
    await setField(page, 'input[name="storm-M"]', '2800');
    await setField(page, 'input[name="storm-FH"]', '110');
  }
  const pileCell = (page, caseKey, key) => page.$eval(
    `#case-table tr[data-case="${caseKey}"] td[data-key="${key}"]`, (cell) => cell.textContent);

  test('the pile cap\'s worked example gives the hand calculation\'s Nk,max and its verdicts', async () => {
    const page = await openPage();
    // Its section shows when it is chosen, and not before.
    assert.equal(await page.$eval('.own-input[data-shape="pile_cap"]', (s) => s.hidden), true);
    await typePileExample(page);
    assert.equal(await page.$eval('.own-input[data-shape="pile_cap"]', (s) => s.hidden), false);
    // Enter in one of its values calculates its cases.
    await page.focus('input[name="piles-qpk"]');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#verdict:not(:empty)');
    assert.equal(await page.$eval('#all-message', (m) => m.hidden), true);
    // By hand: Gk = 25·4.8²·1.3 = 748.8 kN; Nk = (Fk + Gk)/4; Nk,max = Nk + (M + FH·h)/(√2·s).
    const gk = 25 * 4.8 * 4.8 * 1.3;
    const nkMax = (fk, m, fh) => (fk + gk) / 4 + (m + fh * 1.3) / (Math.SQRT2 * 3);
    const expected = { basic: nkMax(1260, 1500, 40), storm: nkMax(1200, 2800, 110) };
    for (const [caseKey, value] of Object.entries(expected)) {
      const shown = Number(await pileCell(page, caseKey, 'Nk_max'));
      // Forces are shown to 0.1 kN: within half of that of the hand value.
      assert.ok(Math.abs(shown - value) <= 0.05 + 1e-9, `${caseKey}: Nk,max ${shown}, by hand ${value}`);
      for (const key of ['bearing', 'bearing_max', 'body', 'bending', 'punching_mast', 'punching_corner', 'shear']) {
        assert.equal(await pileCell(page, caseKey, `verdict:${key}`), '满足', `${caseKey} ${key}`);
      }
    }
    // Only the non-working state pulls a pile: Nk,min = 487.2 − 693.67 < 0.
    assert.equal(await pileCell(page, 'basic', 'verdict:uplift'), '无拔力');
    assert.equal(await pileCell(page, 'storm', 'verdict:uplift'), '满足');
    assert.match(await page.$eval('#verdict', (v) => v.textContent), /桩基础各项验算均满足/);
    assert.equal(await page.$eval('#design-title', (t) => t.textContent), '桩基础验算（JGJ 94-2008、JGJ/T 187-2019）');
    // Its printable report is the sheet of its checks.
    assert.equal(await page.$eval('#print-all', (b) => b.disabled), false);
    assert.match(await page.$eval('#sheet', (s) => s.textContent), /桩基础验算/);
    // A layer removed is an edit: the table and its print are cleared.
    await page.click('#own-piles-layers tbody tr:last-child .remove-row');
    assert.equal(await page.$eval('#verdict', (v) => v.textContent), '');
    assert.equal(await page.$eval('#print-all', (b) => b.disabled), true);
    await page.close();
  });

  test('a bad pile value shows its key\'s Chinese message, and the pile input is kept in the browser and a link', async () => {
    const page = await openPage({ width: 1024, height: 900 }, { keepStorage: true });
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await typePileExample(page);
    await setField(page, 'input[name="piles-spacing"]', '1.5');
    await page.click('#all-compute');
    await page.waitForSelector('#all-message:not([hidden])');
    assert.match(await page.$eval('#all-message', (m) => m.textContent), /^桩基础参数 spacing（桩中心距）/);
    assert.equal(await page.evaluate(() => document.activeElement.name), 'piles-spacing');
    assert.equal(await page.$$eval('#case-table td[data-key="Nk_max"]', (cells) => cells.length), 0);
    // A reload finds the layers and values as they were typed.
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.$eval('input[name="piles-spacing"]', (i) => i.value), '1.5');
    assert.equal(await page.$eval('input[name="piles-layers-1-qsik"]', (i) => i.value), '60');
    assert.equal(await page.$eval('.own-input[data-shape="pile_cap"]', (s) => s.hidden), false);
    // A link carries the same to a browser that has nothing kept.
    await catchClipboard(page);
    await page.click('#copy-link');
    const link = await page.$eval('#input-link', (a) => a.href);
    await page.evaluate(() => localStorage.clear());
    await page.close();
    const other = await openPage({ width: 1024, height: 900 }, { url: link });
    assert.equal(await other.$eval('input[name="piles-layers-0-lambda"]', (i) => i.value), '0.7');
    assert.equal(await other.$eval('input[name="piles-code-mast"]', (i) => i.value), '1.6');
    assert.equal(await other.$eval('input[name="shape"]:checked', (i) => i.value), 'pile_cap');
    await other.close();
  });

  test('the pile cap\'s example opened and saved keeps its piles, and answers through the batch tool as before', async () => {
    const page = await openPage();
    const downloads = join(work, 'downloads-pile-cap');
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const path = join(root, 'examples', 'pile_cap_tower_crane.json');
    const original = JSON.parse(readFileSync(path, 'utf8'));
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await chooser.accept([path]);
    await page.waitForFunction(() => document.querySelector('input[name="shape"]:checked').value === 'pile_cap');
    assert.equal(await page.$eval('input[name="piles-layers-1-thickness"]', (i) => i.value), '12');
    assert.equal(await page.$eval('input[name="piles-code-mast"]', (i) => i.value), '1.6');
    await page.click('#save');
    let saved;
    for (let i = 0; i < 100 && !saved; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      saved = existsSync(downloads) && readdirSync(downloads).find((name) => name.endsWith('.json'));
    }
    assert.ok(saved, 'the project is downloaded');
    const document = JSON.parse(readFileSync(join(downloads, saved), 'utf8'));
    assert.deepEqual(document.piles, original.piles);
    assert.deepEqual(document.code, original.code);
    assert.deepEqual(document.fields, original.fields);
    assert.equal(runCli(['--project', join(downloads, saved), '--format', 'text']),
      runCli(['--project', path, '--format', 'text']));
    await page.close();
  });

  test('on a phone the pile cap\'s section and table fit the width, every value labelled and large enough', async () => {
    const page = await openPage({ width: 360, height: 740, isMobile: true, hasTouch: true });
    await typePileExample(page);
    await page.click('#all-compute');
    await page.waitForSelector('#verdict:not(:empty)');
    const layout = await page.evaluate(() => {
      const shown = (element) => element.offsetParent !== null;
      const section = document.querySelector('.own-input[data-shape="pile_cap"]');
      return {
        scrollWidth: document.documentElement.scrollWidth,
        clientWidth: document.documentElement.clientWidth,
        small: [...section.querySelectorAll('button, input')].filter(shown)
          .filter((e) => e.getBoundingClientRect().height < 40 || e.getBoundingClientRect().width < 40)
          .map((e) => e.outerHTML.slice(0, 80)),
        unlabelled: [...section.querySelectorAll('input')]
          .filter((e) => e.labels.length === 0 && !e.getAttribute('aria-label')).map((e) => e.outerHTML.slice(0, 80)),
        smallLabels: [...section.querySelectorAll('label, legend, h4, th, td')].filter(shown)
          .filter((e) => parseFloat(getComputedStyle(e).fontSize) < 11).map((e) => e.outerHTML.slice(0, 80)),
      };
    });
    assert.ok(layout.scrollWidth <= layout.clientWidth, `scrolls sideways: ${layout.scrollWidth} > ${layout.clientWidth}`);
    assert.deepEqual(layout.small, [], 'touch targets under 40 px');
    assert.deepEqual(layout.unlabelled, [], 'inputs without a label');
    assert.deepEqual(layout.smallLabels, [], 'labels under 11 px');
    await page.close();
  });

  test('the current codes\' table of the worked example is the batch tool\'s', async () => {
    const page = await openPage();
    const example = join(root, 'examples', 'square_tower_crane_code.json');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await chooser.accept([example]);
    await page.waitForFunction(() => document.getElementById('code-check').checked);
    await page.click('#all-compute');
    await page.waitForSelector('#code-table tbody tr');
    const shown = await page.evaluate(() => ({
      heads: [...document.querySelectorAll('#code-table thead th')].map((th) => th.textContent),
      rows: [...document.querySelectorAll('#code-table tbody tr')].map((tr) =>
        [...tr.querySelectorAll('td')].map((td) => td.textContent)),
    }));
    // The text table's second table: columns split at runs of two blanks or more.
    const text = runCli(['--project', example, '--format', 'text']).split('\n');
    const start = text.findIndex((line) => line.includes('fa (kPa)'));
    assert.ok(start > 0, 'the batch tool gives a table of the current codes');
    const head = text[start].split(/ {2,}/);
    const document = JSON.parse(readFileSync(example, 'utf8'));
    const caseKeys = Object.keys(document.cases);
    assert.equal(shown.rows.length, caseKeys.length);
    // Every value that both tables show, and the verdict, by its column's head.
    const common = shown.heads.filter((name) => head.includes(name) && name !== shown.heads[0]);
    assert.ok(common.length >= 8, `too few common columns: ${common}`);
    caseKeys.forEach((key, r) => {
      const cells = text[start + 1 + r].split(/ {2,}/);
      assert.equal(shown.rows[r][0], cells[0]);
      for (const name of common) {
        assert.equal(shown.rows[r][shown.heads.indexOf(name)], cells[head.indexOf(name)], `${cells[0]} ${name}`);
      }
    });
    await page.close();
  });

  test('the printed sheet of all cases holds every report line, the slab\'s drawings and the signatures', async () => {
    const page = await openPage();
    const example = join(root, 'examples', 'square_tower_crane_code.json');
    await page.evaluate((text) => window.cranebase.openProject(text, 'example.json'),
      readFileSync(example, 'utf8'));
    await page.click('#all-compute');
    await page.waitForSelector('#verdict:not(:empty)');
    const sheet = await page.evaluate(() => ({
      punching: document.querySelectorAll('#sheet .punching svg').length,
      captions: [...document.querySelectorAll('#sheet .punching .caption')].map((t) => t.textContent),
      signatures: [...document.querySelectorAll('#sheet .signatures > span')].map((s) => s.textContent),
      subscripts: [...document.querySelectorAll('#sheet p sub')].map((s) => s.textContent),
      marks: document.querySelector('#sheet').textContent.includes('_{'),
    }));
    // The code sheet's symbols with real subscripts (p with k lowered), no mark of them left.
    assert.ok(sheet.subscripts.includes('k'), 'the sheet sets pk with a subscript');
    assert.ok(sheet.subscripts.includes('a'), 'the sheet sets fa with a subscript');
    assert.equal(sheet.marks, false, 'no subscript mark is left in the sheet');
    const answer = JSON.parse(runCli(['--project', example]));
    const reported = answer.cases.filter((c) => c.outcome === 'report');
    assert.equal(sheet.punching, reported.length, 'a punching drawing for every checked case of the square');
    const pdf = join(work, 'all-cases.pdf');
    writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
    const printed = printedLines(pdf);
    for (const c of reported) {
      for (const line of c.lines) assert.ok(printed.includes(blanks(line)), `the sheet lacks the line "${line}"`);
    }
    for (const caption of new Set(sheet.captions)) {
      assert.ok(printed.some((line) => line.includes(blanks(caption))), `the sheet lacks the drawing's "${caption}"`);
    }
    assert.equal(sheet.signatures.length, 3);
    for (const signature of sheet.signatures) {
      assert.ok(printed.some((line) => line.includes(blanks(signature))), `the sheet lacks "${signature}"`);
    }
    // The project's designer signs as 计算.
    assert.ok(sheet.signatures.some((s) => s.endsWith(JSON.parse(readFileSync(example, 'utf8')).project.designer)));
    await page.close();
  });

  test('the printed sheet holds every report line whole', async () => {
    const page = await openPage();
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    const lines = await reportLines(page);
    const pdf = join(work, 'sheet.pdf');
    writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
    const printed = printedLines(pdf);
    assert.equal(lines.length, 5);
    for (const line of lines) {
      assert.ok(printed.includes(blanks(line)), `the sheet lacks the line "${line}"`);
    }
    await page.close();
  });

  // The field report's job: a 6 m square base, its particulars typed after 计算.
  const sixMetres = { shape: 'square', case: 'basic',
    fields: { b: '6', h: '1.4', PB: '300', M: '1650', F1: '1416', F2: '60', Fg: '1260' } };

  test('the printed sheet of a single case is one page, headed with the particulars and signed', async () => {
    const page = await openPage();
    for (const [key, text] of Object.entries(sixMetres.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    // Typed after 计算: the sheet takes them without another calculation.
    const particulars = { name: '某住宅楼 2# 楼', crane: 'QTZ80', designer: '张三' };
    for (const [key, text] of Object.entries(particulars)) await setField(page, `input[name="project-${key}"]`, text);
    await page.keyboard.press('Tab');
    const labels = await page.$$eval('#particulars label', (all) =>
      Object.fromEntries(all.map((label) => [label.querySelector('input').name.slice('project-'.length), label.querySelector('span').textContent])));
    const pdf = join(work, 'single-case.pdf');
    writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [pdf]).toString())[1]);
    assert.equal(pages, 1, 'the sheet of one case with its drawing and signatures on one page');
    const printed = printedLines(pdf).join('\n');
    for (const key of ['name', 'crane']) {
      assert.ok(printed.includes(`${labels[key]}：${blanks(particulars[key])}`), `the header lacks ${labels[key]}`);
    }
    for (const line of JSON.parse(runCli([], JSON.stringify(sixMetres))).lines) {
      assert.ok(printed.includes(blanks(line)), `the sheet lacks the line "${line}"`);
    }
    const signatures = await page.$$eval('#sheet .signatures > span', (all) => all.map((s) => s.textContent));
    assert.equal(signatures.length, 3);
    assert.ok(signatures[0].endsWith(particulars.designer));
    for (const signature of signatures) assert.ok(printed.includes(blanks(signature)), `the sheet lacks "${signature}"`);
    await page.close();
  });

  // Any change of input after 计算: the report stays to compare with, marked out of date, and
  // neither the button nor the browser's own print gives its sheet until 计算 again.
  const changes = [
    { name: 'a field edited', act: (page) => page.type('input[name="M"]', '0') },
    { name: 'another type chosen', act: (page) => page.click('input[name="shape"][value="circular"]') },
    { name: 'another case chosen', act: (page) => page.click('input[name="case"][value="storm"]') },
    { name: 'a calculation ended by a message', act: async (page) => {
      await setField(page, 'input[name="b"]', '5m');
      await page.click('#compute');
    } },
  ];
  for (const change of changes) {
    test(`${change.name} leaves the last report out of date and nothing to print`, async () => {
      const page = await openPage();
      for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
      await page.click('#compute');
      const lines = await reportLines(page);
      const state = () => page.evaluate(() => ({
        stale: !document.getElementById('stale').hidden,
        marked: document.getElementById('result').classList.contains('stale'),
        print: document.getElementById('print-case').disabled,
        copy: document.getElementById('copy-report').disabled,
      }));
      assert.deepEqual(await state(), { stale: false, marked: false, print: false, copy: false });
      await change.act(page);
      assert.deepEqual(await state(), { stale: true, marked: true, print: true, copy: true });
      assert.deepEqual(await reportLines(page), lines);
      const pdf = join(work, `stale-${change.name.replace(/ /g, '-')}.pdf`);
      writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
      const printed = printedLines(pdf);
      for (const line of lines) assert.ok(!printed.includes(blanks(line)), `the print still holds "${line}"`);
      const note = await page.$eval('#sheet .no-sheet', (p) => p.textContent);
      assert.ok(printed.some((line) => line.includes(blanks(note))), 'the print says there is no current sheet');
      // 计算 with good input makes it current again.
      for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
      await page.click('input[name="shape"][value="square"]');
      await page.click('input[name="case"][value="basic"]');
      await page.click('#compute');
      assert.deepEqual(await state(), { stale: false, marked: false, print: false, copy: false });
      await page.close();
    });
  }

  test('a case load edited after 全部工况校核 clears its table and its print', async () => {
    const page = await openPage();
    await page.evaluate((text) => window.cranebase.openProject(text, 'example.json'),
      readFileSync(join(root, 'examples', 'square_tower_crane_code.json'), 'utf8'));
    await page.click('#all-compute');
    await page.waitForSelector('#verdict:not(:empty)');
    assert.equal(await page.$eval('#print-all', (button) => button.disabled), false);
    await page.type('input[name="storm-M"]', '1');
    const state = await page.evaluate(() => ({
      print: document.getElementById('print-all').disabled,
      verdict: document.getElementById('verdict').textContent,
      results: document.querySelectorAll('#case-table td[data-key]').length,
      sheet: document.querySelector('#sheet .no-sheet') !== null,
    }));
    assert.deepEqual(state, { print: true, verdict: '', results: 0, sheet: true });
    await page.close();
  });

  // Input that the calculation reports on although it describes no real foundation: the report
  // comes with the case's warnings, those of the batch tool's table of cases (its 说明).
  const implausible = [
    { name: 'a negative height', fields: { h: '-1.4' } },
    { name: 'a negative allowable pressure', fields: { PB: '-200' } },
    { name: 'a side of a kilometre', fields: { b: '1000' } },
  ];
  for (const bad of implausible) {
    test(`${bad.name} is reported with its warnings beside the report`, async () => {
      const page = await openPage();
      const line = { ...square, fields: { ...square.fields, ...bad.fields } };
      for (const [key, text] of Object.entries(line.fields)) await setField(page, `input[name="${key}"]`, text);
      await page.click('#compute');
      assert.deepEqual(await reportLines(page), JSON.parse(runCli([], JSON.stringify(line))).lines);
      const text = runCli(['--all-cases', '--format', 'text'],
        JSON.stringify({ shape: line.shape, fields: line.fields, cases: { basic: {} } })).trim().split('\n');
      // The notes stand after the last column with a head.
      const head = text[1].split(/ {2,}/);
      const notes = text.find((row) => row.startsWith('基本稳定性')).split(/ {2,}/).slice(head.length).join('');
      assert.ok(notes, 'the batch tool notes something');
      const shown = await page.$$eval('#warnings li', (items) => items.map((item) => item.textContent));
      assert.deepEqual(shown, notes.split('；'));
      assert.equal(await page.$eval('#warnings', (box) => box.hidden), false);
      await page.close();
    });
  }

  test('full-width digits are refused with a hint to type half-width ones', async () => {
    const page = await openPage();
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await setField(page, 'input[name="b"]', '５．５');
    await page.click('#compute');
    const window = JSON.parse(runCli([], JSON.stringify({ ...square, fields: { ...square.fields, b: '５．５' } })));
    assert.equal(window.outcome, 'message');
    const message = await page.$eval('#message', (p) => p.textContent);
    assert.ok(message.startsWith(window.message) && message.length > window.message.length, message);
    assert.match(message.slice(window.message.length), /半角/);
    // Typed half-width, the same number calculates.
    await setField(page, 'input[name="b"]', '5.5');
    await page.click('#compute');
    assert.equal(await page.$eval('#message', (p) => p.hidden), true);
    await page.close();
  });

  test('the input is kept in the browser and restored, and leaving unsaved work asks first', async () => {
    const page = await openPage({ width: 1024, height: 900 }, { keepStorage: true });
    await page.evaluate(() => localStorage.clear());
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await page.click('input[name="shape"][value="cross"]');
    await page.click('input[name="case"][value="storm"]');
    const fields = { b: '8', a: '2', h: '1.5', PB: '200', M: '2000', FH: '50', F1: '500', F2: '60', Fg: '1500' };
    for (const [key, text] of Object.entries(fields)) await setField(page, `input[name="${key}"]`, text);
    await setField(page, 'input[name="dynamic-M"]', '2100');
    await page.click('input[name="applies-unloading"]');
    await setField(page, 'input[name="project-name"]', '某工程');
    const typed = await page.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll('#app input[name], #app select[name]')].filter((e) => e.type !== 'file')
        .map((e) => [`${e.name}=${e.value}`, e.type === 'radio' || e.type === 'checkbox' ? e.checked : e.value])));
    assert.equal(await leaveAsks(page), true, 'leaving unsaved input asks first');
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    const restored = await page.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll('#app input[name], #app select[name]')].filter((e) => e.type !== 'file')
        .map((e) => [`${e.name}=${e.value}`, e.type === 'radio' || e.type === 'checkbox' ? e.checked : e.value])));
    assert.deepEqual(restored, typed);
    assert.equal(await page.$eval('#share-status', (p) => p.hidden), false);
    // The restored input calculates as typed: its own dynamic M, no unloading.
    await page.click('#all-compute');
    await page.waitForSelector('#verdict:not(:empty)');
    assert.equal(await page.$eval('input[name="dynamic-M"]', (input) => input.value), '2100');
    // Saved as a project file, it leaves without asking.
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: join(work, 'kept') });
    await page.click('#save');
    assert.equal(await leaveAsks(page), false);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await leaveAsks(page), false);
    await setField(page, 'input[name="M"]', '2200');
    assert.equal(await leaveAsks(page), true);
    await page.close();
  });

  test('a link carries the input to another browser and the report is copied as text', async () => {
    const page = await openPage();
    await catchClipboard(page);
    await page.click('input[name="case"][value="dynamic"]');
    for (const [key, text] of Object.entries({ ...square.fields, FH: '30' })) await setField(page, `input[name="${key}"]`, text);
    await setField(page, 'input[name="project-crane"]', 'QTZ80');
    await page.click('#compute');
    const lines = await reportLines(page);
    await page.click('#copy-report');
    await page.click('#copy-link');
    const [report, link] = await page.evaluate(() => window.copiedTexts);
    assert.equal(report, lines.join('\n'));
    assert.equal(await page.$eval('#input-link', (a) => a.href), link);
    assert.ok(link.startsWith(`${pageUrl}#`));
    await page.close();
    // Opened elsewhere: the same input, the same report; the fragment is dropped once read.
    const other = await openPage({ width: 1024, height: 900 }, { url: link });
    assert.equal(await other.$eval('input[name="case"]:checked', (input) => input.value), 'dynamic');
    assert.equal(await other.$eval('input[name="project-crane"]', (input) => input.value), 'QTZ80');
    assert.equal(await other.evaluate(() => location.hash), '');
    await other.click('#compute');
    assert.deepEqual(await reportLines(other), lines);
    await other.close();
  });

  test('the values of the current codes have visible Chinese labels, and messages name them so', async () => {
    const page = await openPage({ width: 360, height: 740, isMobile: true, hasTouch: true });
    await page.evaluate((text) => window.cranebase.openProject(text, 'example.json'),
      readFileSync(join(root, 'examples', 'square_tower_crane_code.json'), 'utf8'));
    const labels = await page.$$eval('#code-inputs .code-field label', (all) => all.map((label) => ({
      text: label.textContent, height: label.getBoundingClientRect().height,
      width: label.getBoundingClientRect().width })));
    // Every value of "code": the ground and materials, the weight, combination and stability.
    assert.equal(labels.length, 22);
    for (const label of labels) {
      assert.match(label.text, /[\u4e00-\u9fff]/, `${label.text} has no Chinese name`);
      assert.ok(label.height > 0 && label.width > 0, `${label.text} is not shown`);
    }
    await setField(page, '#code-depth', '');
    await page.click('#all-compute');
    const message = await page.$eval('#all-message', (p) => p.textContent);
    const label = await page.$eval('label[for="code-depth"]', (l) => l.textContent.replace(/ \([^)]*\)$/, ''));
    assert.ok(message.includes(label), `"${message}" does not name ${label}`);
    assert.ok(!message.includes('depth'), message);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'code-depth');
    await page.close();
  });

  test('on a laptop the tables take the width: no head or verdict broken a character a line', async () => {
    const page = await openPage({ width: 1366, height: 768 });
    await page.evaluate((text) => window.cranebase.openProject(text, 'example.json'),
      readFileSync(join(root, 'examples', 'square_tower_crane_code.json'), 'utf8'));
    await page.click('#all-compute');
    await page.waitForSelector('#code-table tbody tr');
    const layout = await page.evaluate(() => {
      const lines = (cell) => {
        const range = document.createRange();
        range.selectNodeContents(cell);
        return new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
      };
      const cells = [...document.querySelectorAll('#case-table th, #code-table th, #case-table td[data-key^="verdict:"], #code-table td')]
        .filter((cell) => cell.textContent !== '' && !cell.matches('#code-table td:last-child'));
      return {
        width: document.querySelector('#case-table').getBoundingClientRect().width,
        scrolling: [...document.querySelectorAll('.table-frame')]
          .filter((frame) => frame.scrollWidth > frame.clientWidth + 1).map((frame) => frame.firstElementChild.id),
        // A cell may break at its blanks and line breaks, never inside a word or between two
        // Chinese characters.
        broken: cells.filter((cell) => lines(cell) > cell.textContent.trim().split(/\s+/).length)
          .map((cell) => `${cell.textContent} (${lines(cell)} lines)`),
      };
    });
    assert.ok(layout.width > 980, `the table is ${layout.width} px wide`);
    assert.deepEqual(layout.scrolling, [], 'tables that scroll sideways');
    assert.deepEqual(layout.broken, []);
    await page.close();
  });

  test('on a phone the overall verdict and the governing cases come before the tables', async () => {
    const page = await openPage({ width: 360, height: 740, isMobile: true, hasTouch: true });
    await page.evaluate((text) => window.cranebase.openProject(text, 'example.json'),
      readFileSync(join(root, 'examples', 'square_tower_crane_code.json'), 'utf8'));
    await page.click('#all-compute');
    await page.waitForSelector('#verdict:not(:empty)');
    const top = (selector) => page.$eval(selector, (element) => element.getBoundingClientRect().top + window.scrollY);
    const [section, button, verdict, governing, table] = await Promise.all(
      ['#all-cases', '#all-compute', '#verdict', '#governing', '#case-table'].map(top));
    assert.ok(button < verdict && verdict < governing && governing < table);
    assert.ok(governing - section < 740, 'the outcome within the section\'s first screen');
    await page.close();
  });

  test('on a phone the drawing\'s labels are at least 11 px', async () => {
    const page = await openPage({ width: 360, height: 740, isMobile: true, hasTouch: true });
    for (const [key, text] of Object.entries(sixMetres.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    const sizes = await page.$$eval('#drawing svg', (drawings) => drawings.flatMap((svg) => {
      const scale = svg.getScreenCTM().a;
      return [...svg.querySelectorAll('text, tspan')].filter((text) => text.textContent.trim() !== '')
        .map((text) => ({ text: text.textContent, size: parseFloat(getComputedStyle(text).fontSize) * scale }));
    }));
    assert.ok(sizes.length >= 8, `${sizes.length} texts`);
    const small = sizes.filter((text) => text.size < 11).map((text) => `${text.text}: ${text.size.toFixed(1)} px`);
    assert.deepEqual(small, []);
    await page.close();
  });

  test('the dark-mode preference darkens the page but not the drawings\' paper', async () => {
    const page = await openPage();
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    const colours = await page.evaluate(() => {
      // Relative luminance of a computed rgb() colour.
      const luminance = (colour) => {
        const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
          const v = Number(c) / 255;
          return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const of = (element, property) => luminance(getComputedStyle(element)[property]);
      return {
        page: of(document.body, 'backgroundColor'),
        text: of(document.body, 'color'),
        report: of(document.getElementById('report'), 'backgroundColor'),
        field: of(document.querySelector('input[name="b"]'), 'backgroundColor'),
        paper: of(document.querySelector('#drawing svg'), 'backgroundColor'),
      };
    });
    assert.ok(colours.page < 0.05 && colours.report < 0.05 && colours.field < 0.05, JSON.stringify(colours));
    assert.ok(colours.text > 0.7, JSON.stringify(colours));
    assert.ok(colours.paper > 0.9, JSON.stringify(colours));
    await page.close();
  });

  test('no printed drawing of the slab has a label over one of its lines', async () => {
    const page = await openPage();
    await page.evaluate((text) => window.cranebase.openProject(text, 'example.json'),
      readFileSync(join(root, 'examples', 'square_tower_crane_code.json'), 'utf8'));
    await page.click('#all-compute');
    await page.waitForSelector('#sheet .punching svg');
    await page.emulateMediaType('print');
    const crossings = await page.$$eval('#sheet .punching svg', (drawings) => drawings.flatMap((svg) => {
      const inScreen = (element) => element.getBoundingClientRect();
      const texts = [...svg.querySelectorAll('text.label')].map((text) => ({ text: text.textContent, box: inScreen(text) }));
      const lines = [...svg.querySelectorAll('line')].map(inScreen);
      const hits = [];
      for (const { text, box } of texts) {
        for (const line of lines) {
          // A line, which may have no width or height of its own, crosses the box where it
          // reaches more than a hair into it both ways.
          if (line.right >= box.left + 0.5 && line.left <= box.right - 0.5 &&
              line.bottom >= box.top + 0.5 && line.top <= box.bottom - 0.5) hits.push(text);
        }
      }
      return hits;
    }));
    assert.deepEqual(crossings, []);
    await page.close();
  });

  test('served over http it installs as an app and opens and calculates offline; as a file it needs neither', async () => {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
      '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };
    const folder = join(root, 'build-web', 'page');
    const server = createServer((request, response) => {
      const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/$/, '/index.html');
      const path = join(folder, name);
      if (!path.startsWith(folder) || !existsSync(path)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
      response.end(readFileSync(path));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    // The browser's own profile: an incognito window installs nothing.
    const page = await browser.newPage();
    try {
      await page.goto(`http://127.0.0.1:${server.address().port}/`);
      await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        return (await fetch(link.href)).json();
      });
      assert.equal(manifest.name, await page.title());
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      // The server gone, the page opens from what its service worker kept, and calculates.
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      await page.reload();
      await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
      for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
      await page.click('#compute');
      assert.deepEqual(await reportLines(page), JSON.parse(runCli([], JSON.stringify(square))).lines);
    } finally {
      server.closeAllConnections();
      server.close();
      await page.close();
    }
    const file = await openPage();
    assert.equal(await file.$('link[rel="manifest"]'), null);
    await file.close();
  });

  test('on a phone 360 px wide nothing scrolls sideways and every control is labelled and large enough', async () => {
    const page = await openPage({ width: 360, height: 740, isMobile: true, hasTouch: true });
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    // The README's picture of the page (web/phone.png is a copy): the report and its drawing.
    await page.evaluate(() => document.getElementById('result').scrollIntoView());
    await page.screenshot({ path: join(root, 'build-web', 'phone.png') });
    // The widest content the page shows: every case with its results and the current codes' table.
    await page.evaluate((text) => window.cranebase.openProject(text, 'example.json'),
      readFileSync(join(root, 'examples', 'square_tower_crane_code.json'), 'utf8'));
    await page.click('#all-compute');
    await page.waitForSelector('#code-table tbody tr');
    const layout = await page.evaluate(() => {
      const shown = (element) => element.offsetParent !== null;
      return {
        scrollWidth: document.documentElement.scrollWidth,
        clientWidth: document.documentElement.clientWidth,
        // Not the page, nor any part of it that could scroll on its own.
        scrolling: [...document.querySelectorAll('#app *')]
          .filter((element) => ['auto', 'scroll'].includes(getComputedStyle(element).overflowX))
          .filter((element) => element.scrollWidth > element.clientWidth + 1)
          .map((element) => element.outerHTML.slice(0, 80)),
        // A radio button or a check box is touched through its label.
        small: [...document.querySelectorAll('button, input:not([type="radio"]):not([type="checkbox"]):not([type="file"]), select, label:has(input[type="radio"]), label:has(input[type="checkbox"])')]
          .filter(shown)
          .filter((element) => element.getBoundingClientRect().height < 40 || element.getBoundingClientRect().width < 40)
          .map((element) => element.outerHTML.slice(0, 80)),
        unlabelled: [...document.querySelectorAll('input:not([type="file"]), select')]
          .filter((element) => element.labels.length === 0 && !element.getAttribute('aria-label'))
          .map((element) => element.outerHTML.slice(0, 80)),
      };
    });
    assert.ok(layout.scrollWidth <= layout.clientWidth, `scrolls sideways: ${layout.scrollWidth} > ${layout.clientWidth}`);
    assert.deepEqual(layout.scrolling, [], 'parts that scroll sideways');
    assert.deepEqual(layout.small, [], 'touch targets under 40 px');
    assert.deepEqual(layout.unlabelled, [], 'inputs without a label');
    await page.close();
  });

  test('the page\'s entry point answers the seeded corpus byte for byte as the native batch tool', async () => {
    const lines = execFileSync(corpus, ['--lines', process.env.CRANEBASE_WEB_LINES ?? '10000'],
      { maxBuffer: 1 << 28 }).toString();
    const page = await openPage();
    for (const allCases of [false, true]) {
      const expected = runCli(allCases ? ['--all-cases'] : [], lines);
      const answered = await page.evaluate((text, all) => {
        const parts = text.split('\n');
        if (parts[parts.length - 1] === '') parts.pop();
        return parts.map((line, i) => window.cranebase.answerLine(line, i + 1, all)).join('');
      }, lines, allCases);
      assert.ok(answered === expected, `the answers differ (${allCases ? 'all cases' : 'one case'})`);
    }
    await page.close();
  });

  test('nothing is fetched but the page\'s own files', () => {
    assert.ok(requests.length > 0);
    const foreign = requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:') && !url.startsWith('blob:'));
    assert.deepEqual(foreign, []);
  });
});
