// Entry of the page bundle. Every subsystem's public names become globals of the
// page, because templates call them by name from their event attributes.
import './fonts.js';
import './style.css';
import './designer/designer.css';
import * as bridge from './bridge.js';
import * as shell from './shell.js';
import * as model from './model/index.js';
import * as texts from './texts/index.js';
import * as store from './store/index.js';
import * as designer from './designer/index.js';
import * as rules from './rules/index.js';
import * as forms from './forms/index.js';
import * as pdf from './pdf/index.js';

Object.assign(globalThis, model, texts, rules, bridge, shell, store, designer, forms, pdf);

if (typeof shell.startPage === 'function') {
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', () => shell.startPage());
  } else {
    shell.startPage();
  }
}
