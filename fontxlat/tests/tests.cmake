# End-to-end tests of FONTXLAT, headless, each in a fresh working folder.
set(QV_XLAT_TESTS ${CMAKE_BINARY_DIR}/test-config)
set(QV_SHIPPED ${QV_BIN_DIR}/FONTS)
add_test(NAME fontxlat_fnt_batches
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_batches.sh ${QV_BIN_DIR}/fontxlat
          ${CMAKE_CURRENT_LIST_DIR}/fnt_batches.script ${QV_XLAT_TESTS}/fontxlat_fnt_batches
          --put ${CMAKE_BINARY_DIR}/fonts/helvR10.fnt HELV10.FNT
          --put ${CMAKE_BINARY_DIR}/fonts/courier6x13.fnt COUR.FNT
          --damage BAD.FNT --damage BADX.XFR
          --expect HELV10.XFR COUR.XFR FWIN.LST HELV10.FNT COUR.FNT
          --absent BAD.XFR BADX.FNT "~*.TMP")
add_test(NAME fontxlat_fon_batches
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_batches.sh ${QV_BIN_DIR}/fontxlat
          ${CMAKE_CURRENT_LIST_DIR}/fon_batches.script ${QV_XLAT_TESTS}/fontxlat_fon_batches
          --put ${QV_SHIPPED}/HELVR10.XFR HELVR10.XFR
          --put ${QV_SHIPPED}/HELVR12.XFR HELVR12.XFR
          --put ${QV_SHIPPED}/COUR13.XFR COUR13.XFR
          --damage BAD.XFR --damage BAD.FON
          --expect LIB.FON LIB000.XFR LIB001.XFR LIB002.XFR
          --absent "*.FNT" LIB003.XFR "~*.TMP")
set_tests_properties(fontxlat_fnt_batches fontxlat_fon_batches PROPERTIES TIMEOUT 120)
