// The program's version text, shown in the help view and printed in PDF footers.
export const VERSION = '0.9.51';
