// The sanction request view ("permivo"): its recipient, subject and letter,
// written anew at every showing and language switch. It is part of the page's
// first script, so the view is filled at once; writing the documents is
// sanction-request.js.
import { state } from '../model/state.js';
import { isShippedPlaceholder } from '../model/settings.js';
import { totalRounds } from '../rules/round-count.js';
import { LANG } from '../texts/language.js';
import { permivoSubject, permivoMailText } from './sanction-mail.js';

/**
 * Writes subject and letter from the current match in the interface language
 * and takes the sanction form's office as the recipient while the recipient is
 * empty or the placeholder; nothing without a match.
 */
export function renderPermivo() {
  const match = state.match;
  const to = document.getElementById('qv-to');
  if (to) {
    // The office filled in the sanction form becomes the recipient, unless the user already chose one here.
    const office = String(match?.sanction?.office ?? '').trim();
    if ((to.value.trim() === '' || isShippedPlaceholder(to.value)) && office !== '') to.value = office;
    const mark = () => to.closest('.form-field')?.classList.toggle('to-fill', isShippedPlaceholder(to.value));
    to.onchange = mark;
    mark();
  }
  if (!match) return;
  const subject = document.getElementById('qv-subject');
  const body = document.getElementById('qv-body');
  if (subject) subject.value = permivoSubject(match, LANG);
  if (body) body.value = permivoMailText(match, totalRounds(), LANG);
}
