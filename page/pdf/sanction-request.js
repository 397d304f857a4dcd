// The sanction request (view "permivo", shown by sanction-view.js): writes the ticked documents (the
// announcement, the sanction application, the stage plans on landscape pages)
// and opens a mail to the sanctioning office with them attached, through the
// host's mail command; in a browser, or when the command fails, a mail link
// without attachments stands in.
//
// The view keeps no state beyond its fields: recipient, copy recipient and the
// boxes keep what the user set, subject and letter are written anew at every
// showing and language switch.
import { state } from '../model/state.js';
import { goto } from '../views.js';
import { IN_HOST, hostInvoke, pickFolder, savePdfDoc, presentFile, notSavedMessage } from '../bridge.js';
import { folderOf } from '../store/match-file.js';
import { slugify, failureText } from '../utils.js';
import { toast } from '../messages.js';
import { LANG, t } from '../texts/language.js';
import { buildAusschreibungPdf, announcementFileName, announcementPlaceholders } from './announcement.js';
import { buildSanctionPdf, sanctionFileName, sanctionPlaceholders } from './sanction-application.js';
import { placeholderFields, placeholderMessage, withPlaceholderHint } from './placeholder-hint.js';
import { loadPdfLibrary } from './kit.js';
import { stageBookletPdf } from './stage-export.js';
import { inEnglish, matchOrMessage, hasStagesOrMessage, matchDocumentPdf } from './export-steps.js';
import { mailSignature, mailtoLink } from './sanction-mail.js';

const field = (id) => document.getElementById(id);
const valueOf = (id) => field(id)?.value ?? '';

// The attachments in the order they are written and attached, with their boxes.
const ATTACHMENTS = [
  { box: 'qv-att-aus', draw: () => matchDocumentPdf(buildAusschreibungPdf), fileName: announcementFileName, placeholders: announcementPlaceholders },
  { box: 'qv-att-sank', draw: () => matchDocumentPdf(buildSanctionPdf), fileName: sanctionFileName },
  {
    box: 'qv-att-stages',
    stages: true,
    draw: (match) => stageBookletPdf(match, 'landscape'),
    fileName: (match) => `StagePlan_${slugify(match.name)}.pdf`,
  },
];

const RECIPIENT_FIELD = 'An (Sanktionierungsstelle)';

/**
 * The fields that still hold a shipped placeholder: the recipient of this
 * view, the office and bank line of the sanction form (which the application
 * prints), and those of further `documents` written. Empty when the request
 * may go out.
 */
function requestPlaceholders(match, to, documents = []) {
  return [
    ...placeholderFields([{ value: to, label: RECIPIENT_FIELD, form: null }]),
    ...sanctionPlaceholders(match),
    ...documents.flatMap((doc) => doc.placeholders?.(match) ?? []),
  ];
}

// The action of the placeholder message: the sanction form when a field to fill is there.
function placeholderAction(fields) {
  if (!fields.some((f) => f.form)) return undefined;
  return { label: inEnglish() ? 'Open form' : 'Zum Formular', onclick: () => goto('sanktionierung') };
}

/**
 * Writes the ticked documents. `aborted` when there was nothing to write (no
 * match, nothing ticked, a match without stages for the stage plans) or the
 * folder choice was cancelled or failed (named in a message); otherwise the
 * written paths, which leave out a document that went to a browser download
 * (browser mode, a refused write), `offered`, the names of the documents that
 * went to a download without a failure, and `failure`, the message naming the
 * documents that were not saved, or null.
 */
async function writeAttachments() {
  const match = matchOrMessage();
  if (!match) return { aborted: true, paths: [] };
  const chosen = ATTACHMENTS.filter((doc) => field(doc.box)?.checked);
  if (chosen.length === 0) {
    toast(inEnglish() ? 'No attachments selected' : 'Keine Anhänge ausgewählt', 'error');
    return { aborted: true, paths: [] };
  }
  if (chosen.some((doc) => doc.stages) && !hasStagesOrMessage(match)) return { aborted: true, paths: [] };
  let options;
  if (IN_HOST) {
    let folder;
    try {
      folder = await pickFolder(inEnglish() ? 'Save PDFs to folder…' : 'PDFs in Ordner speichern…');
    } catch (e) {
      console.error('Ordnerwahl fehlgeschlagen:', e);
      toast(notSavedMessage('PDFs', folderFailure(e)), 'error');
      return { aborted: true, paths: [] };
    }
    if (!folder) return { aborted: true, paths: [] };
    options = { folder };
  }
  await loadPdfLibrary();
  const paths = [];
  const offered = [];
  const notSaved = [];
  let firstFailure = null;
  // One document at a time: each is drawn, then its save awaited.
  for (const doc of chosen) {
    const fileName = doc.fileName(match);
    try {
      const path = await savePdfDoc(doc.draw(match), fileName, options);
      if (path) paths.push(path);
      else offered.push(fileName);
    } catch (e) {
      console.error('PDF nicht gespeichert:', e);
      notSaved.push(fileName);
      firstFailure ??= e;
    }
  }
  // The documents share their folder, so one cause stands for them all.
  const failure = notSaved.length > 0 ? notSavedMessage(notSaved.join(', '), firstFailure) : null;
  return { aborted: false, paths, offered, chosen, failure };
}

