// Page shell: utilities, messages, navigation, dashboard and start-up.
export * from './utils.js';
export * from './messages.js';
export * from './version.js';
export * from './logos.js';
export * from './navigation.js';
export * from './save-button.js';
export * from './startup.js';
export * from './close-guard.js';
