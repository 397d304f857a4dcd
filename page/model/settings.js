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

// The all-zero IBAN of the shipped bank line marks it also when the rest of
// the line was edited.
const ZERO_IBAN = /\bDE00(?:\s*0){18}/;

/**
 * Is this text still one of the placeholders shipped above? A request must not
 * go out to such an address or name such an account.
 */
export function isShippedPlaceholder(text) {
  const value = String(text ?? '').trim();
  return value === SANCTION_OFFICE_ADDRESS || value === PRODUCT_INFO_URL || ZERO_IBAN.test(value);
}
