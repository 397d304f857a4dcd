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
import { IN_HOST, hostInvoke, pickFolder, savePdfDoc, presentFile } from '../bridge.js';
import { folderOf } from '../store/match-file.js';
import { slugify } from '../utils.js';
import { toast } from '../messages.js';
import { LANG, t } from '../texts/language.js';
import { buildAusschreibungPdf, announcementFileName } from './announcement.js';
import { buildSanctionPdf, sanctionFileName } from './sanction-application.js';
import { loadPdfLibrary } from './kit.js';
import { stageBookletPdf } from './stage-export.js';
import { inEnglish, matchOrMessage, hasStagesOrMessage, matchDocumentPdf } from './export-steps.js';
import { mailSignature, mailtoLink } from './sanction-mail.js';

const field = (id) => document.getElementById(id);
const valueOf = (id) => field(id)?.value ?? '';

// The attachments in the order they are written and attached, with their boxes.
const ATTACHMENTS = [
  { box: 'qv-att-aus', draw: () => matchDocumentPdf(buildAusschreibungPdf), fileName: announcementFileName },
  { box: 'qv-att-sank', draw: () => matchDocumentPdf(buildSanctionPdf), fileName: sanctionFileName },
  {
    box: 'qv-att-stages',
    stages: true,
    draw: (match) => stageBookletPdf(match, 'landscape'),
    fileName: (match) => `StagePlan_${slugify(match.name)}.pdf`,
  },
];

/**
 * Writes the ticked documents. `aborted` when there was nothing to write (no
 * match, nothing ticked, a match without stages for the stage plans) or the
 * folder choice was cancelled; otherwise the written paths, which leave out a
 * document that went to a browser download (browser mode, a refused write).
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
    const folder = await pickFolder(inEnglish() ? 'Save PDFs to folder…' : 'PDFs in Ordner speichern…');
    if (!folder) return { aborted: true, paths: [] };
    options = { folder };
  }
  await loadPdfLibrary();
  const paths = [];
  // One document at a time: each is drawn, then its save awaited.
  for (const doc of chosen) {
    const path = await savePdfDoc(doc.draw(match), doc.fileName(match), options);
    if (path) paths.push(path);
  }
  return { aborted: false, paths };
}

/**
 * Writes the ticked documents (in the program into a folder the user chooses,
 * in a browser as downloads) and gives the written paths in the order
 * announcement, application, stage plans; empty when nothing was written.
 */
export async function buildAndDownloadPdfs() {
  return (await writeAttachments()).paths;
}

/** "Nur PDFs erzeugen": writes the documents and offers to open their folder. */
export async function permivoPreview() {
  const paths = await buildAndDownloadPdfs();
  if (paths.length === 0) return;
  const folder = folderOf(paths[0]);
  toast(`${paths.length}${inEnglish() ? ' PDFs saved ✓' : ' PDFs gespeichert ✓'}`, 'ok', {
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
 * them. Stops after the error message when the documents were not prepared.
 */
export async function permivoSend() {
  const { aborted, paths } = await writeAttachments();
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
      toast(t('toast_mail_attached'));
      return;
    } catch (e) {
      console.error('Mail with attachments failed:', e);
    }
  }
  openMailLink(mailtoLink(to, cc, subject, body));
  toast(t('toast_mail_manual'));
}
