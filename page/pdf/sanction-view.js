// The sanction request view ("permivo"): its subject and letter, written anew
// at every showing and language switch. It is part of the page's first script,
// so the view is filled at once; writing the documents is sanction-request.js.
import { state } from '../model/state.js';
import { totalRounds } from '../rules/round-count.js';
import { LANG } from '../texts/language.js';
import { permivoSubject, permivoMailText } from './sanction-mail.js';

/** Writes subject and letter from the current match in the interface language; nothing without a match. */
export function renderPermivo() {
  const match = state.match;
  if (!match) return;
  const subject = document.getElementById('qv-subject');
  const body = document.getElementById('qv-body');
  if (subject) subject.value = permivoSubject(match, LANG);
  if (body) body.value = permivoMailText(match, totalRounds(), LANG);
}
