// The program's version text, shown in the help view and printed in PDF footers.
// Its one source is the project version in CMakeLists.txt, which the page build
// puts in place of PARCORA_VERSION (scripts/build-page.mjs). Modules run without
// the build, as the unit tests run them, show "dev".
export const VERSION = typeof PARCORA_VERSION === 'string' ? PARCORA_VERSION : 'dev';
