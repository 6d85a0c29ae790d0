// Download menu: the offline copy is the doctype line and the snapshot taken before any script ran.
import { $, saveFile } from './dom.js';

const saveOffline = () => saveFile('<!DOCTYPE html>\n' + __SRC__, 'VLQ_Quarnel_Offline.html', 'text/html');

// The button tells assistive technology whether its menu is open.
function showMenu(on) {
  $('#dlMenu').hidden = !on;
  $('#dlBtn').setAttribute('aria-expanded', on);
}

export function initDownload() {
  $('#dlOffline').addEventListener('click', saveOffline);
  // The entry disappears with the menu, so the focus goes back to the button.
  $('#dlOffline').addEventListener('click', () => $('#dlBtn').focus());
  $('#dlBtn').addEventListener('click', e => {
    e.stopPropagation();
    showMenu($('#dlMenu').hidden);
  });
  document.addEventListener('click', () => showMenu(false));
}
