// The sidebar's "Match speichern": saves once more and says whether it worked.

import { state } from './model/state.js';
import { persistMatch, saveFailureText } from './store/object-store.js';
import { toast } from './messages.js';

export async function saveMatchFromSidebar() {
  if (!state.match) {
    toast('Kein Match', 'error');
    return;
  }
  if (await persistMatch()) toast('Match gespeichert ✓');
  else toast(saveFailureText(), 'error');
}

export function wireSaveButton() {
  document.getElementById('btn-save-match')?.addEventListener('click', () => saveMatchFromSidebar());
}
