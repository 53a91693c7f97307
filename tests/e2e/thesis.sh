#!/usr/bin/env bash
# A thesis as a student hands it in (a Word document): its quotations, two block quotations
# and a bibliography of 25 entries are left out, the appendix after the bibliography is
# not. Every copy outside what is left out is found; nothing left out is searched. The
# site would find all of it, so a search of any of it would show in the results file.
# Runs in e2e-sandbox.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/e2e-lib.sh"
fixtures="$KORVEX_E2E_FIXTURES"
csv="$KORVEX_BUILD_DIR/plagiat.csv"
rm -f "$csv"
document="$KORVEX_E2E_WORK/praca.docx"
cp "$fixtures/thesis.docx" "$document"

trap 'e2e_finish screen.png' EXIT

e2e_quick_clock
e2e_start_korvex "$document"
win="$(e2e_main_window)"
# LibreOffice converts the document first; Start waits for the text.
e2e_wait_for "the converter to start" 30 pgrep -f '[s]office'
e2e_wait_for "the converter to end" 120 bash -c "! pgrep -f '[s]office' >/dev/null"
sleep 2
e2e_screenshot "$KORVEX_E2E_WORK/loaded.png"
e2e_click_strip_button "$win" 8 5 100 25 # Start

# Seven sentences are the thesis's own words: two in each of the first and last paragraphs,
# the words after the quotation in the second, and one in each of the two between the
# block quotations.
e2e_wait_for "seven searches" 90 e2e_has_searches 7
e2e_paces 6
searches="$(e2e_searches)"
[ "$(printf '%s\n' "$searches" | wc -l)" -eq 7 ] || e2e_fail "expected seven searches, the site had: $searches"
for words in 'Badania terenowe prowadzone' 'Każdy wywiad trwał' 'a jego uwagi pozostają' 'Wyniki pokazują' \
  'W kolejnych rozdziałach' 'Kwestionariusz wywiadu' 'Pytania uporządkowano'; do
  printf '%s\n' "$searches" | grep -q "$words" || e2e_fail "not searched: $words; the site had: $searches"
done
for words in 'każda teoria' 'Badania terenowe wymagają' 'Pamięć zbiorowa' 'Każde pokolenie' 'Wieś polska' \
  'Nowe drogi' 'Wydawnictw' 'Warszawa' 'Kraków' 'Berlin' 'https'; do
  if printf '%s\n' "$searches" | grep -q "$words"; then
    e2e_fail "left out, but searched: $words; the site had: $searches"
  fi
done

e2e_screenshot "$KORVEX_E2E_WORK/checked.png"
e2e_click_strip_button "$win" 222 5 100 25 # Save results
e2e_dismiss_box
e2e_check_csv "$csv" "$fixtures/thesis.csv"
echo "e2e thesis: passed"
