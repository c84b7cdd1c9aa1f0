// The page's script: it builds the form from the calculation module's tables and lays out what
// the module answers. Every text, rule and rounding is the module's; nothing here decides one.
// What is the page's own: the keyboard, the browser's storage of the input, the link that carries
// it, the clipboard, and the offline app when served over http(s).
'use strict';

(async function main() {
  const core = await CranebaseModule();
  // Each call answers a JSON text (src/web/page_api.h).
  const call = (name, ...args) =>
    core.ccall(name, 'string', args.map((a) => (typeof a === 'number' ? 'number' : 'string')), args);
  const ask = (name, ...args) => JSON.parse(call(name, ...args));
  const tables = ask('cb_tables');
  const texts = tables.texts;

  const $ = (id) => document.getElementById(id);
  const make = (tag, attributes = {}, children = []) => {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(attributes)) {
      if (value === undefined || value === null || value === false) continue;
      if (key === 'text') node.textContent = value;
      else if (key === 'class') node.className = value;
      else node.setAttribute(key, value === true ? '' : value);
    }
    for (const child of [].concat(children)) if (child) node.append(child);
    return node;
  };
  // A text of the sheet with its subscripts ("p_{k,max}") set as <sub>, as the HTML sheet sets them;
  // an unclosed "_{" stays as written.
  const marked = (tag, text, attributes = {}) => {
    const node = make(tag, attributes);
    text.split(/_\{([^}]*)\}/).forEach((part, i) => {
      if (part !== '') node.append(i % 2 ? make('sub', { text: part }) : document.createTextNode(part));
    });
    return node;
  };
  const fieldOf = (key) => tables.fields.find((field) => field.key === key);
  const showMessage = (element, text, fault) => {
    element.textContent = text;
    element.classList.toggle('fault', Boolean(fault));
    element.hidden = !text;
  };

  document.title = texts.title;
  $('title').textContent = texts.title;
  $('disclaimer').textContent = texts.disclaimer;

  // The particulars that head both sheets.
  $('particulars').querySelector('legend').textContent = texts.particulars;
  const particulars = {};
  for (const particular of tables.particulars) {
    const input = make('input', { type: 'text', name: `project-${particular.key}`, autocomplete: 'off' });
    particulars[particular.key] = input;
    $('particulars').append(make('label', {}, [make('span', { text: particular.label }), input]));
  }
  const particularTexts = () =>
    Object.fromEntries(Object.entries(particulars).map(([key, input]) => [key, input.value]));

  // The foundation type and the load case: radio groups with the window's captions and hints.
  const shapeGroup = $('shape-group');
  shapeGroup.querySelector('legend').textContent = texts.shapeGroup;
  tables.shapes.forEach((shape, i) => {
    const input = make('input', { type: 'radio', name: 'shape', value: shape.key, checked: i === 0,
      disabled: !shape.enabled });
    shapeGroup.append(make('label', { class: shape.enabled ? '' : 'disabled' }, [input, shape.caption]));
  });
  const caseGroup = $('case-group');
  caseGroup.querySelector('legend').textContent = texts.caseGroup;
  tables.cases.forEach((loadCase, i) => {
    const input = make('input', { type: 'radio', name: 'case', value: loadCase.key, checked: i === 0,
      'aria-describedby': 'case-hint' });
    caseGroup.insertBefore(make('label', { title: loadCase.hint }, [input, loadCase.caption]),
      $('case-hint'));
  });

  // The fields, each with its label, unit and help text, in the table's order: top to bottom is
  // the keyboard's order too.
  $('size-group').querySelector('legend').textContent = texts.sizeGroup;
  $('load-group').querySelector('legend').textContent = texts.loadGroup;
  const groups = { size: $('size-group'), pressure: $('pressure-group'), load: $('load-group') };
  const inputs = {};
  for (const field of tables.fields) {
    const id = `field-${field.key}`;
    const input = make('input', { id, name: field.key, type: 'text', inputmode: 'decimal',
      autocomplete: 'off', spellcheck: 'false', 'aria-describedby': field.help ? `${id}-help` : null });
    inputs[field.key] = input;
    const label = make('label', { for: id, title: field.help || null },
      [make('span', { class: 'symbol' }), ' ', make('span', { class: 'name' })]);
    const row = make('div', { class: 'field', 'data-key': field.key },
      [label, input, make('span', { class: 'unit', text: field.unit }),
        make('span', { class: 'not-read', text: texts.notCounted })]);
    if (field.help) {
      input.title = field.help;
      row.append(make('small', { class: 'help', id: `${id}-help`, text: field.help }));
    }
    groups[field.group].append(row);
  }

  // A type with an input of its own (桩基础): its values labelled with their Chinese names and
  // keys (the messages name both), the keys of "code" it takes, and each list as a table of rows
  // that are added and removed. Shown when the type is chosen; the module reads and judges them.
  const ownSections = {};
  for (const shape of tables.shapes.filter((s) => s.own)) {
    const own = shape.own;
    const section = make('fieldset', { class: 'own-input', 'data-shape': shape.key, hidden: true },
      [make('legend', { text: own.caption })]);
    const valueInput = (name, key) => {
      const id = `own-${name}`;
      const input = make('input', { type: 'text', id, name, autocomplete: 'off', spellcheck: 'false',
        placeholder: key.default || null });
      return [input, make('div', { class: 'code-field' }, [make('label', { for: id, text: key.caption }), input])];
    };
    const texts = {};
    const code = {};
    const grid = make('div', { class: 'code-grid' });
    for (const key of own.keys.filter((k) => k.kind === 'text')) {
      const [input, field] = valueInput(`${own.key}-${key.name}`, key);
      texts[key.name] = input;
      grid.append(field);
    }
    for (const key of own.codeKeys) {
      const [input, field] = valueInput(`${own.key}-code-${key.name}`, key);
      code[key.name] = input;
      grid.append(field);
    }
    section.append(grid);
    const lists = {};
    for (const key of own.keys.filter((k) => k.kind === 'list')) {
      const name = `${own.key}-${key.name}`;
      const body = make('tbody');
      const table = make('table', { class: 'own-list', id: `own-${name}` }, [
        make('thead', {}, make('tr', {}, ['', ...key.items.map((item) => item.caption), '']
          .map((text) => make('th', { text, scope: 'col' })))),
        body]);
      const addButton = make('button', { type: 'button', id: `add-${name}`, text: `添加${key.itemChinese}` });
      const list = { key, name, body, rows: [] };
      // The rows hold what was typed; a row removed takes its texts with it and the rows below
      // move up, named by their new places.
      list.values = () => list.rows.map((row) => key.items.map((item) => row[item.name].value));
      list.show = (values) => {
        body.replaceChildren();
        list.rows = values.map((texts, i) => {
          const row = {};
          const tr = make('tr', {}, [make('td', { class: 'row-number', text: String(i + 1) })]);
          key.items.forEach((item, j) => {
            const input = make('input', { type: 'text', inputmode: 'decimal', autocomplete: 'off',
              name: `${name}-${i}-${item.name}`, 'aria-label': `${key.itemChinese} ${i + 1} ${item.caption}` });
            input.value = texts[j] ?? '';
            row[item.name] = input;
            tr.append(make('td', { 'data-head': item.caption }, input));
          });
          const remove = make('button', { type: 'button', class: 'remove-row', text: '删除',
            'aria-label': `删除${key.itemChinese} ${i + 1}` });
          remove.addEventListener('click', () => {
            const kept = list.values();
            kept.splice(i, 1);
            list.show(kept);
            ownListChanged();
          });
          tr.append(make('td', {}, remove));
          body.append(tr);
          return row;
        });
      };
      addButton.addEventListener('click', () => {
        list.show([...list.values(), key.items.map(() => '')]);
        list.rows[list.rows.length - 1][key.items[0].name].focus();
        ownListChanged();
      });
      lists[key.name] = list;
      section.append(make('h4', { text: `${key.caption}（自上而下）` }),
        make('div', { class: 'table-frame' }, table), make('div', { class: 'actions' }, addButton));
    }
    ownSections[shape.key] = { own, section, texts, code, lists };
    $('own-inputs').append(section);
  }
  // Set by the table of cases below: a row added or removed changes the input as typing does.
  let ownListChanged = () => {};

  const chosen = (name) => document.querySelector(`input[name="${name}"]:checked`).value;
  const shapeInfo = (key) => tables.shapes.find((shape) => shape.key === key);
  // The type's fields with its names; a field that the chosen case does not read (FH in basic
  // stability) is marked 不计 and still takes typing: the other cases of the table below take it.
  const showShape = () => {
    const shape = shapeInfo(chosen('shape'));
    const reads = tables.reads[shape.key][chosen('case')];
    for (const field of tables.fields) {
      const row = inputs[field.key].closest('.field');
      row.hidden = !shape.fields.includes(field.key);
      const naming = shape.names[field.key];
      row.querySelector('.symbol').textContent = naming.symbol;
      row.querySelector('.name').textContent = naming.name;
      row.classList.toggle('unread', !reads.includes(field.key));
    }
    for (const [key, own] of Object.entries(ownSections)) own.section.hidden = key !== shape.key;
    // A type of its own checks by its own set: its table's title, and no raft's current codes.
    $('design-title').textContent = shape.title || texts.designTab;
    for (const id of ['code-title', 'code-inputs', 'code-table']) $(id).hidden = Boolean(shape.own);
  };
  const showHint = () => {
    $('case-hint').textContent = tables.cases.find((c) => c.key === chosen('case')).hint;
  };
  shapeGroup.addEventListener('change', showShape);
  caseGroup.addEventListener('change', () => { showHint(); showShape(); });
  showShape();
  showHint();

  // 计算, and the sheet of its report while the report belongs to the input on the screen.
  const computeButton = make('button', { type: 'button', id: 'compute', text: texts.compute });
  const printButton = make('button', { type: 'button', id: 'print-case', text: texts.printSheet,
    disabled: true });
  const copyButton = make('button', { type: 'button', id: 'copy-report', text: texts.copyReport,
    disabled: true });
  $('main-actions').append(computeButton, printButton, copyButton);
  const report = $('report');
  report.tabIndex = 0;
  report.setAttribute('aria-label', texts.title);
  $('stale').textContent = texts.stale;

  let caseRequest = null;  // the request of the report on the screen, while it is current
  let caseSheet = null;
  let allDocument = null;  // the same for the table of all cases
  let allSheet = null;
  let sheetShown = null;   // whose sheet the print holds: 'case', 'all' or none

  // The screen's drawing: each direction on its own, so that a phone shows each as wide as the
  // screen instead of both side by side at half the size. The sheet keeps them side by side.
  const showDrawings = (svgs) => {
    const figure = $('drawing');
    figure.replaceChildren();
    for (const svg of svgs) {
      const holder = make('div');
      holder.innerHTML = svg;
      const drawing = holder.firstElementChild;
      const [, , width, height] = drawing.getAttribute('viewBox').split(' ').map(Number);
      const parts = Math.max(1, Math.round(width / tables.drawing.width));
      for (let i = 0; i < parts; ++i) {
        const part = drawing.cloneNode(true);
        part.setAttribute('viewBox', `${i * tables.drawing.width} 0 ${tables.drawing.width} ${height}`);
        part.setAttribute('width', tables.drawing.width);
        figure.append(part);
      }
    }
    figure.hidden = figure.children.length === 0;
  };
  const showWarnings = (warnings) => {
    const box = $('warnings');
    box.replaceChildren(...(warnings.length
      ? [make('strong', { text: texts.warnings }), make('ul', {}, warnings.map((w) => make('li', { text: w })))]
      : []));
    box.hidden = warnings.length === 0;
  };
  // A report that no longer belongs to the input stays to compare with, marked, and is neither
  // printed nor copied.
  const showCaseStale = (stale) => {
    $('result').classList.toggle('stale', stale);
    $('stale').hidden = !stale;
    if (stale) {
      caseRequest = null;
      caseSheet = null;
      if (sheetShown === 'case') layOutSheet(null, null);
    }
    printButton.disabled = caseSheet === null;
    copyButton.disabled = caseSheet === null;
  };
  const caseInputChanged = () => {
    showMessage($('message'), '');
    showWarnings([]);
    if (caseRequest !== null || report.children.length > 0) showCaseStale(true);
  };
  const fieldTexts = () => Object.fromEntries(tables.fields.map((f) => [f.key, inputs[f.key].value]));

  const calculate = () => {
    // A type of its own is calculated for every case it checks, as the window's all-cases dialog
    // does: its table below is its result.
    if (shapeInfo(chosen('shape')).own) {
      computeAllCases();
      $('all-cases').scrollIntoView();
      return;
    }
    const request = JSON.stringify({ shape: chosen('shape'), case: chosen('case'), fields: fieldTexts() });
    const answer = ask('cb_calculate', request, JSON.stringify(particularTexts()));
    if (answer.cleared) report.replaceChildren(...answer.lines.map((line) => make('div', { text: line })));
    showMessage($('message'), answer.message, answer.outcome === 'fault');
    showWarnings(answer.warnings || []);
    if (answer.outcome === 'report') {
      caseRequest = request;
      caseSheet = answer.sheet;
      showDrawings(answer.sheet.drawings);
      showCaseStale(false);
      // The sheet for the browser's own print as well, laid out once the report is on the screen.
      setTimeout(() => { if (caseSheet === answer.sheet) layOutSheet(caseSheet, 'case'); }, 0);
    } else {
      // A report left from before belongs to other input; one cut short by a fault is no sheet.
      showCaseStale(report.children.length > 0 && !answer.cleared);
      caseSheet = null;
      printButton.disabled = true;
      copyButton.disabled = true;
      if (sheetShown === 'case') layOutSheet(null, null);
      if (answer.field && inputs[answer.field]) inputs[answer.field].focus();
    }
  };
  computeButton.addEventListener('click', calculate);
  printButton.addEventListener('click', () => {
    refreshSheets();
    layOutSheet(caseSheet, 'case');
    window.print();
  });

  // The clipboard: the browser's, or where it refuses (a page opened as a file in some browsers)
  // a selection copied the old way.
  const copyText = async (text) => {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch {
      const area = make('textarea', { class: 'offscreen', readonly: true });
      area.value = text;
      document.body.append(area);
      area.select();
      let copied = false;
      try { copied = document.execCommand('copy'); } catch { copied = false; }
      area.remove();
      return copied;
    }
  };
  const showStatus = (element, children) => {
    element.replaceChildren(...children);
    element.hidden = children.length === 0;
  };
  copyButton.addEventListener('click', async () => {
    const lines = [...report.children].map((line) => line.textContent);
    const warnings = [...$('warnings').querySelectorAll('li')].map((item) => item.textContent);
    const copied = await copyText([...lines, ...warnings].join('\n'));
    showStatus($('copy-status'), [copied ? texts.copied : texts.copyFailed]);
  });

  // Printed, each page says its number as the desktop's sheet does.
  const [before, between, after] = texts.pageNumber.map((text) => JSON.stringify(text));
  document.head.append(make('style', {
    text: `@page { @bottom-center { content: ${before} counter(page) ${between} counter(pages) ${after}; } }` }));

  // The calculation sheet, laid out from the module's outline: printed on A4. Without a sheet that
  // belongs to the input, the print says so.
  function layOutSheet(sheet, owner) {
    const article = $('sheet');
    article.replaceChildren();
    sheetShown = sheet ? owner : null;
    article.classList.toggle('all-cases', owner === 'all');
    if (!sheet) {
      article.append(make('p', { class: 'no-sheet', text: texts.noCurrentSheet }));
      return;
    }
    for (const block of sheet.blocks) {
      let node;
      switch (block.kind) {
        case 'title':
          node = make('h1', { text: block.texts.join('') || sheet.title });
          break;
        case 'header':
          node = make('div', { class: 'sheet-header' }, block.texts.map((t) => make('span', { text: t })));
          break;
        case 'heading':
          node = make('h2', { text: block.texts.join('') });
          break;
        case 'subheading':
          node = make('h3', { text: block.texts.join('') });
          break;
        case 'paragraph':
          node = make('div', {}, block.texts.map((t) => marked('p', t)));
          node.style.paddingLeft = `${2 * block.indent}em`;
          break;
        case 'table': {
          const row = (cells, tag) => {
            const tr = make('tr');
            // An empty cell lets the text to its left run on over it.
            // As the desktop's HTML sheet: the last cell stands on its own.
            cells.forEach((cell, i) => {
              if (cell === '' && i > 0 && i + 1 < cells.length && tr.lastChild) {
                tr.lastChild.colSpan += 1;
              } else {
                tr.append(marked(tag, cell));
              }
            });
            return tr;
          };
          node = make('table', { class: block.role }, [
            block.head.length ? make('thead', {}, row(block.head, 'th')) : null,
            make('tbody', {}, block.rows.map((cells) => row(cells, 'td')))]);
          break;
        }
        case 'report':
          node = make('div', { class: 'report' }, block.texts.map((t) => make('div', { text: t })));
          break;
        case 'drawings':
          node = make('div', { class: 'drawings' });
          node.innerHTML = sheet.drawings[block.case] || '';
          break;
        case 'punching':
          if (!sheet.punching[block.case]) continue;
          node = make('div', { class: 'drawings punching' });
          node.innerHTML = sheet.punching[block.case];
          break;
        case 'figure':
          node = make('div', { class: 'drawings' });
          node.innerHTML = ((sheet.figures || [])[block.case] || [])[block.figure] || '';
          break;
        case 'signatures':
          // Each role with its name, or a line to sign on where none is given.
          node = make('div', { class: 'signatures' }, block.head.map((role, i) => make('span', {}, [
            role + texts.signatureSeparator,
            block.texts[i] ? block.texts[i] : make('span', { class: 'sign' })])));
          break;
        default:
          continue;
      }
      if (block.keepWithNext) node.classList.add('keep');
      article.append(node);
    }
  }

  // 全部工况校核: the foundation of the form above, each load case with its own loads.
  $('all-cases-title').textContent = texts.allCasesTitle;
  $('code-title').textContent = texts.codeTab;

  const caseTable = $('case-table');
  const caseRows = {};
  const loadHead = tables.caseLoadHeads;
  const headRow = make('tr', {}, [texts.caseHead, ...loadHead].map((t) => make('th', { text: t, scope: 'col' })));
  caseTable.append(make('thead', {}, headRow), make('tbody'));
  for (const loadCase of tables.cases) {
    const applies = make('input', { type: 'checkbox', name: `applies-${loadCase.key}`, checked: true });
    const tr = make('tr', { 'data-case': loadCase.key },
      [make('td', { class: 'caption', title: loadCase.hint },
        make('label', {}, [applies, loadCase.caption]))]);
    const loads = {};
    tables.caseLoads.forEach((key, i) => {
      const input = make('input', { type: 'text', inputmode: 'decimal', autocomplete: 'off',
        name: `${loadCase.key}-${key}`, 'aria-label': `${loadCase.caption} ${fieldOf(key).symbol}` });
      loads[key] = input;
      // A phone shows each case as a card, every cell under its column's head.
      tr.append(make('td', { class: 'load', 'data-head': loadHead[i] }, input));
    });
    caseRows[loadCase.key] = { applies, loads, row: tr };
    caseTable.tBodies[0].append(tr);
  }
  // A load that the case does not read keeps what was typed, shows 不计 and takes no typing.
  const showCountedLoads = () => {
    const reads = tables.reads[chosen('shape')];
    for (const loadCase of tables.cases) {
      for (const key of tables.caseLoads) {
        const input = caseRows[loadCase.key].loads[key];
        // Today's codes take FH in every state where it is given, the working state included.
        const counted = reads[loadCase.key].includes(key) || (key === 'FH' && codeSwitch.checked);
        const cell = input.parentElement;
        cell.classList.toggle('not-counted', !counted);
        input.readOnly = !counted;
        input.hidden = !counted;
        let note = cell.querySelector('.note');
        if (!counted && !note) {
          note = make('span', { class: 'note', text: texts.notCounted,
            title: loadCase.caption + texts.noHorizontalLoad });
          cell.append(note);
        } else if (counted && note) {
          note.remove();
        }
      }
    }
  };
  // Each case takes the loads of the form above until its own are typed or opened, as the
  // all-cases window takes the main window's when it opens.
  let ownLoadsGiven = false;
  const takeFromWindow = () => {
    for (const loadCase of tables.cases) {
      for (const key of tables.caseLoads) caseRows[loadCase.key].loads[key].value = inputs[key].value;
    }
    ownLoadsGiven = false;
    showCountedLoads();
    clearResults();
  };
  for (const key of tables.caseLoads) {
    inputs[key].addEventListener('input', () => {
      if (ownLoadsGiven) return;
      for (const loadCase of tables.cases) caseRows[loadCase.key].loads[key].value = inputs[key].value;
    });
  }

  // The current codes' values, each labelled with its Chinese name, symbol and unit (a phone
  // shows no tooltip): a line for a number, a list for a class or grade.
  const codeSwitch = make('input', { type: 'checkbox', id: 'code-check', name: 'code' });
  const codeInputs = {};
  const codeGrid = make('div', { class: 'code-grid' });
  for (const key of tables.code.keys) {
    const id = `code-${key.name}`;
    let input;
    if (key.kind === 'number') {
      input = make('input', { type: 'text', inputmode: 'decimal', autocomplete: 'off',
        placeholder: key.default || null });
    } else {
      const options = key.kind === 'soil'
        ? tables.code.soils.map((s) => [s.key, s.caption])
        : key.kind === 'combination'
          ? tables.code.combination
          : tables.code[key.kind].map((g) => [g, g]);
      input = make('select', {}, options.map(([value, text]) =>
        make('option', { value, text, selected: value === key.default })));
    }
    input.id = id;
    input.name = id;
    codeInputs[key.name] = input;
    codeGrid.append(make('div', { class: `code-field${key.kind === 'soil' ? ' soil' : ''}` },
      [make('label', { for: id, text: key.caption }), input]));
  }
  const soilKey = tables.code.keys.find((k) => k.kind === 'soil').name;
  const enableCodeInputs = () => {
    const soil = tables.code.soils.find((s) => s.key === codeInputs[soilKey].value);
    for (const key of tables.code.keys) {
      codeInputs[key.name].disabled = !codeSwitch.checked || (key.customSoilOnly && !(soil && soil.custom));
    }
  };
  $('code-inputs').append(make('label', { class: 'code-switch' }, [codeSwitch, texts.codeCheck]), codeGrid);
  codeSwitch.addEventListener('change', enableCodeInputs);
  codeSwitch.addEventListener('change', showCountedLoads);
  codeInputs[soilKey].addEventListener('change', enableCodeInputs);
  enableCodeInputs();

  // The project as the page holds it, in the project document's own form.
  const projectDocument = () => {
    const doc = { shape: chosen('shape'), fields: fieldTexts(), cases: {} };
    for (const loadCase of tables.cases) {
      const row = caseRows[loadCase.key];
      if (!row.applies.checked) continue;
      doc.cases[loadCase.key] =
        Object.fromEntries(tables.caseLoads.map((key) => [key, row.loads[key].value]));
    }
    const ownSection = ownSections[doc.shape];
    if (ownSection) {
      // Its object: a value left empty is not given (the default, or the module says it is
      // missing); a list's rows each with every key, as typed.
      const object = {};
      for (const key of ownSection.own.keys) {
        if (key.kind === 'text') {
          if (ownSection.texts[key.name].value !== '') object[key.name] = ownSection.texts[key.name].value;
        } else if (ownSection.lists[key.name].rows.length > 0) {
          object[key.name] = ownSection.lists[key.name].values().map((values) =>
            Object.fromEntries(key.items.map((item, i) => [item.name, values[i]])));
        }
      }
      if (Object.keys(object).length > 0) doc[ownSection.own.key] = object;
      const code = Object.fromEntries(Object.entries(ownSection.code)
        .filter(([, input]) => input.value !== '').map(([name, input]) => [name, input.value]));
      if (Object.keys(code).length > 0) doc.code = code;
    } else if (codeSwitch.checked) {
      const soil = tables.code.soils.find((s) => s.key === codeInputs[soilKey].value);
      doc.code = {};
      for (const key of tables.code.keys) {
        const value = codeInputs[key.name].value;
        // An empty value takes the default; ηb and ηd belong to the soil class "custom" alone.
        if (value !== '' && (!key.customSoilOnly || (soil && soil.custom))) doc.code[key.name] = value;
      }
    }
    doc.project = particularTexts();
    return doc;
  };

  const allCompute = make('button', { type: 'button', id: 'all-compute', text: texts.allCasesTitle });
  const takeButton = make('button', { type: 'button', id: 'take', text: texts.takeFromWindow });
  const openButton = make('button', { type: 'button', id: 'open', text: texts.open });
  const saveButton = make('button', { type: 'button', id: 'save', text: texts.save });
  const allPrint = make('button', { type: 'button', id: 'print-all', text: texts.print, disabled: true });
  $('all-actions').append(allCompute, takeButton, openButton, saveButton, allPrint);

  function clearResults() {
    while (headRow.children.length > 1 + tables.caseLoads.length) headRow.lastChild.remove();
    for (const { row } of Object.values(caseRows)) {
      while (row.children.length > 1 + tables.caseLoads.length) row.lastChild.remove();
      row.classList.remove('governs');
    }
    $('code-table').replaceChildren();
    $('governing').textContent = '';
    $('verdict').textContent = '';
    $('verdict').className = '';
    showMessage($('all-message'), '');
    allDocument = null;
    allSheet = null;
    allPrint.disabled = true;
    if (sheetShown === 'all') layOutSheet(null, null);
  }

  const computeAllCases = () => {
    clearResults();
    const documentText = JSON.stringify(projectDocument());
    const answer = ask('cb_all_cases', documentText);
    if (answer.outcome !== 'cases') {
      showMessage($('all-message'), answer.message);
      const focus = answer.focus || {};
      const ownSection = ownSections[chosen('shape')];
      if (ownSection && focus.own) {
        // A value of the object, or a list that holds the key: its first row.
        const list = Object.values(ownSection.lists)
          .find((l) => l.key.name === focus.own || l.key.items.some((item) => item.name === focus.own));
        const input = ownSection.texts[focus.own] ||
          (list && list.rows.length ? list.rows[0][list.key.items.some((item) => item.name === focus.own)
            ? focus.own : list.key.items[0].name] : null);
        if (input) input.focus();
      } else if (ownSection && focus.ownCode && ownSection.code[focus.ownCode]) {
        ownSection.code[focus.ownCode].focus();
      } else if (focus.code) codeInputs[focus.code].focus();
      else if (focus.case) caseRows[focus.case].loads[focus.field].focus();
      else if (focus.field) inputs[focus.field].focus();
      return;
    }
    for (const column of answer.columns) headRow.append(make('th', { text: column.head, scope: 'col', 'data-key': column.key }));
    const width = answer.columns.length;
    for (const result of answer.rows) {
      const { row } = caseRows[result.case];
      row.classList.toggle('governs', result.governs);
      result.cells.forEach((text, i) => {
        const key = result.span ? (i === 0 ? 'message' : answer.columns[width - 3 + i].key) : answer.columns[i].key;
        const cell = make('td', { text, 'data-key': key, 'data-head': result.span && i === 0 ? null : answer.columns[result.span ? width - 3 + i : i].head,
          class: [result.failed[i] ? 'failed' : '', key.startsWith('verdict:') ? 'verdict' : '', key].join(' ').trim() || null });
        if (result.span && i === 0) cell.colSpan = width - 2;
        row.append(cell);
      });
    }
    if (answer.code) {
      const table = $('code-table');
      table.append(make('thead', {}, make('tr', {}, answer.code.heads.map((t) => make('th', { text: t, scope: 'col' })))));
      const body = make('tbody');
      for (const result of answer.code.rows) {
        const tr = make('tr', { 'data-case': result.case });
        result.cells.forEach((text, i) => {
          const head = result.span && i >= 2 ? answer.code.heads[answer.code.heads.length - 4 + i] : answer.code.heads[i];
          const cell = make('td', { text, class: result.failed[i] ? 'failed' : null,
            'data-head': result.span && i === 1 ? null : head });
          if (result.span && i === 1) cell.colSpan = answer.code.heads.length - 3;
          tr.append(cell);
        });
        body.append(tr);
      }
      table.append(body);
    }
    $('governing').textContent = answer.governing.join('\n');
    $('verdict').textContent = answer.verdict;
    $('verdict').className = answer.verdictKind;
    allDocument = documentText;
    allSheet = answer.sheet;
    allPrint.disabled = false;
    setTimeout(() => { if (allSheet === answer.sheet) layOutSheet(allSheet, 'all'); }, 0);
  };
  allCompute.addEventListener('click', computeAllCases);
  takeButton.addEventListener('click', takeFromWindow);
  allPrint.addEventListener('click', () => {
    refreshSheets();
    layOutSheet(allSheet, 'all');
    window.print();
  });
  for (const row of Object.values(caseRows)) {
    row.row.addEventListener('input', (event) => {
      if (event.target.type === 'text') ownLoadsGiven = true;
    });
  }

  // The particulars head the sheets but change no result: the sheets on hand are made again with
  // them.
  const refreshSheets = () => {
    if (caseRequest !== null) {
      const answer = ask('cb_calculate', caseRequest, JSON.stringify(particularTexts()));
      if (answer.outcome === 'report') caseSheet = answer.sheet;
    }
    if (allDocument !== null) {
      const doc = JSON.parse(allDocument);
      doc.project = particularTexts();
      const answer = ask('cb_all_cases', JSON.stringify(doc));
      if (answer.outcome === 'cases') allSheet = answer.sheet;
    }
    if (sheetShown === 'case') layOutSheet(caseSheet, 'case');
    else if (sheetShown === 'all') layOutSheet(allSheet, 'all');
  };
  $('particulars').addEventListener('change', refreshSheets);

  // Any change of the input leaves no result of the old input to print: the single calculation's
  // report is marked out of date, the table of all cases cleared.
  $('inputs').addEventListener('input', caseInputChanged);
  $('inputs').addEventListener('change', caseInputChanged);
  for (const element of [$('inputs'), caseTable, $('code-inputs')]) {
    element.addEventListener('input', clearResults);
    element.addEventListener('change', clearResults);
  }
  shapeGroup.addEventListener('change', showCountedLoads);
  ownListChanged = () => {
    caseInputChanged();
    clearResults();
    unsaved = true;
    store();
  };

  // Enter in a field calculates: in the form above 计算, in the table of all cases 全部工况校核.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (event.key !== 'Enter' || !(target instanceof HTMLInputElement) || event.isComposing) return;
    if (!['text', 'radio', 'checkbox'].includes(target.type)) return;
    if (target.closest('#inputs')) {
      event.preventDefault();
      calculate();
    } else if (target.closest('#all-cases')) {
      event.preventDefault();
      computeAllCases();
    }
  });

  // The project document: opened from a file chooser, saved as a download.
  const openProject = (text, name) => {
    const project = ask('cb_open_project', text, name);
    if (!project.ok) {
      showMessage($('all-message'), project.message, true);
      return false;
    }
    document.querySelector(`input[name="shape"][value="${project.shape}"]`).checked = true;
    for (const field of tables.fields) inputs[field.key].value = project.fields[field.key];
    for (const loadCase of project.cases) {
      const row = caseRows[loadCase.case];
      row.applies.checked = loadCase.applies;
      for (const key of tables.caseLoads) row.loads[key].value = loadCase.loads[key];
    }
    const ownSection = ownSections[project.shape];
    // A type of its own takes "code" on its section; the raft's current codes are not asked.
    codeSwitch.checked = project.code !== null && !ownSection;
    for (const section of Object.values(ownSections)) {
      const given = section === ownSection ? project.own || {} : {};
      const code = section === ownSection ? project.code || {} : {};
      for (const [name, input] of Object.entries(section.texts)) input.value = given[name] ?? '';
      for (const [name, input] of Object.entries(section.code)) input.value = code[name] ?? '';
      for (const list of Object.values(section.lists)) {
        list.show((given[list.key.name] || []).map((item) => list.key.items.map((i) => item[i.name] ?? '')));
      }
    }
    for (const key of tables.code.keys) {
      const given = project.code && project.code[key.name];
      const input = codeInputs[key.name];
      if (key.kind === 'number') input.value = given || '';
      else input.value = given || key.default || input.options[0].value;
    }
    for (const [key, input] of Object.entries(particulars)) input.value = project.info[key];
    ownLoadsGiven = true;
    showShape();
    showCountedLoads();
    enableCodeInputs();
    clearResults();
    caseInputChanged();
    return true;
  };
  const fileInput = $('project-file');
  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files[0];
    if (file && openProject(await file.text(), file.name)) {
      unsaved = false;
      store();
    }
    fileInput.value = '';
  });
  saveButton.addEventListener('click', () => {
    const saved = ask('cb_save_project', JSON.stringify(projectDocument()));
    if (!saved.ok) {
      showMessage($('all-message'), saved.message, true);
      return;
    }
    const link = make('a', {
      href: URL.createObjectURL(new Blob([saved.text], { type: 'application/json' })),
      download: `${particulars.name.value || texts.defaultProjectName}.json`,
    });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    unsaved = false;
    store();
  });

  // The input kept in the browser: every named control of the page by its name, restored when the
  // page is opened again; a link carries the same in its fragment. Restoring only fills the
  // controls; the module reads and judges them at 计算 as it reads typing.
  const storageKey = 'cranebase-page';
  const linkPrefix = '#input=';
  const controls = () => [...document.querySelectorAll('#app input[name], #app select[name]')]
    .filter((element) => element.type !== 'file');
  const inputState = () => {
    const values = {};
    for (const element of controls()) {
      if (element.type === 'radio') {
        if (element.checked) values[element.name] = element.value;
      } else if (element.type === 'checkbox') {
        values[element.name] = element.checked;
      } else if (element.value !== '') {
        values[element.name] = element.value;
      }
    }
    // The rows of each list of a type's own input, made again before their values are restored.
    const ownRows = {};
    for (const section of Object.values(ownSections)) {
      for (const list of Object.values(section.lists)) ownRows[list.name] = list.rows.length;
    }
    return { values, ownLoads: ownLoadsGiven, ownRows };
  };
  const restoreState = (state) => {
    if (!state || typeof state !== 'object' || !state.values || typeof state.values !== 'object') return false;
    const given = (name) => (Object.hasOwn(state.values, name) ? state.values[name] : undefined);
    const rows = state.ownRows && typeof state.ownRows === 'object' ? state.ownRows : {};
    for (const section of Object.values(ownSections)) {
      for (const list of Object.values(section.lists)) {
        // A count from elsewhere (a link) is taken within reason: no input may hang the page.
        const count = Number.isInteger(rows[list.name]) ? Math.min(Math.max(rows[list.name], 0), 100) : 0;
        list.show(Array.from({ length: count }, () => list.key.items.map(() => '')));
      }
    }
    for (const element of controls()) {
      const value = given(element.name);
      if (element.type === 'radio') {
        if (value === element.value && !element.disabled) element.checked = true;
      } else if (element.type === 'checkbox') {
        if (typeof value === 'boolean') element.checked = value;
      } else if (element.tagName === 'SELECT') {
        if ([...element.options].some((option) => option.value === value)) element.value = value;
      } else {
        element.value = typeof value === 'string' ? value : '';
      }
    }
    ownLoadsGiven = state.ownLoads === true;
    showShape();
    showHint();
    showCountedLoads();
    enableCodeInputs();
    clearResults();
    return true;
  };
  // Whether the input has changed since it was last saved to or opened from a project file.
  let unsaved = false;
  const store = () => {
    try {
      localStorage.setItem(storageKey, JSON.stringify({ ...inputState(), unsaved }));
    } catch {
      // Storage refused (full, or switched off): the page works on without it.
    }
  };
  const edited = (event) => {
    if (event.isTrusted) unsaved = true;
    store();
  };
  $('app').addEventListener('input', edited);
  $('app').addEventListener('change', edited);
  window.addEventListener('beforeunload', (event) => {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });

  const linkOfInput = () =>
    `${location.href.split('#')[0]}${linkPrefix}${encodeURIComponent(JSON.stringify(inputState()))}`;
  const linkButton = make('button', { type: 'button', id: 'copy-link', text: texts.copyLink });
  $('share-actions').append(linkButton);
  linkButton.addEventListener('click', async () => {
    const link = linkOfInput();
    const copied = await copyText(link);
    showStatus($('share-status'), [copied ? texts.copied : texts.copyFailed, ' ', texts.link,
      make('a', { id: 'input-link', href: link, text: link })]);
  });

  takeFromWindow();
  // A link's input first, then what this browser kept; the link's fragment is then dropped, so
  // that a reload keeps what has been typed since.
  let restored = null;
  if (location.hash.startsWith(linkPrefix)) {
    try {
      if (restoreState(JSON.parse(decodeURIComponent(location.hash.slice(linkPrefix.length))))) restored = texts.fromLink;
    } catch {
      restored = null;
    }
    history.replaceState(null, '', location.href.split('#')[0]);
    unsaved = restored !== null;
    store();
  } else {
    try {
      const kept = JSON.parse(localStorage.getItem(storageKey) || 'null');
      if (kept && restoreState(kept) && Object.keys(kept.values).length > 0) {
        unsaved = kept.unsaved === true;
        restored = texts.restored;
      }
    } catch {
      restored = null;
    }
  }
  if (restored) showStatus($('share-status'), [restored]);
  layOutSheet(null, null);

  // Served over http(s), the page installs as an app and works offline; opened as a file it needs
  // neither.
  if (location.protocol === 'http:' || location.protocol === 'https:') {
    document.head.append(make('link', { rel: 'manifest', href: 'manifest.webmanifest' }));
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // The page's own entry point to the batch tool's answers, for checking it against the native
  // build line by line.
  window.cranebase = {
    answerLine: (line, lineNumber, allCases) => call('cb_answer_line', line, lineNumber, allCases ? 1 : 0),
    openProject,
  };
  $('app').removeAttribute('aria-busy');
  document.body.dataset.ready = 'true';
  // For the load benchmark (bench/web_page.mjs): the moment the page took its first input.
  performance.mark('cranebase-ready');
}());
