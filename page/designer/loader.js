// The designer's modules and the canvas library are a third of the page that
// the first view (the dashboard, or the wizard at a first start) does not show,
// so they live in a file of their own (designer.js, with designer.css) that is
// read when the designer is first shown. This module, part of the page's first
// script, stands in for them until then: showing the designer view starts the
// read and draws the view once it is there; the names that the view's own
// buttons call start the read and call through. When designer.js has run, its
// public names replace these as the page's globals, and it registers its view.
//
// Nothing outside the view needs the designer's modules: its undo history and
// the stage whose unfinished work it keeps notice another current match when
// they are next used, and a pending link and a waiting trolley live in the
// page's state, which `replaceMatch` clears.
import { registerView } from '../views.js';
import { state } from '../model/state.js';
import { LANG } from '../texts/language.js';
import { onDemandPart } from '../on-demand.js';

const designerPart = onDemandPart({
  script: 'designer.js',
  globalName: 'parcoraDesigner',
  styleSheet: 'designer.css',
  failure: () => (LANG === 'en' ? 'The stage designer could not be loaded' : 'Der Stage-Designer konnte nicht geladen werden'),
});

/** The designer's public names, read once; their names become the page's globals. */
export const loadDesigner = designerPart.load;
const { callThrough } = designerPart;

// The view may have been left while the script was read: it is drawn only if it is still shown.
registerView('designer', () => {
  loadDesigner().then((designer) => {
    if (state.view === 'designer') designer.renderDesigner();
  }, () => {});
});

// The names the designer view's buttons in the page's markup call.
export const setPhase = callThrough('setPhase');
export const addStage = callThrough('addStage');
export const duplicateStage = callThrough('duplicateStage');
export const deleteStage = callThrough('deleteStage');
export const zoom = callThrough('zoom');
export const zoomReset = callThrough('zoomReset');
export const toggleSnap = callThrough('toggleSnap');
export const finishPolyline = callThrough('finishPolyline');
export const cancelPolyline = callThrough('cancelPolyline');
