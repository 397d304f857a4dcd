// Installation settings of the sanction request. These are the defaults of a
// new match's sanction data and of the sanction mail's recipient; change them
// here and nowhere else.

/** E-mail address of the sanctioning body's office. */
export const SANCTION_OFFICE_ADDRESS = 'sanktionierung@bds-ipsc.example';

/** The sanctioning association, its bank and its IBAN in groups of four. */
export const SANCTION_BANK_TEXT =
  'Bund Deutscher Sportschützen 1975 e.V. · Sparkasse · IBAN DE00 0000 0000 0000 0000 00';

/** The product's information page, named in the signature of the sanction mail. */
export const PRODUCT_INFO_URL = 'https://parcora.example/';

// What marks a shipped value: the reserved ".example" domain of the addresses
// and the all-zero IBAN, also when the rest of a bank line was edited.
const PLACEHOLDER_MARKS = [/\.example\b/i, /\bDE00(?:\s*0){18}/];

/**
 * Is this text still one of the placeholders shipped above? A request must not
 * go out to such an address or name such an account.
 */
export function isShippedPlaceholder(text) {
  const value = String(text ?? '').trim();
  return value !== '' && PLACEHOLDER_MARKS.some((mark) => mark.test(value));
}
