// Chemistry rules: catalogue ids, formula combination and the central atom's oxidation number
import { fHTML } from './notation.js';

// Catalogue ids: every record's position, given once at start-up before any view renders
export function numberIons() {
  IONS.forEach((i, k) => { i.id = k; });
}

// Formula combination: criss-cross whole ion units, divided by the common factor
export function gcd(a, b) { return b === 0 ? a : gcd(b, a % b); }

export function unit(i, n) {
  if (i.f === 'Hg2') return n === 1 ? 'Hg2' : '(Hg2)' + n;
  if (i.f.includes('(') || i.k === 'cx') return `[${i.f}]` + (n > 1 ? n : '');
  if (n === 1) return i.f;
  return i.k === 'poly' ? `(${i.f})${n}` : i.f + n;
}

// A compound takes each ion's name without the word " ion": at the very end, once, or just before
// a closing older-name parenthesis ("dicarbide ion (acetylide)" gives "dicarbide (acetylide)").
export const cationName = i => i.n.replace(/ ion( \([^()]*\))?$/, '$1');
export const anionName = i => cationName(i);

export function combine(c, a) {
  const g = gcd(Math.abs(c.q), Math.abs(a.q));
  const nc = Math.abs(a.q) / g;
  const na = Math.abs(c.q) / g;
  const f = unit(c, nc) + unit(a, na);
  return { f, html: fHTML(f), name: cationName(c) + ' ' + anionName(a), nc, na, g };
}

// Central-atom oxidation number of a simple oxyanion or oxycation (O = -2, H = +1)
export function centralOx(i) {
  if (i.k !== 'poly' || i.noox || /[()]/.test(i.f)) return null;
  const count = {}, symbol = /([A-Z][a-z]?)(\d*)/g;
  for (let m; (m = symbol.exec(i.f));) count[m[1]] = (count[m[1]] || 0) + (m[2] ? +m[2] : 1);
  const central = Object.keys(count).filter(el => el !== 'O' && el !== 'H');
  if (central.length !== 1 || !count.O) return null;
  if (i.n.startsWith('peroxide') || i.n.startsWith('superoxide')) return null;
  const el = central[0];
  return { el, ox: (i.q - (count.H || 0) + 2 * count.O) / count[el], n: count[el] };
}
