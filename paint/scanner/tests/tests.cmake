# The scanner link's texts, and Scan Image end to end: through QVSCAN and
# SANE's test backend, with the scanning application's window already
# open, without an entry and with a command tail too long for DOS.
qv_test(scanner_names_test ${CMAKE_CURRENT_LIST_DIR}/scan_names_test.cpp LIBS qvwand_core)
qv_test(scanner_link_test ${CMAKE_CURRENT_LIST_DIR}/scanner_link_test.cpp LIBS qvwand_core)

set(scanner_sane_config ${CMAKE_BINARY_DIR}/scanner-sane)
file(MAKE_DIRECTORY ${scanner_sane_config})
file(WRITE ${scanner_sane_config}/dll.conf "test\n")
# QVSCAN as a DOS path (C: is the host's root).
string(REPLACE "/" "\\" scanner_program "C:${QV_BIN_DIR}/qvscan")

# scanner_e2e(NAME SCRIPT FOLDER WININI): runs SCRIPT in FOLDER with WININI
# as the test's WIN.INI, then checks that FOLDER keeps no scan file.
function(scanner_e2e name script folder winini)
  set(config ${CMAKE_BINARY_DIR}/test-config/${name})
  file(MAKE_DIRECTORY ${config} ${folder})
  file(WRITE ${config}/WIN.INI.in "${winini}")
  add_test(NAME ${name}_setup COMMAND ${CMAKE_COMMAND} -E copy ${config}/WIN.INI.in ${config}/WIN.INI)
  set_tests_properties(${name}_setup PROPERTIES FIXTURES_SETUP ${name}_setup)
  qv_script_test(${name} qvwand ${CMAKE_CURRENT_LIST_DIR}/${script})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "SANE_CONFIG_DIR=${scanner_sane_config}")
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${folder}
    FIXTURES_REQUIRED ${name}_setup FIXTURES_SETUP ${name})
  add_test(NAME ${name}_files COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder}
    -P ${CMAKE_CURRENT_LIST_DIR}/check_no_scan_files.cmake)
  set_tests_properties(${name}_files PROPERTIES FIXTURES_REQUIRED ${name})
endfunction()

set(scanner_entry "[Scanner]\nQV Scanner=${scanner_program},QvScanWindow\n[QVSCAN]\nDevice=test\n")
scanner_e2e(scanner_scan scan_picture.script ${CMAKE_BINARY_DIR}/scanner-scan "${scanner_entry}")
scanner_e2e(scanner_already_open scanner_open.script ${CMAKE_BINARY_DIR}/scanner-open
  "[Scanner]\nQV Scanner=${scanner_program},kxartmainwindow\n")
scanner_e2e(scanner_no_entry scanner_unavailable.script ${CMAKE_BINARY_DIR}/scanner-no-entry "[windows]\n")
# A folder whose name makes the command tail longer than 126 characters.
string(REPEAT "d" 60 scanner_long_name)
scanner_e2e(scanner_long_tail scanner_unavailable.script ${CMAKE_BINARY_DIR}/scanner-${scanner_long_name}
  "${scanner_entry}")
# The picture QVSCAN hands back is read by the program's TIFF reader.
add_dependencies(qvwand qvscan)
