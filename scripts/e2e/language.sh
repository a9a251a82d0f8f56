# Switching the language in the caption's menu repaints every page at once: the results page
# shown at the time, the home page behind it, the dialogs opened afterwards and the results of a
# new scan all speak Japanese, without a restart, and the choice is kept in the user's
# Config.dat.

e2e_fixture
e2e_start
e2e_wait_main_window
e2e_screenshot home-english

# The exit question in English, answered No.
e2e_click_caption close
e2e_wait_dialog 420 233
e2e_screenshot exit-english
e2e_answer_box no

# A scan of a dropped folder, in English.
drop_fixture() {
  e2e_drop_folder "$E2E_FIXTURE"
  e2e_wait_results "$1"
}
drop_fixture results-english

# The results page's view drop-down, opened and closed again (a click elsewhere).
open_view_list() {
  e2e_click 852 70
  e2e_wait_changed "$1" "$2" 845 80 220 200 500
  e2e_click 300 20
  e2e_wait_changed "$1-closed" "$1" 845 80 220 200 500
}
open_view_list views-english results-english

# Menu, Language (the third entry), the second language: Japanese.
e2e_click_caption menu
e2e_wait_changed menu results-english 840 30 160 110 500
xdotool key Down Down Down Right
e2e_wait_changed language-menu menu 840 30 160 200 500
xdotool key Down Return
# The results page's heading, tabs and buttons change their texts.
e2e_wait_changed results-japanese language-menu 30 30 970 600 2000
e2e_expect_changed results-english results-japanese 345 55 200 30 50 # "Location: …"
e2e_expect_changed results-english results-japanese 36 393 300 176 200 # the category tabs
e2e_expect_changed results-english results-japanese 620 590 360 40 100 # the buttons

open_view_list views-japanese results-japanese
e2e_expect_changed views-english views-japanese 850 85 200 180 300

e2e_expect_setting 'LanguageName=Japanese.dat' 'Language=1'

# The exit question now asks in Japanese.
e2e_click_caption close
e2e_wait_dialog 420 233
e2e_screenshot exit-japanese
e2e_expect_changed exit-english exit-japanese 0 0 420 233 200
e2e_answer_box no

# Back to the home page, which was hidden during the switch.
e2e_click 113 70  # the results page's "New scan"
e2e_wait_changed home-japanese results-japanese 300 450 400 100 500
e2e_expect_changed home-english home-japanese 150 480 700 60 200 # the option buttons' captions

# A new scan builds its results in Japanese too.
drop_fixture results-japanese-again
e2e_expect_changed results-english results-japanese-again 36 393 300 176 200

e2e_quit
echo "e2e: language switch passed"
