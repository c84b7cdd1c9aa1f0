// The page's script: it builds the form from the calculation module's tables and lays out what
// the module answers. Every text, rule and rounding is the module's; nothing here decides one.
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
  const fieldOf = (key) => tables.fields.find((field) => field.key === key);

  document.title = texts.title;
  $('title').textContent = texts.title;
  $('disclaimer').textContent = texts.disclaimer;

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

  // The fields, each with its label, unit and help text.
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
      [label, input, make('span', { class: 'unit', text: field.unit })]);
    if (field.help) {
      input.title = field.help;
      row.append(make('small', { class: 'help', id: `${id}-help`, text: field.help }));
    }
    groups[field.group].append(row);
  }
  // Enter in a field computes nothing and submits nothing: the window's fields do not either.
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target instanceof HTMLInputElement &&
        event.target.type !== 'checkbox' && event.target.type !== 'file') {
      event.preventDefault();
    }
  });

  const chosen = (name) => document.querySelector(`input[name="${name}"]:checked`).value;
  const shapeInfo = (key) => tables.shapes.find((shape) => shape.key === key);
  const showShape = () => {
    const shape = shapeInfo(chosen('shape'));
    for (const field of tables.fields) {
      const row = inputs[field.key].closest('.field');
      row.hidden = !shape.fields.includes(field.key);
      const naming = shape.names[field.key];
      row.querySelector('.symbol').textContent = naming.symbol;
      row.querySelector('.name').textContent = naming.name;
    }
  };
  const showHint = () => {
    $('case-hint').textContent = tables.cases.find((c) => c.key === chosen('case')).hint;
  };
  shapeGroup.addEventListener('change', showShape);
  caseGroup.addEventListener('change', showHint);
  showShape();
  showHint();

  // 计算, and the sheet of the last calculation that wrote a report.
  const computeButton = make('button', { type: 'button', id: 'compute', text: texts.compute });
  const printButton = make('button', { type: 'button', id: 'print-case', text: texts.printSheet,
    disabled: true });
  $('main-actions').append(computeButton, printButton);
  const report = $('report');
  report.tabIndex = 0;
  report.setAttribute('aria-label', texts.title);

  const showMessage = (element, text, fault) => {
    element.textContent = text;
    element.classList.toggle('fault', Boolean(fault));
    element.hidden = !text;
  };
  let caseSheet = null;
  let allSheet = null;
  const fieldTexts = () => Object.fromEntries(tables.fields.map((f) => [f.key, inputs[f.key].value]));

  computeButton.addEventListener('click', () => {
    const answer = ask('cb_calculate',
      JSON.stringify({ shape: chosen('shape'), case: chosen('case'), fields: fieldTexts() }));
    if (answer.cleared) report.replaceChildren(...answer.lines.map((line) => make('div', { text: line })));
    showMessage($('message'), answer.message, answer.outcome === 'fault');
    if (answer.outcome === 'report') {
      caseSheet = answer.sheet;
      $('drawing').innerHTML = answer.sheet.drawings.join('');
      $('drawing').hidden = answer.sheet.drawings.length === 0;
      printButton.disabled = false;
      // The sheet for the browser's own print as well, laid out once the report is on the screen.
      setTimeout(() => layOutSheet(caseSheet), 0);
    }
  });
  printButton.addEventListener('click', () => {
    layOutSheet(caseSheet);
    window.print();
  });

  // The window's keyboard order; everything else of the page follows it.
  tables.tabOrder.forEach((slot, i) => {
    const index = String(i + 1);
    if (slot.stop === 'compute') computeButton.tabIndex = index;
    else if (slot.stop === 'report') report.tabIndex = index;
    else if (slot.stop === 'field') inputs[slot.field].tabIndex = index;
    else if (slot.stop === 'shape' || slot.stop === 'case') {
      document.querySelectorAll(`input[name="${slot.stop}"]`).forEach((radio) => { radio.tabIndex = index; });
    }
  });

  // Printed, each page says its number as the desktop's sheet does.
  const [before, between, after] = texts.pageNumber.map((text) => JSON.stringify(text));
  document.head.append(make('style', {
    text: `@page { @bottom-center { content: ${before} counter(page) ${between} counter(pages) ${after}; } }` }));

  // The calculation sheet, laid out from the module's outline: printed on A4.
  function layOutSheet(sheet) {
    const article = $('sheet');
    article.replaceChildren();
    if (!sheet) return;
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
          node = make('div', {}, block.texts.map((t) => make('p', { text: t })));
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
                tr.append(make(tag, { text: cell }));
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
  $('design-title').textContent = texts.designTab;
  $('code-title').textContent = texts.codeTab;
  const particulars = {};
  for (const particular of tables.particulars) {
    const input = make('input', { type: 'text', name: `project-${particular.key}`, autocomplete: 'off' });
    particulars[particular.key] = input;
    $('particulars').append(make('label', {}, [particular.label, input]));
  }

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
        const counted = reads[loadCase.key].includes(key);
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
  // The foundation is the form's: a change to it leaves no results of the old one standing.
  for (const input of Object.values(inputs)) input.addEventListener('input', () => clearResults());
  shapeGroup.addEventListener('change', () => { showCountedLoads(); clearResults(); });

  // The current codes' values: a line for a number, a list for a class or grade.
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
        : tables.code[key.kind].map((g) => [g, g]);
      input = make('select', {}, options.map(([value, text]) =>
        make('option', { value, text, selected: value === key.default })));
    }
    input.id = id;
    input.name = id;
    input.title = key.chinese;
    codeInputs[key.name] = input;
    codeGrid.append(make('div', { class: `code-field${key.kind === 'soil' ? ' soil' : ''}` },
      [make('label', { for: id, title: key.chinese, text: key.caption }), input]));
  }
  const soilKey = tables.code.keys.find((k) => k.kind === 'soil').name;
  const enableCodeInputs = () => {
    const soil = tables.code.soils.find((s) => s.key === codeInputs[soilKey].value);
    for (const key of tables.code.keys) {
      codeInputs[key.name].disabled = !codeSwitch.checked || (key.customSoilOnly && !(soil && soil.custom));
    }
  };
  $('code-inputs').append(make('label', { class: 'code-switch' }, [codeSwitch, texts.codeCheck]), codeGrid);
  codeSwitch.addEventListener('change', () => { enableCodeInputs(); clearResults(); });
  codeInputs[soilKey].addEventListener('change', () => { enableCodeInputs(); clearResults(); });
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
    if (codeSwitch.checked) {
      const soil = tables.code.soils.find((s) => s.key === codeInputs[soilKey].value);
      doc.code = {};
      for (const key of tables.code.keys) {
        const value = codeInputs[key.name].value;
        // An empty value takes the default; ηb and ηd belong to the soil class "custom" alone.
        if (value !== '' && (!key.customSoilOnly || (soil && soil.custom))) doc.code[key.name] = value;
      }
    }
    doc.project = Object.fromEntries(
      Object.entries(particulars).map(([key, input]) => [key, input.value]));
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
    allSheet = null;
    allPrint.disabled = true;
  }

  allCompute.addEventListener('click', () => {
    clearResults();
    const answer = ask('cb_all_cases', JSON.stringify(projectDocument()));
    if (answer.outcome !== 'cases') {
      showMessage($('all-message'), answer.message);
      const focus = answer.focus || {};
      if (focus.code) codeInputs[focus.code].focus();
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
          class: [result.failed[i] ? 'failed' : '', key.startsWith('verdict:') ? 'verdict' : ''].join(' ').trim() || null });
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
    allSheet = answer.sheet;
    allPrint.disabled = false;
    setTimeout(() => layOutSheet(allSheet), 0);
  });
  takeButton.addEventListener('click', takeFromWindow);
  allPrint.addEventListener('click', () => {
    layOutSheet(allSheet);
    window.print();
  });
  for (const row of Object.values(caseRows)) {
    row.row.addEventListener('input', (event) => {
      if (event.target.type === 'text') ownLoadsGiven = true;
      clearResults();
    });
  }

  // The project document: opened from a file chooser, saved as a download.
  const openProject = (text, name) => {
    const project = ask('cb_open_project', text, name);
    if (!project.ok) {
      showMessage($('all-message'), project.message, true);
      return;
    }
    document.querySelector(`input[name="shape"][value="${project.shape}"]`).checked = true;
    for (const field of tables.fields) inputs[field.key].value = project.fields[field.key];
    for (const loadCase of project.cases) {
      const row = caseRows[loadCase.case];
      row.applies.checked = loadCase.applies;
      for (const key of tables.caseLoads) row.loads[key].value = loadCase.loads[key];
    }
    codeSwitch.checked = project.code !== null;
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
  };
  const fileInput = $('project-file');
  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files[0];
    if (file) openProject(await file.text(), file.name);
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
  });

  takeFromWindow();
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
