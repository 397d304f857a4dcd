# Checks of the host beyond its unit tests: the Windows resources still compile,
# and the real program starts, shows its page and ends as it should.

# The window layer's rules that need no window are tested in the unit test binary.
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
target_sources(parcora-host-tests PRIVATE
  ${CMAKE_SOURCE_DIR}/host/gtk/dialog_texts.cpp
  ${CMAKE_SOURCE_DIR}/host/gtk/host_setup.cpp
  ${CMAKE_SOURCE_DIR}/host/gtk/main_thread.cpp
  ${CMAKE_SOURCE_DIR}/host/gtk/navigation_policy.cpp)
target_link_libraries(parcora-host-tests PRIVATE PkgConfig::GLIB)

add_test(NAME window_resources
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/window_resources.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/window-resources ${CMAKE_BINARY_DIR}/generated ${PROJECT_VERSION})

# Closes a window as a window manager would, so the tests see the real exit code.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
add_executable(parcora-close-window tests/host/x11/close_window.cpp)
target_link_libraries(parcora-close-window PRIVATE PkgConfig::X11)

# Each check of the real window runs in a virtual X server of its own (in-xvfb.sh).
add_test(NAME window_start
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          bash ${CMAKE_SOURCE_DIR}/tests/host/window_start.sh $<TARGET_FILE:parcora> $<TARGET_FILE:parcora-close-window>)
set_tests_properties(window_start PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# The page inside the real window, driven by WebKitWebDriver: bridge, storage, downloads.
add_test(NAME window_webdriver
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/window_webdriver.mjs $<TARGET_FILE:parcora>)
set_tests_properties(window_webdriver PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)
include(${CMAKE_SOURCE_DIR}/host/tools/bench.cmake)  # the store benchmark, built but not run as a test

# The plugin commands in the real window: grants, file dialogs, opening written files.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
add_executable(parcora-press-key tests/host/x11/press_key.cpp)
target_link_libraries(parcora-press-key PRIVATE PkgConfig::X11 PkgConfig::XTST)
add_test(NAME window_plugins
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/plugins_webdriver.mjs $<TARGET_FILE:parcora>
               $<TARGET_FILE:parcora-close-window> $<TARGET_FILE:parcora-press-key>)
set_tests_properties(window_plugins PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# The page table is never made from a page build that has not finished: an
# empty index.html (the build empties dist/ first) fails the host build.
add_test(NAME page_embed_refuses_unfinished_page
  COMMAND bash -c "d=$(mktemp -d) && mkdir $d/dist && : >$d/dist/index.html && echo x >$d/dist/app.js && ! $0 $d/dist $d/out.cpp && test ! -e $d/out.cpp; rc=$?; rm -rf $d; exit $rc"
          $<TARGET_FILE:parcora-embed>)

# A user's first steps in the real window: the wizard at first start, a match
# made by clicking and typing, edited forms and the language after a restart.
add_test(NAME window_acceptance
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/acceptance_webdriver.mjs $<TARGET_FILE:parcora>
               $<TARGET_FILE:parcora-close-window>)
set_tests_properties(window_acceptance PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# The stage designer in the real window: a stage of every kind drawn to scale.
add_test(NAME window_designer
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/designer_webdriver.mjs $<TARGET_FILE:parcora>)
set_tests_properties(window_designer PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# The sanction request in the real window: the folder dialog, the three PDFs
# written into the folder, and the mail program (a stand-in) given them.
add_test(NAME window_sanction_request
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/sanction_request_webdriver.mjs $<TARGET_FILE:parcora> $<TARGET_FILE:parcora-press-key>)
set_tests_properties(window_sanction_request PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# The page's message boxes as the host's own dialogs, in the page's language.
add_test(NAME window_dialogs
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/dialogs_webdriver.mjs $<TARGET_FILE:parcora> $<TARGET_FILE:parcora-press-key>)
set_tests_properties(window_dialogs PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# Many saves through the dialog, bursts of calls (answered at once, from worker
# threads, with errors) and reloads while calls wait. PARCORA_STRESS_ROUNDS in
# the environment makes the run longer.
add_test(NAME window_stress
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/stress_webdriver.mjs $<TARGET_FILE:parcora> $<TARGET_FILE:parcora-press-key>)
set_tests_properties(window_stress PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 300)

# A match file read over an open match asks first, and a stored match that can
# no longer be read is named at start: the host's own boxes in the real window.
add_test(NAME window_match_file
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/match_file_webdriver.mjs $<TARGET_FILE:parcora> $<TARGET_FILE:parcora-press-key>)
set_tests_properties(window_match_file PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# The library file in the real window: written where the save dialog says, and
# a Downloads folder that takes no file named as the failure it is.
add_test(NAME window_library_file
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/library_file_webdriver.mjs $<TARGET_FILE:parcora> $<TARGET_FILE:parcora-press-key>)
set_tests_properties(window_library_file PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120)

# Texts as long as a match file may hold them: every view within a few seconds,
# and the question naming such a text a readable box of the host's own, whose
# picture stays in the build folder.
add_test(NAME window_long_texts
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/in-xvfb.sh
          node ${CMAKE_SOURCE_DIR}/tests/host/long_texts_webdriver.mjs $<TARGET_FILE:parcora> $<TARGET_FILE:parcora-press-key>)
set_tests_properties(window_long_texts PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120
  ENVIRONMENT PARCORA_SCREENSHOT=${CMAKE_BINARY_DIR}/long-name-question.png)
