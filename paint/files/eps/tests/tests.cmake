# The EPS writer's tests: tags, grey table and rows on small cases; saved
# files rendered by Ghostscript; broken templates and full disks.
qv_test(eps_writer_test
  ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/picture_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eps_writer_test.cpp
  LIBS qvwand_core)
qv_paint_resources(eps_writer_test)
target_include_directories(eps_writer_test PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests ${CMAKE_CURRENT_LIST_DIR}/../../tests)

# Save As EPS through the program itself, headless, rendered by Ghostscript.
add_test(NAME eps_through_program
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/eps_through_program.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_SOURCE_DIR}/samples/SAMPLE.PCX ${CMAKE_BINARY_DIR}/test-config/eps_through_program
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(eps_through_program PROPERTIES TIMEOUT 120)
