// Download menu: the offline copy is the doctype line and the snapshot taken before any script ran.
function saveOffline() {
  const blob = new Blob(['<!DOCTYPE html>\n' + __SRC__], { type: 'text/html' });
  const link = h('a', { href: URL.createObjectURL(blob), download: 'VLQ_Quarnel_Offline.html' });
  document.body.append(link);
  link.click();
  link.remove();
}

$('#dlOffline').addEventListener('click', saveOffline);
$('#dlBtn').addEventListener('click', e => {
  e.stopPropagation();
  $('#dlMenu').hidden = !$('#dlMenu').hidden;
});
document.addEventListener('click', () => { $('#dlMenu').hidden = true; });
