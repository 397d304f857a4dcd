// Record ids: up to 8 random base-36 characters followed by the last 4 base-36
// digits of the millisecond clock. Ids hold only 0-9 and a-z, so they can stand
// in markup without escaping. They are unique by chance alone (about 41 random
// bits); nothing compares a new id with existing ones.

export function uid() {
  // "0.xxxxxxxxxx…": the digits after the point; fewer than 8 only in rare cases.
  const random = Math.random().toString(36).slice(2, 10);
  const clock = Date.now().toString(36).slice(-4);
  return random + clock;
}
