// The sanction application form (view "sanktionierung"): the few fields only
// the application needs, and what the application states about the match.
import { state } from '../model/state.js';
import { isShippedPlaceholder } from '../model/settings.js';
import { stageRounds, totalRounds } from '../rules/round-count.js';
import { esc, cutText } from '../utils.js';
import { disciplineLabel, levelShort } from '../match-labels.js';
import { bindForm, noMatchMessage } from './form-binding.js';
import { boundField, formField, formGrid, formSection, hintBox } from './fields.js';

const tile = (value, caption) =>
  `<div class="stat-tile"><div class="stat-value">${esc(value)}</div><div class="stat-caption">${esc(caption)}</div></div>`;

function overview(m, stages) {
  const participants = Number(m.participants) ? m.participants : '—';
  return `<div class="stat-tiles">${tile(stages.length, 'Stages')}${tile(totalRounds(), 'Schusszahl')}`
    + `${tile(participants, 'Teilnehmer')}${tile(levelShort(m.level) || '—', 'Level')}</div>`;
}

function stageTable(m, stages) {
  const shotgun = m.discipline === 'shotgun';
  const rows = stages.map((s) => {
    const targets = Array.isArray(s?.targets) ? s.targets.length : 0;
    return `<tr><td>${esc(s?.number)}</td>${cutText('td', 'stage-name', s?.name)}<td>${targets} Targets</td>`
      + `<td class="rounds"><b>${stageRounds(s)}</b></td>`
      + (shotgun ? `<td>${esc(s?.ammoType || '—')}</td>` : '')
      + '</tr>';
  }).join('');
  return '<table class="schedule-table stage-rounds-table"><thead><tr><th>Nr.</th><th>Name</th><th>Targets</th>'
    + `<th class="rounds">Schusszahl</th>${shotgun ? '<th>Ammo</th>' : ''}</tr></thead><tbody>${rows}</tbody></table>`;
}

export function renderSanktionierungForm() {
  const box = document.getElementById('form-sanktionierung');
  if (!box) return;
  const m = state.match;
  if (!m) {
    box.innerHTML = noMatchMessage();
    return;
  }
  const stages = Array.isArray(m.stages) ? m.stages : [];
  const discipline = `<input type="text" class="readonly-field" value="${esc(disciplineLabel(m.discipline))}" disabled>`;
  box.innerHTML = hintBox('<b>BDS-Sanktionierungsantrag:</b> Antragsteller-Daten kommen aus <b>"Allgemein"</b>. '
      + 'Stages und Schusszahl werden automatisch ermittelt. Hier nur Sanktionierungs-spezifische Felder.')
    + formSection(1, 'Sanktionierungs-Daten', formGrid([
      boundField(m, { label: 'Sanktionierungsstelle (E-Mail)', path: 'sanction.office', type: 'email', toFill: isShippedPlaceholder(m.sanction?.office) }),
      boundField(m, { label: 'Sanktionierungs-Kosten (€)', path: 'sanction.costs', type: 'number', min: 0 }),
      boundField(m, { label: 'Antragsdatum', path: 'sanction.appDate', type: 'date' }),
      formField('Disziplin (für Antragsformular)', discipline),
      boundField(m, {
        label: 'BDS-Bankverbindung (Empfänger Sanktionierungs-Gebühr)', path: 'sanction.bankBDS', full: true,
        toFill: isShippedPlaceholder(m.sanction?.bankBDS),
      }),
    ].join('')))
    + formSection(2, 'Match-Übersicht (auto-berechnet)', overview(m, stages))
    + formSection(3, 'Stages — Schusszahl pro Stage', stageTable(m, stages))
    + hintBox('<b>Hinweis BDS-Anträge:</b> Der Sanktionierungsantrag muss mindestens 4 Wochen (Level I/II) '
      + 'bzw. 12 Wochen (Level III) vor dem Match eingereicht werden.');
  bindForm('form-sanktionierung');
  // The mark goes as soon as a real value replaces the placeholder.
  for (const input of box.querySelectorAll('[data-bind="sanction.office"], [data-bind="sanction.bankBDS"]')) {
    input.addEventListener('change', () => input.closest('.form-field')?.classList.toggle('to-fill', isShippedPlaceholder(input.value)));
  }
}
