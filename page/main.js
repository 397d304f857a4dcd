// Entry of the page bundle. Every subsystem's public names become globals of the
// page, because templates call them by name from their event attributes.
//
// Modules import one way, a lower layer never from a higher one:
//   base   utils, decimal-numbers, messages, value-checks, version, logos,
//          suite-logos, bridge, page-globals, page-storage, on-demand, on-screen,
//          texts/language (the text lookup and the dictionaries)
//   model  model/ (records, catalogues, state, range lookup), match-labels, and
//          views.js (the view registry, `goto`, and the `refreshShell` hook)
//   rules  rules/ (round count, briefing, rule check)
//   store  store/object-store, match-check, match-file, refused-match,
//          library-file
//   views  forms/, store/library-view, texts/help-centre, texts/language-switch,
//          designer/, pdf/: each subsystem's index registers its views
//   shell  navigation, dashboard, startup, shell.js, and this file
// The shell is found by views only through `refreshShell`, and a view reaches
// another only through `goto`. A test run fails on any import cycle in page/.
//
// The PDF modules (pdf/ but its loader) are a second script, pdf.js, read at the
// first export, and the designer's modules (designer/ but its loader) a third,
// designer.js, read when the designer is first shown; each loader stands in for
// its part here. They use the modules of this script, not copies: see
// scripts/build-page.mjs.
import './fonts.js';
import './style.css';
import { exposeGlobals } from './page-globals.js';
import * as bridge from './bridge.js';
import * as shell from './shell.js';
import * as model from './model/index.js';
import * as texts from './texts/index.js';
import * as store from './store/index.js';
import * as designer from './designer/loader.js';
import * as rules from './rules/index.js';
import * as forms from './forms/index.js';
import * as pdf from './pdf/loader.js';

exposeGlobals([model, texts, rules, bridge, shell, store, designer, forms, pdf]);

// The script is deferred (index.html), so the frame it works on is parsed when
// it runs: the start-up begins at once, with the library and the last match that
// the page's head began to read.
shell.startPage();
