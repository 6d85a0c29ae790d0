// Ion notation: plain Unicode text and markup with sub/sup elements
export const SUB = '₀₁₂₃₄₅₆₇₈₉';
export const SUP = { 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };
export const KIND = { mono: 'Monatomic', tm: 'Variable-charge metal', poly: 'Polyatomic', cx: 'Complex ion' };

export const sub = s => s.replace(/[0-9]/g, d => SUB[d]);
const magnitude = q => (Math.abs(q) === 1 ? '' : String(Math.abs(q)));
export const chgTxt = q => [...magnitude(q)].map(d => SUP[d]).join('') + (q > 0 ? '⁺' : '⁻');
export const chgHTML = q => `<sup>${magnitude(q)}${q > 0 ? '+' : '−'}</sup>`;
export const fHTML = f => f.replace(/[0-9]+/g, '<sub>$&</sub>');
const bracket = (i, s) => (i.k === 'cx' ? `[${s}]` : s);
export const ionHTML = i => `<span class="ion">${bracket(i, fHTML(i.f))}${chgHTML(i.q)}</span>`;
export const ionTxt = i => bracket(i, sub(i.f)) + chgTxt(i.q);
// Charge label shown beside an ion: sign ("+" or U+2212) and magnitude, 1 included
export const chgLbl = q => (q > 0 ? '+' : '−') + Math.abs(q);
// Spoken form, for assistive technology: symbols and counts apart, the charge in words, so that
// SO₄²⁻ is "S O 4, charge 2 minus" and Fe₂(SO₄)₃ is "Fe 2 (S O 4) 3".
export const fSay = f => f.match(/[A-Z][a-z]?|\d+|./g).join(' ').replace(/([[(]) | ([\])])/g, '$1$2');
const chgSay = q => `charge ${Math.abs(q)} ${q > 0 ? 'plus' : 'minus'}`;
export const ionSay = i => fSay(bracket(i, i.f)) + ', ' + chgSay(i.q);
const SUPS = '⁰¹²³⁴⁵⁶⁷⁸⁹';
// A formula written in sub- and superscript characters, e.g. Hg₂²⁺ or NO₃⁻
function wordSay(w) {
  const [, f, m, s] = w.match(/^([^⁰¹²³⁴-⁹⁺⁻]*)([⁰¹²³⁴-⁹]*)([⁺⁻]?)$/);
  const body = fSay(f.replace(/[₀-₉]/g, d => SUB.indexOf(d)));
  return s ? body + ', ' + chgSay((s === '⁺' ? 1 : -1) * +([...m].map(d => SUPS.indexOf(d)).join('') || 1)) : body;
}
// Any shown text or markup with each formula in it spoken; a text that is one bare formula ("NaCl") too.
export const say = html => {
  const t = html.replace(/<sub>(\d+)<\/sub>/g, (x, d) => sub(d))
    .replace(/<sup>(\d*)([+−])<\/sup>/g, (x, d, s) => [...d].map(c => SUPS[c]).join('') + (s === '+' ? '⁺' : '⁻'))
    .replace(/<[^>]*>/g, '');
  return t.replace(/(?:[A-Z][a-z]?|[()[\]₀-₉])+[⁰¹²³⁴-⁹]*[⁺⁻]?/g, w => (/[₀-₉⁺⁻]/.test(w) || w === t ? wordSay(w) : w));
};
