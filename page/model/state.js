// The page's one UI state record, shared by reference by every view. It is
// never replaced and never stored: every start begins with these defaults and
// only `match` is filled again from the object store.
//
// Rules the writers keep between the fields:
// - A window selection or paste sets `selectedNodeIds` and sets `selectedNodeId`
//   to the one id when exactly one was selected, else null; a click on an
//   element outside the group selects it alone (id set, list emptied). So
//   `selectedNodeId` is null whenever the list holds two or more ids.
// - Selection ids may name elements the active stage does not hold (after a
//   stage switch, undo or another match); readers ignore ids they do not find.
// - `linkPending` is set only in phase 4 and every phase change clears it.
// - `marquee` is null while a tool is active.
// - `trolleyPlacement` survives a tool change; the next trolley click
//   completes it with its stored start point and slot count. Like a pending
//   link and the line being drawn, it is dropped when another stage becomes
//   active or another match current.
// - `setPhase` clears `activeTool`, `trolleyPlacement` and `linkPending` and
//   sets `inspectorTab`; `trolleySlotCount` stays within 1 to 6 and
//   `zoomScale` within 0.3 to 6 when the wheel sets it (the toolbar does not
//   clamp), and always equal to the canvas zoom.
// The drawing adds `_targetNumbers` (element id → {short, num}) at run time.

export const state = {
  match: null,
  view: 'dashboard',
  phase: 1,
  activeTool: null,
  selectedNodeId: null,
  selectedNodeIds: [],
  marquee: null,
  inspectorTab: 'props',
  trolleyPlacement: null,
  trolleySlotCount: 3,
  linkPending: null,
  cursorM: null,
  snap: true,
  zoomScale: 1,
};

/**
 * Makes `match` the current match (start-up, match file, wizard). A pending
 * activator link and a waiting trolley belong to the match that was current,
 * so they are dropped with it.
 */
export function replaceMatch(match) {
  state.match = match;
  state.linkPending = null;
  state.trolleyPlacement = null;
}
