// The match record and its factory.

import { uid } from './ids.js';
import { newStage } from './stage.js';
import { SANCTION_BANK_TEXT, SANCTION_OFFICE_ADDRESS } from './settings.js';

// How many stages a new match gets: a whole number of at least 1.
function stageCountOf(value) {
  const count = Math.floor(Number(value));
  return Number.isFinite(count) && count >= 1 ? count : 1;
}

/**
 * A new match from the wizard's options. An option that is absent, empty, 0 or
 * null takes its fallback. Level and discipline are stored as given. The record
 * is neither stored nor made current here.
 */
export function newMatch(opts = {}) {
  const o = opts || {};
  const discipline = o.discipline || 'handgun';
  const defaultRangeId = o.defaultRangeId || null;
  const stageCount = stageCountOf(o.stageCount);

  const stages = [];
  for (let num = 1; num <= stageCount; num++) stages.push(newStage(num, discipline, defaultRangeId));

  // Fields in the order a match file written from a new match lists them.
  return {
    id: uid(),
    name: o.name || 'Neues Match',
    level: o.level || 'level2',
    discipline,
    organizingClub: o.organizer || '',
    clubLogoDataUrl: null,
    matchDate: o.dateFrom || '',
    matchEndDate: o.dateTo || '',
    matchCity: o.city || '',
    locationId: o.locationId || null,
    rangeIds: Array.isArray(o.rangeIds) ? [...o.rangeIds] : [],
    stages,
    activeStageId: stages[0].id,
    feeMain: 0,
    feeJunior: 0,
    feeAppeal: 0,
    regOpen: '',
    regClose: '',
    payDeadline: '',
    participants: 0,
    bank: { eurBank: '', holder: '', iban: '', bic: '', paypal: '', paypalNote: '' },
    extraAccounts: [],
    officials: { md: '', rm: '', stats: '', scoring: '' },
    contact: { name: '', address: '', plz: '', city: '', email: '', phone: '' },
    schedule: { slots: [] },
    terms: '',
    safety: '',
    media: '',
    divisions: [],
    categories: [],
    sanction: { office: SANCTION_OFFICE_ADDRESS, costs: 0, appDate: '', bankBDS: SANCTION_BANK_TEXT },
    createdAt: new Date().toISOString(),
    updatedAt: new Date().toISOString(),
  };
}
