// Checking a typed flashcard answer, and the telling of a verdict that both judges share. Pure functions.
//   checkAnswer(ion, text, dir) -> { verdict, why, say, html }: dir "f2n" asks for the name, "n2f" for the
//     formula; verdict "right", "close" or "wrong"; why the key of the first reading that fits, in this order:
//     exact, old-name, spelling, other-writing (right); case, slip, numeral-extra (close); numeral, other-ion,
//     charge, unknown (wrong). say is the sentence for the learner: it begins with the verdict in words and
//     ends with the asked ion and its answer together ("Wrong. Na⁺ is the sodium ion.").
//   tellVerdict(verdict, why, text) -> the verdict record with its sentence: say the plain text, html the same with
//     the first word in bold and each formula marked by asFormula() given its spoken form ("S O 4, charge 2 minus").
//   asFormula(formula) -> a formula marked for tellVerdict(); ionRelation(j, i) -> how ion j differs from a related ion i.
//   withSpokenFormulas(text) -> asFormula() around each formula written in sub- and superscripts in a fixed text.

// A formula inside a sentence is marked by these two characters until tellVerdict() writes the sentence out
const asFormula = formula => `\u0001${formula}\u0002`;
const FORMULA_MARK = /\u0001([^\u0002]*)\u0002/g;
const withSpokenFormulas = text => text.replace(/(?:[A-Z][a-z]?|[()[\]₀-₉])+[⁰¹²³⁴-⁹]*[⁺⁻]/g, asFormula);

function tellVerdict(verdict, why, text) {
  const word = verdict[0].toUpperCase() + verdict.slice(1) + '.';
  const html = text.replace(FORMULA_MARK, (m, f) => `<span role="img" aria-label="${say(f)}">${f}</span>`);
  return { verdict, why, say: `${word} ${text.replace(FORMULA_MARK, '$1')}`, html: `<b>${word}</b> ${html}` };
}

