// Both dictionaries hold exactly the keys and texts the interface relies on.
import test from 'node:test';
import assert from 'node:assert/strict';
import { de } from '../../../page/texts/dictionary-de.js';
import { en } from '../../../page/texts/dictionary-en.js';

// Keys the page looks up, with their German and English texts (null: the
// English dictionary lacks the key, so the German text shows).
const LOOKED_UP = [
  ['sec_dashboard', 'Dashboard', 'Dashboard'],
  ['sec_matchdata', 'Match-Daten', 'Match Data'],
  ['sec_stages', 'Stages', 'Stages'],
  ['sec_data', 'Daten & Export', 'Data & Export'],
  ['nav_dashboard', 'Übersicht', 'Overview'],
  ['nav_general', 'Allgemein', 'General'],
  ['nav_ausschreibung', 'Ausschreibung', 'Match Announcement'],
  ['nav_sanktionierung', 'Sanktionierung', 'Sanctioning'],
  ['nav_designer', 'Stage-Designer', 'Stage Designer'],
  ['nav_library', 'Library', 'Library'],
  ['nav_export', 'Export & PDFs', 'Export & PDFs'],
  ['nav_permivo', 'Permivo', 'Permivo'],
  ['nav_help', 'Hilfe', null],
  ['new_match', '+ Neues Match', '+ New Match'],
  ['save_match', 'Match speichern', 'Save Match'],
  ['no_match', '– kein Match –', '– no match –'],
  ['click_new_match', 'Klicken Sie auf "+ Neues Match"', 'Click "+ New Match"'],
  ['f_divisions', 'Divisionen', 'Divisions'],
  ['f_categories', 'Kategorien', 'Categories'],
  ['aus_payment', 'Bankverbindung & Zahlungswege (Startgeld)', 'Bank details & payment methods (entry fees)'],
  ['bank_name', 'Bank (EUR)', 'Bank (EUR)'],
  ['bank_holder', 'Kontoinhaber', 'Account holder'],
  ['paypal_account', 'PayPal-Konto / E-Mail', 'PayPal account / e-mail'],
  ['paypal_recipient', 'PayPal-Empfänger / Verwendungszweck', 'PayPal recipient / reference'],
  ['extra_accounts', 'Weitere Konten', 'Additional accounts'],
  ['add_bank', 'Bankkonto hinzufügen', 'Add bank account'],
  ['add_paypal', 'PayPal hinzufügen', 'Add PayPal'],
  ['remove', 'Entfernen', 'Remove'],
  ['tb_geometry', 'Geometrie', 'Geometry'],
  ['tb_props', 'Props', 'Props'],
  ['tb_deselect', 'Werkzeug abwählen', 'Deselect tool'],
  ['t_start', 'Start', 'Start'],
  ['t_wall', 'Wand', 'Wall'],
  ['t_fault', 'Fault Line', 'Fault Line'],
  ['p_pallet', 'Palette', 'Pallet'],
  ['p_barrel', 'Fass', 'Barrel'],
  ['p_table', 'Tisch', 'Table'],
  ['p_column', 'Säule', 'Column'],
  ['p_chair', 'Stuhl', 'Chair'],
  ['p_cooper_tunnel', 'Cooper Tunnel', 'Cooper Tunnel'],
  ['toast_pdf_created', 'PDF erzeugt ✓', 'PDF created ✓'],
  ['toast_pdf_saved', 'PDF in {folder} gespeichert ✓', 'PDF saved to {folder} ✓'],
  ['toast_mail_attached', 'Mail-Client geöffnet · PDFs angehängt ✓', 'Mail client opened · PDFs attached ✓'],
  ['toast_mail_manual', 'Mail-Client geöffnet · PDFs bitte manuell anhängen', 'Mail client opened · please attach PDFs manually'],
];

// Keys nothing shows at present; both dictionaries still hold them.
const UNUSED = `current_match general_title general_sub h_identity h_officials h_contact
  f_matchname f_level f_discipline f_datefrom f_dateto f_city f_club f_md f_rm f_stats
  f_scoring f_name f_phone f_street f_plz f_ort f_email save saved pdf_create ph1 ph1s
  ph2 ph2s ph3 ph3s ph4 ph4s ph5 ph5s add_stage dup_stage del_stage tb_paper tb_steel
  tb_plates_hg tb_plates_rif tb_carriers tb_movers tb_trolley tb_special slots insp_props
  insp_briefing insp_validation stagename designer range_lib pos_x pos_y rotation
  motion_type delete_target delete_prop delete_carrier delete_start click_canvas_hint
  wiz_title wiz_step1 wiz_step2 wiz_step3 wiz_back wiz_next wiz_create wiz_stages_count
  wiz_new_loc lang_label canvas_help1 canvas_help2 sank_app_office sank_costs
  sank_app_date sank_bds_bank qv_title qv_to qv_cc qv_subject qv_body qv_attach
  qv_att_aus qv_att_sank qv_att_stages qv_preview qv_send no_match_msg yes no cancel ok
  delete edit download export_ import_ toast_mail_opened`.split(/\s+/);

test('every looked-up key has exactly its texts in both languages', () => {
  for (const [key, deText, enText] of LOOKED_UP) {
    assert.equal(de[key], deText, `de.${key}`);
    if (enText === null) assert.equal(Object.hasOwn(en, key), false, `en.${key} must be absent`);
    else assert.equal(en[key], enText, `en.${key}`);
  }
});

test('both dictionaries hold the same 144 keys in the same order, German one more', () => {
  assert.equal(UNUSED.length, 101);
  assert.equal(Object.keys(en).length, 144);
  assert.deepEqual(Object.keys(de).filter((k) => k !== 'nav_help'), Object.keys(en));
  const expected = new Set([...LOOKED_UP.map(([k]) => k), ...UNUSED]);
  assert.deepEqual(new Set(Object.keys(de)), expected);
});

test('keys that are looked up with a text of their own are in no dictionary', () => {
  for (const key of ['save_pdf_title', 'start_position']) {
    assert.equal(Object.hasOwn(de, key) || Object.hasOwn(en, key), false, key);
  }
});

test('every text is plain, non-empty text', () => {
  for (const [lang, dict] of [['de', de], ['en', en]]) {
    for (const [key, text] of Object.entries(dict)) {
      assert.equal(typeof text, 'string', `${lang}.${key}`);
      assert.ok(text.length > 0 && text === text.trim(), `${lang}.${key} is empty or padded`);
      assert.doesNotMatch(text, /[<>]/, `${lang}.${key} holds markup`);
      assert.equal(text, text.normalize('NFC'), `${lang}.${key} is not composed`);
    }
  }
});
