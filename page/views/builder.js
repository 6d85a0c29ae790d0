// Formula builder view
// Cation and anion lists; the quiz draws its compound questions from them too.
const cats = IONS.filter(i => i.t === 'cation' && i.f !== 'H' && i.f !== 'H3O');
const ans = IONS.filter(i => i.t === 'anion' && i.f !== 'H');
