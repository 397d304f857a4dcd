// Lists the user grows by hand stay within the lengths a match file may hold
// (`LIST_LIMITS`), so that the program never makes a match its own file reader
// would refuse.
import { toast } from '../messages.js';
import { langText } from '../texts/language.js';

/** Says that the list `where` is full, as an error message; gives false. */
export function listFull(where, limit) {
  toast(langText(`${where}: at most ${limit} entries`, `${where}: höchstens ${limit} Einträge`), 'error');
  return false;
}

/**
 * Whether `more` entries still fit into `list` (no list counts as empty)
 * under `limit`; when not, the message says so and the answer is false.
 * @param {unknown} list
 * @param {number} more
 * @param {number} limit
 * @param {string} where the list as the message names it
 */
export function roomFor(list, more, limit, where) {
  return (Array.isArray(list) ? list.length : 0) + more <= limit || listFull(where, limit);
}
