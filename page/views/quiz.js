// Quiz view
const QG = [];
function openQuizFirstTime() {}
