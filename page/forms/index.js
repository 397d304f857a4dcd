// Public names of this subsystem; page/main.js makes them globals.
import './forms.css';

export { formatDate, formatGermanDate } from './format-date.js';
export { bindForm, saveCurrentForm, noMatchMessage } from './form-binding.js';
export { renderGeneralForm, toggleDivision, toggleCategory } from './general-form.js';
export { uploadClubLogo, removeClubLogo } from './club-logo.js';
export { renderAusschreibungForm } from './announcement-form.js';
export { dateRangeList } from './match-days.js';
export { scheduleRow, addScheduleSlot, removeScheduleSlot, updateScheduleSlot } from './schedule.js';
export { extraAccountRow, addExtraAccount, removeExtraAccount, updateExtraAccount } from './extra-accounts.js';
export { renderSanktionierungForm } from './sanction-form.js';
export * from './wizard.js';