// The cause of a folder dialog that failed, saying which step it was.
function folderFailure(e) {
  const cause = failureText(e);
  return inEnglish() ? `the folder dialog failed: ${cause}` : `die Ordnerwahl schlug fehl: ${cause}`;
}

// A closing message `text` after the documents were written, led by what was
// not saved, which makes it an error.
function afterWriting(text, failure, action) {
  if (failure) toast(`${failure} · ${text}`, 'error', action);
  else toast(text, 'ok', action);
}

/**
 * Writes the ticked documents (in the program into a folder the user chooses,
 * in a browser as downloads) and gives the written paths in the order
 * announcement, application, stage plans; empty when nothing was written.
 */
export async function buildAndDownloadPdfs() {
  return (await writeAttachments()).paths;
}

// What became of the documents that were not refused: those written (into
// one folder) and those offered as downloads, whose folder the page cannot know.
function madeText(paths, offered) {
  const parts = [];
  if (paths.length > 0) parts.push(`${paths.length}${inEnglish() ? ' PDFs saved ✓' : ' PDFs gespeichert ✓'}`);
  if (offered.length > 0) {
    parts.push(`${offered.length}${inEnglish() ? ' PDFs offered as downloads: ' : ' PDFs als Download angeboten: '}${offered.join(', ')}`);
  }
  return parts.join(' · ');
}

/**
 * "Nur PDFs erzeugen": writes the documents and offers to open their folder,
 * or says which went to a download; the message also names the fields that
 * still hold a placeholder.
 */
export async function permivoPreview() {
  const { aborted, paths, offered, chosen, failure } = await writeAttachments();
  if (aborted) return;
  if (paths.length === 0 && offered.length === 0) {
    toast(failure, 'error');
    return;
  }
  const fields = requestPlaceholders(state.match, valueOf('qv-to'), chosen);
  const folder = paths.length > 0 ? folderOf(paths[0]) : null;
  afterWriting(withPlaceholderHint(madeText(paths, offered), fields), failure, folder && {
    label: inEnglish() ? 'Open folder' : 'Ordner öffnen',
    onclick: () => presentFile(folder),
  });
}

// Hands a mail link to the system's mail handler, as following a link would.
function openMailLink(link) {
  const a = document.createElement('a');
  a.href = link;
  a.click();
}

/**
 * "PDFs + Mail öffnen": writes the documents, then opens the mail with them
 * attached; the mail link without attachments when the program cannot attach
 * them. Stops after the error message when a recipient or bank field still
 * holds a placeholder or the documents were not prepared.
 */
export async function permivoSend() {
  // Nothing goes out to a placeholder address or with a placeholder account.
  const fields = state.match ? requestPlaceholders(state.match, valueOf('qv-to')) : [];
  if (fields.length > 0) {
    toast(placeholderMessage(fields), 'error', placeholderAction(fields));
    return;
  }
  const { aborted, paths, failure } = await writeAttachments();
  if (aborted) return;
  const to = valueOf('qv-to');
  const cc = valueOf('qv-cc').trim() === '' ? null : valueOf('qv-cc');
  const subject = valueOf('qv-subject');
  const body = valueOf('qv-body') + mailSignature(LANG);
  if (IN_HOST && paths.length > 0) {
    try {
      await hostInvoke('open_mail_with_attachments', {
        to, cc, subject, body, attachments: paths,
      });
      afterWriting(t('toast_mail_attached'), failure);
      return;
    } catch (e) {
      console.error('Mail with attachments failed:', e);
    }
  }
  openMailLink(mailtoLink(to, cc, subject, body));
  afterWriting(t('toast_mail_manual'), failure);
}
