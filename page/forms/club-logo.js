// The club logo of the general form: a PNG or JPEG image kept in the match as a
// data address. The PDFs choose the image format by the address's prefix, so
// the prefix is taken from the file's own bytes, never from its name or the
// type the browser guessed, and anything else is refused. The general form
// passes its own renderer, which shows the form again after a change.
import { state } from '../model/state.js';
import { persistMatch } from '../store/object-store.js';
import { esc } from '../utils.js';
import { toast } from '../messages.js';
import { LANG } from '../texts/language.js';

export const LOGO_MAX_BYTES = 500 * 1024;

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const JPEG_SIGNATURE = [0xff, 0xd8, 0xff];

/** "image/png" or "image/jpeg" when the first bytes say so, else null. */
export function imageTypeOf(bytes) {
  const starts = (sig) => sig.every((b, i) => bytes[i] === b);
  if (starts(PNG_SIGNATURE)) return 'image/png';
  if (starts(JPEG_SIGNATURE)) return 'image/jpeg';
  return null;
}

const en = () => LANG === 'en';

function readAsDataUrl(blob) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(blob);
  });
}

/** The club-logo box of the general form. */
export function clubLogoBox(match) {
  const logo = match.clubLogoDataUrl;
  const preview = logo
    ? `<div class="logo-preview"><img src="${esc(logo)}" alt=""></div>`
      + `<button type="button" class="btn-ghost" onclick="removeClubLogo()">${en() ? '✕ Remove' : '✕ Entfernen'}</button>`
    : '<div class="logo-empty">+</div>';
  const hint = en()
    ? 'Will appear in the top-right of every stage PDF and sanction PDF. PNG or JPG, max 500 KB.'
    : 'Erscheint oben rechts in jedem Stage-PDF und Sanktionierungs-PDF. PNG oder JPG, max 500 KB.';
  return `<div class="form-field full club-logo"><label>${en() ? '🖼️ CLUB LOGO' : '🖼️ CLUB-LOGO'}</label>`
    + `<div class="logo-row">${preview}<div class="logo-side"><div class="field-hint">${hint}</div>`
    + '<input type="file" accept="image/png,image/jpeg" onchange="uploadClubLogo(this)"></div></div></div>';
}

function refuse(input, de, english) {
  toast(en() ? english : de, 'error');
  input.value = '';
}

/**
 * The file field's change: store the chosen image and show the form again
 * (`rerender`), or refuse it and keep the stored logo.
 */
export async function takeClubLogo(input, rerender) {
  const file = input?.files?.[0];
  const match = state.match;
  if (!file || !match) return;
  if (file.size > LOGO_MAX_BYTES) {
    refuse(input, 'Datei zu groß (max 500 KB)', 'File too large (max 500 KB)');
    return;
  }
  let dataUrl;
  try {
    const type = imageTypeOf(new Uint8Array(await file.slice(0, PNG_SIGNATURE.length).arrayBuffer()));
    if (!type) {
      refuse(input, 'Nur PNG- oder JPEG-Bilder', 'Only PNG or JPEG images');
      return;
    }
    dataUrl = await readAsDataUrl(new Blob([file], { type }));
  } catch (e) {
    console.error('club logo could not be read', e);
    refuse(input, 'Datei konnte nicht gelesen werden', 'File could not be read');
    return;
  }
  // Another match may have been made current while the file was read.
  if (state.match !== match) return;
  match.clubLogoDataUrl = dataUrl;
  persistMatch();
  rerender();
  toast(en() ? 'Logo uploaded' : 'Logo hochgeladen');
}

/** Removes the logo and shows the form again (`rerender`). */
export function dropClubLogo(rerender) {
  if (!state.match) return;
  state.match.clubLogoDataUrl = null;
  persistMatch();
  rerender();
}
