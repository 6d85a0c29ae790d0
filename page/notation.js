// Ion notation: plain Unicode text and markup with sub/sup elements
const SUB = '₀₁₂₃₄₅₆₇₈₉';
const SUP = { 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };
const KIND = { mono: 'Monatomic', tm: 'Variable-charge metal', poly: 'Polyatomic', cx: 'Complex ion' };

const sub = s => s.replace(/[0-9]/g, d => SUB[d]);
const magnitude = q => (Math.abs(q) === 1 ? '' : String(Math.abs(q)));
const chgTxt = q => [...magnitude(q)].map(d => SUP[d]).join('') + (q > 0 ? '⁺' : '⁻');
const chgHTML = q => `<sup>${magnitude(q)}${q > 0 ? '+' : '−'}</sup>`;
const fHTML = f => f.replace(/[0-9]+/g, '<sub>$&</sub>');
const bracket = (i, s) => (i.k === 'cx' ? `[${s}]` : s);
const ionHTML = i => `<span class="ion">${bracket(i, fHTML(i.f))}${chgHTML(i.q)}</span>`;
const ionTxt = i => bracket(i, sub(i.f)) + chgTxt(i.q);
// Charge label shown beside an ion: sign ("+" or U+2212) and magnitude, 1 included
const chgLbl = q => (q > 0 ? '+' : '−') + Math.abs(q);
