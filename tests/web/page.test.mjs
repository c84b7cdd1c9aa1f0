// The web page in a real browser: Debian's Chromium, headless, driven by puppeteer-core from the
// lock file (no browser download). The native batch tool of build/ is the reference for every
// answer. Run by `bash tools/web.sh --test` after the page is built into build-web/page/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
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

async function openPage(viewport = { width: 1024, height: 900 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  // With the network off: the page must not need it.
  await page.setOfflineMode(true);
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return page;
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

  // Input the window refuses, or a calculation the arithmetic stops: the window's message or fault
  // text, and the last report stays, as in the window's result area.
  const badInputs = [
    { name: 'a field that is not a number', case: 'basic', fields: { b: '5m' }, outcome: 'message' },
    { name: 'no vertical load', case: 'storm', fields: { FH: '0', F1: '0', F2: '0', Fg: '0' }, outcome: 'fault' },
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
      // The batch tool gives a fault's text without the window's closing full stop.
      if (bad.outcome === 'fault') assert.ok(shown.text.startsWith(expected.message), shown.text);
      else assert.equal(shown.text, expected.message);
      assert.deepEqual(await reportLines(page), before);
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
    }));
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

  test('on a phone 360 px wide nothing scrolls sideways and every control is labelled and large enough', async () => {
    const page = await openPage({ width: 360, height: 740, isMobile: true, hasTouch: true });
    for (const [key, text] of Object.entries(square.fields)) await setField(page, `input[name="${key}"]`, text);
    await page.click('#compute');
    // The README's picture of the page (web/phone.png is a copy): the report and its drawing.
    await page.evaluate(() => document.getElementById('case-and-loads').scrollIntoView());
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
