// The inspector's briefing pane: the stage's briefing settings and a live
// preview of the briefing they give. A stage without briefing settings (an
// older or hand-made file) shows those of a new stage.

import { newBriefing } from '../model/stage.js';
import { t, langText } from '../texts/language.js';
import { esc } from '../utils.js';
import { isRecord } from '../value-checks.js';
import { generateBriefing } from '../rules/briefing.js';
import { field, heading, selectList, numberInput } from './inspector-fields.js';

const HANDGUN_READY = [
  ['loaded_holstered', 'Loaded (and holstered)'],
  ['loaded_chamber_empty', 'Loaded - chamber empty'],
  ['unloaded_empty', 'Unloaded - empty'],
];
const LONGARM_OPTIONS = [[1, 'Option 1'], [2, 'Option 2'], [3, 'Option 3 (Unloaded)']];
const START_MODES = [
  ['anywhere', 'Standing anywhere as demonstrated'],
  ['positionA', 'Standing on position A, one foot touching the mark'],
  ['positionAB', 'Standing on position A or B, one foot touching the mark'],
  ['sitting', 'Sitting on chair, hands relaxed on knees'],
  ['lying', 'Lying on bench, both hands flat on bench'],
  ['kneeling', 'Kneeling on knee pad as demonstrated'],
  ['prone', 'Prone behind cover, firearm placed on prop'],
  ['handsHead', 'Standing, hands on head, wrists crossed'],
  ['handsShoulders', 'Standing, hands on shoulders, wrists crossed'],
  ['facingDownrange', 'Standing, facing downrange, hands at sides'],
  ['facingUprange', 'Standing, facing uprange, hands at sides'],
];
const TIME_STARTS = [['audible', 'audible signal'], ['visual', 'visual signal']];
const AMMUNITION = ['Birdshot only', 'Buckshot only', 'Slug only', 'Any'];

const briefingOf = (stg) => (isRecord(stg.briefing) ? stg.briefing : newBriefing());

function readyField(stg, briefing) {
  if (stg.discipline === 'handgun' || stg.discipline === 'handgun_kk') {
    return field('Handgun Ready Condition',
      selectList(HANDGUN_READY, briefing.handgunReady, 'onchange="updateBriefing(\'handgunReady\', this.value)"'));
  }
  return field('Loaded Option', selectList(LONGARM_OPTIONS, briefing.longarmOption,
    'onchange="updateBriefing(\'longarmOption\', Number.parseInt(this.value, 10))"'));
}

function textArea(value, rows, placeholder, onchange) {
  // The parser drops one line feed right after the start tag; this one, so a
  // text that begins with a blank line keeps it.
  return `<textarea rows="${rows}" placeholder="${esc(placeholder)}" onchange="${onchange}">\n${esc(value ?? '')}</textarea>`;
}

function startFields(briefing) {
  const modes = [...START_MODES, ['other', langText('Other (custom — see field below)', 'Andere (frei — siehe Feld unten)')]];
  let markup = field(t('start_position', langText('Start position', 'Start Position')),
    selectList(modes, briefing.startPositionMode, 'onchange="updateBriefing(\'startPositionMode\', this.value)"'));
  // Only while the mode is "other"; the text is kept while another mode is chosen.
  if (briefing.startPositionMode === 'other') {
    markup += field(langText('Custom start position (will appear in briefing)', 'Eigene Start-Position (erscheint im Briefing)'),
      textArea(briefing.startPositionCustom, 2,
        langText('e.g. Sitting on chair behind table, both hands flat on table', 'z.B. Sitzend auf Stuhl hinter Tisch, beide Hände flach auf Tisch'),
        'updateBriefing(\'startPositionCustom\', this.value)'));
  }
  return markup;
}

function shotgunFields(stg) {
  const ammunition = [['', '— wählen —'], ...AMMUNITION.map((a) => [a, a])];
  return field('Paper hits', numberInput({ value: stg.paperHits ?? '', mutator: 'updateStage', fieldName: 'paperHits', whole: true }))
    + field('Ammunition', selectList(ammunition, stg.ammoType, 'onchange="updateStage(\'ammoType\', this.value)"'));
}

/** Markup of the briefing pane for stage `stg`. */
export function renderBriefingPane(stg) {
  const briefing = briefingOf(stg);
  return heading('Briefing-Einstellungen')
    + readyField(stg, briefing)
    + startFields(briefing)
    + field('Time starts', selectList(TIME_STARTS, briefing.timeStarts, 'onchange="updateBriefing(\'timeStarts\', this.value)"'))
    + field('Procedure (extra)', textArea(briefing.procedureExtras, 3, 'z.B. "IPSC Metal Plate 1 activates IT 3."',
      'updateBriefing(\'procedureExtras\', this.value)'))
    + (stg.discipline === 'shotgun' ? shotgunFields(stg) : '')
    + heading('Briefing-Vorschau')
    + `<pre class="briefing-preview">${esc(generateBriefing(stg))}</pre>`;
}
