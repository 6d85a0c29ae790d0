// Reference panes: oxyanion families, charges by periodic group and memory aids, filled once at load.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launch, open, PAGE } = require('./support');

// Family title, column key, then rows of [ion as its text content, name, oxidation cell]
const FAMILIES = [
  ['Chlorine oxyanions', 'Cl', [['ClO4−', 'perchlorate ion', '+7'], ['ClO3−', 'chlorate ion', '+5'],
    ['ClO2−', 'chlorite ion', '+3'], ['ClO−', 'hypochlorite ion', '+1']]],
  ['Bromine oxyanions', 'Br', [['BrO4−', 'perbromate ion', '+7'], ['BrO3−', 'bromate ion', '+5'],
    ['BrO2−', 'bromite ion', '+3'], ['BrO−', 'hypobromite ion', '+1']]],
  ['Iodine oxyanions', 'I', [['IO4−', 'periodate ion', '+7'], ['IO3−', 'iodate ion', '+5'],
    ['IO2−', 'iodite ion', '+3'], ['IO−', 'hypoiodite ion', '+1']]],
  ['Nitrogen oxyanions', 'N', [['NO3−', 'nitrate ion', '+5'], ['NO2−', 'nitrite ion', '+3']]],
  ['Sulfur oxyanions', 'S', [['SO42−', 'sulfate ion', '+6'], ['HSO4−', 'hydrogen sulfate ion', '+6'],
    ['SO32−', 'sulfite ion', '+4'], ['HSO3−', 'hydrogen sulfite ion', '+4']]],
  ['Phosphorus oxyanions', 'P', [['PO43−', 'phosphate ion', '+5'], ['HPO42−', 'hydrogen phosphate ion', '+5'],
    ['H2PO4−', 'dihydrogen phosphate ion', '+5'], ['HPO32−', 'hydrogen phosphite ion', '+3'],
    ['H2PO2−', 'phosphinate ion', '+1']]],
  ['Carbon oxyanions', 'C', [['CO32−', 'carbonate ion', '+4'], ['HCO3−', 'hydrogen carbonate ion', '+4']]],
];

const GROUPS = [
  ['1', '+1', 'Li⁺ Na⁺ K⁺'],
  ['2', '+2', 'Mg²⁺ Ca²⁺ Ba²⁺'],
  ['3–12', 'variable (mostly +2, +3)', 'Fe²⁺/Fe³⁺, Cu⁺/Cu²⁺; Zn²⁺, Ag⁺ fixed'],
  ['13', '+3', 'Al³⁺ Ga³⁺'],
  ['14', '+2 or +4 (Sn, Pb)', 'Sn²⁺/Sn⁴⁺, Pb²⁺/Pb⁴⁺'],
  ['15', '−3', 'N³⁻ P³⁻'],
  ['16', '−2', 'O²⁻ S²⁻'],
  ['17', '−1', 'F⁻ Cl⁻ Br⁻ I⁻'],
  ['18', 'none', 'noble gases do not form ions'],
];

const AID_HEADINGS = ['-ate vs -ite', 'per- and hypo-', 'Nick the Camel ate a Clam for Supper in Phoenix', 'Adding H⁺',
  '"Thio-"', 'Monatomic anions end in "-ide"', 'Charges from the periodic table', 'Metals with only one charge',
  'Old names: -ous and -ic'];

const readFamilies = page => page.$$eval('#famBox > div.fam', blocks => blocks.map(b => {
  const rows = [...b.querySelectorAll(':scope > table.kvt tr')];
  return {
    title: b.querySelector(':scope > h3').textContent,
    head: [...rows[0].children].map(c => `${c.tagName} ${c.textContent}`),
    rows: rows.slice(1).map(r => [...r.children].map(c => c.textContent)),
    ionCells: rows.slice(1).every(r => /^<span class="ion">[^<]*(<su[bp]>[^<]*<\/su[bp]>[^<]*)+<\/span>$/.test(r.cells[0].innerHTML)),
  };
}));

