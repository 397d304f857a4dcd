// The hint that a written document still prints a shipped placeholder
// (model/settings.js): every message after a document was written names the
// fields to fill, as their forms label them. Each document module says which
// of the fields it prints hold one.
import { isShippedPlaceholder } from '../model/settings.js';
import { LANG } from '../texts/language.js';

/**
 * The fields among `candidates` ({value, label, form}) whose value is a shipped
 * placeholder, each as {label, form}; `form` names the form that edits it, or
 * is null for a field of the view that shows the message.
 */
export function placeholderFields(candidates) {
  return candidates.filter((field) => isShippedPlaceholder(field.value)).map(({ label, form }) => ({ label, form }));
}

/** "Noch Platzhalter – bitte ausfüllen: „…“ (Sanktionierung)", naming every field. */
export function placeholderMessage(fields) {
  const names = fields.map((f) => `„${f.label}“${f.form ? ` (${f.form})` : ''}`).join(', ');
  return LANG === 'en' ? `Still a placeholder – please fill in: ${names}` : `Noch Platzhalter – bitte ausfüllen: ${names}`;
}

/** The message `text` of a written document, followed by the hint when a field holds a placeholder. */
export function withPlaceholderHint(text, fields) {
  return fields.length > 0 ? `${text} · ${placeholderMessage(fields)}` : text;
}
