// Public names of this subsystem; page/main.js makes them globals.
import './wizard.css';
import './forms.css';
import { registerView } from '../views.js';
import { renderGeneralForm } from './general-form.js';
import { renderAusschreibungForm } from './announcement-form.js';
import { renderSanktionierungForm } from './sanction-form.js';

export { formatDate, formatGermanDate } from './format-date.js';
export { bindForm, saveCurrentForm, noMatchMessage } from './form-binding.js';
export { renderGeneralForm, toggleDivision, toggleCategory, uploadClubLogo, removeClubLogo } from './general-form.js';
export {
  renderAusschreibungForm, addScheduleSlot, removeScheduleSlot, updateScheduleSlot,
  addExtraAccount, removeExtraAccount, updateExtraAccount,
} from './announcement-form.js';
export { dateRangeList } from './match-days.js';
export { scheduleRow } from './schedule.js';
export { extraAccountRow } from './extra-accounts.js';
export { renderSanktionierungForm } from './sanction-form.js';
export * from './wizard.js';

registerView('general', renderGeneralForm);
registerView('ausschreibung', renderAusschreibungForm);
registerView('sanktionierung', renderSanktionierungForm);