const COUNT_WORDS = ['no', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten'];
// How ion j differs from ion i ("one O fewer", "Se in place of S", "charge −1 in place of −2") when the two are
// related: the same family, the same elements, or one element in place of another, all else equal. '' otherwise.
function ionRelation(j, i) {
  const a = atomsOf(j.f), b = atomsOf(i.f), out = [];
  const onlyJ = Object.keys(a).filter(e => !b[e]), onlyI = Object.keys(b).filter(e => !a[e]);
  const shared = Object.keys(a).filter(e => b[e]);
  const swapped = onlyJ.length === 1 && onlyI.length === 1 && a[onlyJ[0]] === b[onlyI[0]] && shared.every(e => a[e] === b[e]);
  if (!(j.fam && j.fam === i.fam) && !swapped && (onlyJ.length || onlyI.length)) return '';
  if (swapped) out.push(`${onlyJ[0]} in place of ${onlyI[0]}`);
  else {
    for (const e of new Set([...Object.keys(b), ...Object.keys(a)])) {
      const d = (a[e] || 0) - (b[e] || 0);
      if (d) out.push(`${COUNT_WORDS[Math.abs(d)] || Math.abs(d)} ${e} ${d > 0 ? 'more' : 'fewer'}`);
    }
  }
  if (j.q !== i.q) out.push(`charge ${chgLbl(j.q)} in place of ${chgLbl(i.q)}`);
  return out.join(', ');
}

// What the sentence of a slip tells the learner to change
const SLIP_SAY = {
  parens: 'Put the Roman numeral in parentheses',
  arabic: 'Write the charge as a Roman numeral',
  letter: 'Write the Roman numeral with the letter I, not l',
  zero: 'Write the letter O, not the digit zero',
  spelling: 'Check the spelling',
  brackets: 'Square brackets mark complex ions, so write round ones',
};

function checkAnswer(i, text, dir) {
  const answer = ionAnswer(i);
  const tell = (verdict, why, lead) => tellVerdict(verdict, why, lead ? `${lead}: ${answer}` : answer);
  const other = j => {
    const how = ionRelation(j, i);
    return tellVerdict('wrong', 'other-ion', `${asFormula(ionTxt(j))} is the ${j.n}${how ? ': ' + how : ''}. ${answer}`);
  };
  if (String(text).length > READ_MAX) return tell('wrong', 'unknown');
  if (dir === 'f2n') return checkName(i, text, tell, other);
  const R = readIon(text), lo = s => s.toLowerCase();
  const named = (r, f = x => x) => IONS.find(k => f(r.f) === f(k.f) && r.q === k.q) || ionByWriting(r.f, r.q)
    || (f === lo ? IONS.find(k => formulaWritings(k).some(w => lo(w) === lo(r.f)) && r.q === k.q) : undefined);
  if (R.some(r => r.f === i.f && r.q === i.q && !r.alt)) return tell('right', 'exact');
  if (R.some(r => named(r) === i)) {
    return tellVerdict('right', 'other-writing', `Written here as ${asFormula(ionTxt(i))}, the ${i.n}.`);
  }
  let j = R.map(r => named(r)).find(Boolean);
  if (j) return other(j);
  if (R.some(r => named(r, lo) === i)) return tell('close', 'case', 'Mind the capital letters');
  j = R.map(r => named(r, lo)).find(Boolean);
  if (j) return other(j);
  const zero = zeroSlip(plainDigits(text));
  if (zero && readIon(zero).some(r => named(r) === i)) return tell('close', 'slip', SLIP_SAY.zero);
  const bare = R.length ? R.map(r => r.f) : [plainDigits(tidyTyped(text).s).replace(/^\[(.*)\]$/, '$1')];
  if (bare.some(f => lo(f) === lo(i.f))) {
    return tell('wrong', 'charge', R.length ? `The charge is ${chgLbl(i.q)}` : 'Write the charge too');
  }
  return tell('wrong', 'unknown');
}

// The asked ion and its answer together, the end of every flashcard sentence
const ionAnswer = i => `${asFormula(ionTxt(i))} is the ${i.n}.`;

// The name asked for the formula of ion i
function checkName(i, text, tell, other) {
  const c = readName(text), us = usSpelling(c), N = ionNames(i), loose = looseName(text);
  if (!c) return tell('wrong', 'unknown');
  if (N.now.includes(c)) return tell('right', 'exact');
  if (N.old.includes(c) || N.old.includes(us)) return tellVerdict('right', 'old-name', `An older name. Today ${ionAnswer(i)}`);
  if (N.uk.includes(c) || N.now.includes(us)) return tell('right', 'spelling', 'The page spells it the American way');
  if (looseNamesOf(i).has(loose)) return tellVerdict('right', 'other-writing', `Written here as the ${i.n}, ${asFormula(ionTxt(i))}.`);
  const metal = N.now[1].replace(/\(.*/, ''), numeral = /\(([IVX]+)\)/.exec(i.n);
  const slip = numeralSlip(us);
  if (slip && looseNamesOf(i).has(looseName(slip.text))) return tell('close', 'slip', SLIP_SAY[slip.how]);
  const typed = /^([a-z]+)(?: ?\(([a-z0-9]+)\)| ([ivx]+))?$/.exec(us), said = typed && (typed[2] || typed[3]);
  if (i.t === 'cation' && /tm|mono/.test(i.k) && typed && typed[1] === metal) {
    if (numeral) {
      const v = ROMAN.indexOf(numeral[1].toLowerCase()), each = v !== i.q ? ` on each ${metal} atom` : '';
      const means = `(${numeral[1]}) means a charge of +${v}${each}`;
      return tellVerdict('wrong', 'numeral', (said ? `The Roman numeral gives the charge, and ${means}.`
        : `The Roman numeral is missing: ${metal} forms more than one ion, and ${means}.`) + ' ' + ionAnswer(i));
    }
    if (said && ROMAN.indexOf(said) === i.q) {
      return tellVerdict('close', 'numeral-extra', i.note && /Roman numeral/.test(i.note) ? `${withSpokenFormulas(i.note)} ${ionAnswer(i)}`
        : `${metal[0].toUpperCase() + metal.slice(1)} forms only one ion, so its name needs no Roman numeral: ${ionAnswer(i)}`);
    }
  }
  const j = IONS.find(k => k !== i && [c, us].some(x => Object.values(ionNames(k)).some(l => l.includes(x))))
    || ionsLooselyNamed(loose).find(k => k !== i);
  if (j) return other(j);
  if (ANION_ELEMENTS[N.now[1]] === us) {
    return tellVerdict('wrong', 'other-ion', `${us[0].toUpperCase() + us.slice(1)} is the element. ${ionAnswer(i)}`);
  }
  if (nearName(i, loose)) return tell('close', 'slip', SLIP_SAY.spelling);
  return tell('wrong', 'unknown');
}
