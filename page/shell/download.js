// Download menu: the offline copy is the doctype line and the snapshot taken before any script ran.
import { $, h } from './dom.js';

// A text saved as a file through the browser's download (the offline copy, the progress file)
export function saveFile(text, name, type) {
  const blob = new Blob([text], { type });
  const link = h('a', { href: URL.createObjectURL(blob), download: name });
  document.body.append(link);
  link.click();
  link.remove();
}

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
