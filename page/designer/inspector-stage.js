// The stage pane of the inspector, shown while no single element is selected:
// name, designer and the library range of the active stage.

import { state } from '../model/state.js';
import { libRangeCache, resolveRange } from '../model/range-lookup.js';
import { disciplineLabel } from '../match-labels.js';
import { esc } from '../utils.js';
import { field, heading, selectList } from './inspector-fields.js';

const hasRange = (stg) => stg.rangeId !== undefined && stg.rangeId !== null && stg.rangeId !== '';

// The ranges of the match's facility; every cached range when the match has
// no facility or none of the cached ranges belongs to it.
function candidateRanges() {
  const all = Object.values(libRangeCache);
  const location = state.match?.locationId;
  const own = location ? all.filter((range) => range.locationId === location) : [];
  return own.length > 0 ? own : all;
}

function rangeField(stg) {
  const options = [['', '— keine zugeordnet —'],
    ...candidateRanges().map((range) => [range.id, `${range.name} (${range.wide}×${range.long}m)`])];
  const select = selectList(options, hasRange(stg) ? stg.rangeId : '', 'onchange="updateStageRange(this.value)"');
  let note;
  if (hasRange(stg)) {
    const { wide, long } = resolveRange(stg);
    note = `<div class="insp-hint">Maße: ${esc(wide)}m × ${esc(long)}m · `
      + '<a href="#" onclick="goto(\'library\'); return false;">in Library bearbeiten</a></div>';
  } else {
    note = '<div class="insp-hint insp-warn">⚠ Keine Range zugeordnet</div>';
  }
  return field('Range (aus Library)', select) + note;
}

/** Markup of the stage pane for stage `stg`. */
export function renderStagePane(stg) {
  return heading('Stage', `<span class="insp-badge">${esc(disciplineLabel(stg.discipline))}</span>`)
    + field('Stage-Name', `<input type="text" value="${esc(stg.name ?? '')}" onchange="updateStage('name', this.value)">`)
    + field('Designer', `<input type="text" value="${esc(stg.designer ?? '')}" onchange="updateStage('designer', this.value)">`)
    + rangeField(stg)
    + '<div class="insp-hint-box">Klicken Sie auf ein Element im Canvas, um dessen Eigenschaften zu bearbeiten.</div>';
}
