# End-to-end tests of QVWAND, run headless by the script runner.
qv_script_test(paint_new_pictures qvwand ${CMAKE_CURRENT_LIST_DIR}/new_pictures.script)

# Save and open a workspace, then quit with the save question answered. The
# workspace file is written in the test's own folder, removed before each run.
set(paint_workspace_folder ${CMAKE_BINARY_DIR}/paint-workspace)
file(MAKE_DIRECTORY ${paint_workspace_folder})
add_test(NAME paint_workspace_clean COMMAND ${CMAKE_COMMAND} -E rm -f ${paint_workspace_folder}/PAINTWS.INI)
set_tests_properties(paint_workspace_clean PROPERTIES FIXTURES_SETUP paint_workspace_clean)
qv_script_test(paint_workspace qvwand ${CMAKE_CURRENT_LIST_DIR}/workspace.script)
set_tests_properties(paint_workspace PROPERTIES
  WORKING_DIRECTORY ${paint_workspace_folder} FIXTURES_REQUIRED paint_workspace_clean)

# Start-up with a damaged QVWAND.INI, put into the test's configuration
# folder before each run (the program may write it back).
set(paint_bad_settings_config ${CMAKE_BINARY_DIR}/test-config/paint_bad_settings)
file(MAKE_DIRECTORY ${paint_bad_settings_config})
add_test(NAME paint_bad_settings_file
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/bad_settings.ini ${paint_bad_settings_config}/QVWAND.INI)
set_tests_properties(paint_bad_settings_file PROPERTIES FIXTURES_SETUP paint_bad_settings_file)
qv_script_test(paint_bad_settings qvwand ${CMAKE_CURRENT_LIST_DIR}/bad_settings.script)
set_tests_properties(paint_bad_settings PROPERTIES FIXTURES_REQUIRED paint_bad_settings_file)

# A second process while the first one runs.
add_test(NAME paint_second_copy
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/second_copy.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_CURRENT_LIST_DIR}/second_copy.script ${CMAKE_BINARY_DIR}/test-config/paint_second_copy
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(paint_second_copy PROPERTIES TIMEOUT 120)

# The largest pictures, with the peak resident memory reported.
add_test(NAME paint_large_pictures
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/large_pictures_bench.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_CURRENT_LIST_DIR}/large_pictures.script ${CMAKE_BINARY_DIR}/test-config/paint_large_pictures
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(paint_large_pictures PROPERTIES TIMEOUT 600)

# The zoom grid at rate 4 on screens of two sizes, each snapshot checked
# after its run: every fourth column and row of the paint area is dark.
add_executable(paint_grid_check ${CMAKE_CURRENT_LIST_DIR}/grid_snapshot_check.cpp)
target_link_libraries(paint_grid_check PRIVATE qv_snapshot_image)
# Screen size, then a rectangle inside the paint area at that size.
set(paint_grid_screens "640x480|100,80,450,270" "1024x768|160,120,700,440")
foreach(screen IN LISTS paint_grid_screens)
  string(REPLACE "|" ";" parts "${screen}")
  list(GET parts 0 size)
  list(GET parts 1 area)
  string(REPLACE "x" ";" wh "${size}")
  list(GET wh 0 width)
  list(GET wh 1 height)
  string(REPLACE "," ";" area "${area}")
  set(name paint_zoom_grid_${size})
  set(folder ${CMAKE_BINARY_DIR}/paint-snapshots/${size})
  file(MAKE_DIRECTORY ${folder})
  qv_script_test(${name} qvwand ${CMAKE_CURRENT_LIST_DIR}/zoom_grid.script)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "QV_SCREENWIDTH=${width};QV_SCREENHEIGHT=${height}")
  set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${folder} FIXTURES_SETUP ${name})
  add_test(NAME ${name}_check COMMAND paint_grid_check ${folder}/paint_zoom_grid.png 4 ${area})
  set_tests_properties(${name}_check PROPERTIES FIXTURES_REQUIRED ${name})
endforeach()