describe('reference panes', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(() => browser.close());

  it('lists the seven oxyanion families ordered by oxidation number', async () => {
    const { page, problems, context } = await open(browser, { hash: '#families' });
    const blocks = await readFamilies(page);
    assert.deepEqual(blocks, FAMILIES.map(([title, k, rows]) => ({
      title, head: ['TH Ion', 'TH Name', `TH Oxidation no. of ${k}`], rows, ionCells: true })));
    assert.equal(blocks.flatMap(b => b.rows).length, 25);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('shows the typical charge of each periodic group, the charge in bold', async () => {
    const { page, problems, context } = await open(browser, { hash: '#charges' });
    const table = await page.$eval('#chgBox', box => ({
      tables: box.querySelectorAll('table').length,
      kvt: box.firstElementChild.matches('table.kvt'),
      head: [...box.querySelector('tr').children].map(c => `${c.tagName} ${c.textContent}`),
      rows: [...box.querySelectorAll('tr')].slice(1).map(r => [...r.cells].map(c => c.textContent)),
      bold: [...box.querySelectorAll('tr')].slice(1).map(r => r.cells[1].innerHTML),
    }));
    assert.deepEqual(table, {
      tables: 1, kvt: true, head: ['TH Group', 'TH Typical ion charge', 'TH Examples'], rows: GROUPS,
      bold: GROUPS.map(g => `<b>${g[1]}</b>`),
    });
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('shows the nine memory aids as heading and body cards', async () => {
    const { page, problems, context } = await open(browser, { hash: '#aids' });
    const cards = await page.$$eval('#aidBox > *', els => els.map(e => ({
      shape: `${e.tagName}.${e.className} > ${[...e.children].map(c => c.tagName).join(' + ')}`,
      h: e.querySelector('h3').textContent,
      body: e.querySelector('p').textContent.length > 100 && e.querySelector('p').children.length === 0,
    })));
    assert.deepEqual(cards, AID_HEADINGS.map(h => ({ shape: 'DIV.rule > H3 + P', h, body: true })));
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('fills all three panes at load while hidden and never renders them again', async () => {
    const { page, problems, context } = await open(browser);
    const same = await page.evaluate(() => {
      const boxes = ['#famBox', '#chgBox', '#aidBox'].map(s => document.querySelector(s));
      const hidden = boxes.map(b => b.closest('.pane').hidden);
      const first = boxes.map(b => b.firstElementChild);
      for (const t of ['families', 'charges', 'aids', 'builder', 'table']) IO.open(t);
      return { hidden, kept: boxes.map((b, k) => first[k] !== null && b.firstElementChild === first[k]) };
    });
    assert.deepEqual(same, { hidden: [true, true, true], kept: [true, true, true] });
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('puts family members without an oxidation number last, with a dash, in catalogue order', async () => {
    // A copy of the page whose sulfur family also holds thiosulfate (+2), hydrogen sulfide and
    // peroxodisulfate (the last two have no oxidation result).
    let html = fs.readFileSync(PAGE, 'utf8');
    for (const name of ['hydrogen sulfide ion', 'thiosulfate ion', 'peroxodisulfate ion']) {
      const from = `n:"${name}",`;
      assert.ok(html.includes(from), name);
      html = html.replace(from, `${from}fam:"S",`);
    }
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-ref-'));
    const file = path.join(dir, 'VLQ_Quarnel.html');
    fs.writeFileSync(file, html);
    try {
      const { page, problems, context } = await open(browser, { url: pathToFileURL(file).href, hash: '#families' });
      const sulfur = (await readFamilies(page)).find(b => b.title === 'Sulfur oxyanions');
      assert.deepEqual(sulfur.rows, [
        ['SO42−', 'sulfate ion', '+6'], ['HSO4−', 'hydrogen sulfate ion', '+6'], ['SO32−', 'sulfite ion', '+4'],
        ['HSO3−', 'hydrogen sulfite ion', '+4'], ['S2O32−', 'thiosulfate ion', '+2'],
        ['HS−', 'hydrogen sulfide ion', '—'], ['S2O82−', 'peroxodisulfate ion', '—']]);
      assert.deepEqual(problems, []);
      await context.close();
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
