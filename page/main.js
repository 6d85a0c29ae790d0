// The application's start-up: the one module that runs anything, calling each part in the page's fixed order.
// Record ids first; then the ion table, its keys and the detail dialog's listeners; the builder; the reference
// panes; the first flashcard deck; the quiz's listener; the profile's "Practise this"; the tabs with the address's
// fragment; the Download menu; and last the inspection hook. Additions (the builder's practice and worksheet) are
// set up when their pane is first shown.
import { numberIons } from './rules.js';
import { initTable } from './views/table.js';
import { initTableKeys } from './views/tablekeys.js';
import { initDialog } from './views/dialog.js';
import { initBuilder } from './views/builder.js';
import { initReference } from './views/reference.js';
import { initCards } from './views/cards.js';
import { initQuiz } from './views/quiz.js';
import { initCoach } from './views/coach.js';
import { initTabs } from './shell/tabs.js';
import { initDownload } from './shell/download.js';
import { publishHook } from './shell/hook.js';

numberIons();
initTable();
initTableKeys();
initDialog();
initBuilder();
initReference();
initCards();
initQuiz();
initCoach();
initTabs();
initDownload();
publishHook();
