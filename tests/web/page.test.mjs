// The web page in a real browser: Debian's Chromium, headless, driven by puppeteer-core from the
// lock file (no browser download). The native batch tool of build/ is the reference for every
// answer. Run by `bash tools/web.sh --test` after the page is built into build-web/page/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = process.env.CRANEBASE_ROOT ?? join(import.meta.dirname, '..', '..');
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

async function openPage(viewport = { width: 1024, height: 900 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return page;
}

const reportLines = (page) =>
  page.$$eval('#report > *', (lines) => lines.map((line) => line.textContent));

async function setField(page, selector, text) {
  await page.$eval(selector, (input) => { input.value = ''; });
  await page.type(selector, text);
}

describe('the page', () => {
  test('the square example typed in the window\'s keyboard order gives the five report lines', async () => {
    const page = await openPage();
    // The window's order: 计算, the result area, [PB], h, f, a, b, the types, the load cases, Fg,
    // F1, M, FH, F2; the hidden a and f are no stops.
    await page.focus('#compute');
    const typed = [['report'], ['PB', '200'], ['h', '1.5'], ['b', '5'], ['shape'], ['case'],
      ['Fg', '440'], ['F1', '400'], ['M', '1000'], ['FH'], ['F2', '100']];
    for (const [stop, text] of typed) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => {
        const element = document.activeElement;
        return element.id === 'report' ? 'report' : element.name;
      });
      assert.equal(focused, stop, `Tab should reach ${stop}`);
      if (text) await page.keyboard.type(text);
    }
    // Enter in a field submits nothing.
    await page.keyboard.press('Enter');
    assert.deepEqual(await reportLines(page), []);
    await page.focus('#compute');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#report > div');
    const expected = JSON.parse(runCli([], JSON.stringify(square))).lines;
    assert.equal(expected.length, 5);
    assert.deepEqual(await reportLines(page), expected);
    assert.equal(await page.$eval('#compute', (button) => button.textContent), '计算');
    assert.match(await page.$eval('#drawing', (figure) => figure.innerHTML), /^<svg /);
    await page.close();
  });

  test('a field that is not a number gives the window\'s message and keeps the last report', async () => {
    const page = await openPage();
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    const before = await reportLines(page);
    await setField(page, 'input[name="b"]', '5m');
    await page.click('#compute');
    const expected = JSON.parse(runCli([], JSON.stringify({ ...square, fields: { ...square.fields, b: '5m' } })));
    assert.equal(expected.outcome, 'message');
    assert.equal(await page.$eval('#message', (message) => message.textContent), expected.message);
    assert.deepEqual(await reportLines(page), before);
    await page.close();
  });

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
    const shown = await page.evaluate(() => {
      const rows = {};
      for (const row of document.querySelectorAll('#case-table tbody tr')) {
        const cells = {};
        for (const cell of row.querySelectorAll('td[data-key]')) cells[cell.dataset.key] = cell.textContent;
        rows[row.dataset.case] = cells;
      }
      return { rows, governing: document.getElementById('governing').textContent,
        verdict: document.getElementById('verdict').textContent };
    });
    // The text table: columns split at runs of two blanks or more.
    const text = runCli(['--all-cases', '--format', 'text'], JSON.stringify(line)).trim().split('\n');
    const head = text[1].split(/ {2,}/);
    const column = (name) => head.indexOf(name);
    const captions = { basic: '基本稳定性', dynamic: '动态稳定性', storm: '暴风侵袭' };
    for (const [caseKey, caption] of Object.entries(captions)) {
      const cells = text.find((row) => row.startsWith(caption)).split(/ {2,}/);
      const pageRow = shown.rows[caseKey];
      assert.equal(pageRow.e, cells[column('e (m)')], `${caption} e`);
      assert.equal(pageRow.c, cells[column('c (m)')], `${caption} c`);
      assert.equal(pageRow.q, cells[column('q (kPa)')], `${caption} q`);
      assert.equal(pageRow['verdict:stability'], cells[column('稳定性')], `${caption} stability`);
      assert.equal(pageRow['verdict:pressure'], cells[column('地面压应力')], `${caption} pressure`);
    }
    assert.equal(shown.rows.unloading.e, undefined, 'a case not checked has no results');
    const closing = text.slice(-3);
    assert.equal(shown.governing, closing.slice(0, 2).join('\n'));
    assert.equal(shown.verdict, closing[2]);
    await page.close();
  });

  test('a project opened, changed and saved answers through the batch tool as changed', async () => {
    const page = await openPage();
    const downloads = join(work, 'downloads');
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await chooser.accept([join(root, 'examples', 'cross_tower_crane.json')]);
    await page.waitForFunction(() => document.querySelector('input[name="shape"]:checked').value === 'cross');
    await setField(page, 'input[name="storm-M"]', '3333');
    await page.click('#save');
    let saved;
    for (let i = 0; i < 100 && !saved; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      saved = existsSync(downloads) && readdirSync(downloads).find((name) => name.endsWith('.json'));
    }
    assert.ok(saved, 'the project is downloaded');
    const original = JSON.parse(readFileSync(join(root, 'examples', 'cross_tower_crane.json'), 'utf8'));
    const answer = JSON.parse(execFileSync(cli, ['--project', join(downloads, saved)]).toString());
    assert.equal(answer.outcome, 'cases');
    const storm = answer.cases.find((c) => c.case === 'storm');
    assert.equal(storm.fields.M, '3333');
    assert.deepEqual(answer.cases.map((c) => c.case), Object.keys(original.cases));
    for (const c of answer.cases.filter((c) => c.case !== 'storm')) {
      for (const [key, text] of Object.entries(original.cases[c.case])) assert.equal(c.fields[key], text);
    }
    // The particulars come back too.
    const document = JSON.parse(readFileSync(join(downloads, saved), 'utf8'));
    assert.deepEqual(document.project, original.project);
    await page.close();
  });

  test('the printed sheet holds every report line whole', async () => {
    const page = await openPage();
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    const lines = await reportLines(page);
    const pdf = join(work, 'sheet.pdf');
    writeFileSync(pdf, await page.pdf({ format: 'A4', printBackground: true }));
    // Chromium's PDF sets no glyph for a blank, so pdftotext gives a run of blanks back as one;
    // each line must still come back on a line of its own, every character in its place.
    const blanks = (text) => text.replace(/ +/g, ' ');
    const printed = execFileSync('pdftotext', [pdf, '-']).toString().split('\n');
    assert.equal(lines.length, 5);
    for (const line of lines) {
      assert.ok(printed.includes(blanks(line)), `the sheet lacks the line "${line}"`);
    }
    await page.close();
  });

  test('on a phone 360 px wide nothing scrolls sideways and every control is labelled and large enough', async () => {
    const page = await openPage({ width: 360, height: 740, isMobile: true, hasTouch: true });
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: join(root, 'build-web', 'phone.png') });
    const layout = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      clientWidth: document.documentElement.clientWidth,
      small: [...document.querySelectorAll('button, input:not([type="radio"]):not([type="checkbox"]):not([type="file"]), select, .choices label')]
        .filter((element) => element.offsetParent !== null)
        .filter((element) => element.getBoundingClientRect().height < 40)
        .map((element) => element.outerHTML.slice(0, 80)),
      unlabelled: [...document.querySelectorAll('input:not([type="file"]), select')]
        .filter((element) => element.labels.length === 0 && !element.getAttribute('aria-label'))
        .map((element) => element.outerHTML.slice(0, 80)),
    }));
    assert.ok(layout.scrollWidth <= layout.clientWidth, `scrolls sideways: ${layout.scrollWidth} > ${layout.clientWidth}`);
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
