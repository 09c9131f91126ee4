# Unit tests of the picture files: the codecs on small cases, the readers
# and writers through the image store, the dispatch's guards of the files
# on disk, and round trips against independent tools.
qv_test(picture_files_test
  ${CMAKE_CURRENT_LIST_DIR}/../../shell/tests/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codec_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/round_trip_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bad_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_maker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hostile_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_guard_test.cpp
  LIBS qvwand_core)
qv_paint_resources(picture_files_test)
target_include_directories(picture_files_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../shell/tests)
target_compile_definitions(picture_files_test PRIVATE QV_FUZZ_CORPUS="${CMAKE_CURRENT_LIST_DIR}/../fuzz/corpus")

# The conversions after loading and the load questions.
qv_test(picture_load_test
  ${CMAKE_CURRENT_LIST_DIR}/../../shell/tests/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_conversion_test.cpp
  LIBS qvwand_core)
qv_paint_resources(picture_load_test)
target_include_directories(picture_load_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../shell/tests)
add_test(NAME picture_load_questions_through_program
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/load_questions_through_program.sh ${QV_BIN_DIR}/qvwand
          ${QV_BIN_DIR}/snapshot_pixels ${CMAKE_BINARY_DIR}/test-config/picture_load_questions_through_program
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(picture_load_questions_through_program PROPERTIES TIMEOUT 120)

# Open and Save through the program itself, headless.
add_test(NAME picture_files_save_through_program
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/save_through_program.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_SOURCE_DIR}/samples/SAMPLE.PCX ${CMAKE_BINARY_DIR}/test-config/picture_files_save_through_program
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(picture_files_save_through_program PROPERTIES TIMEOUT 120)

# Fuzz targets of the readers (libFuzzer): configure with clang and
# -DQV_FUZZ=ON, then run e.g. bin/fuzz_tiff_reader paint/files/fuzz/corpus/tiff.
option(QV_FUZZ "Build the libFuzzer targets of the picture readers" OFF)
if(QV_FUZZ)
  target_compile_options(qvwand_core PRIVATE -fsanitize=fuzzer-no-link,address)
  foreach(reader pcx tiff qdv)
    string(TOUPPER ${reader} extension)
    if(reader STREQUAL "tiff")
      set(extension TIF)
    endif()
    add_executable(fuzz_${reader}_reader ${CMAKE_CURRENT_LIST_DIR}/../fuzz/picture_fuzz.cpp)
    target_compile_definitions(fuzz_${reader}_reader PRIVATE QV_FUZZ_EXTENSION="${extension}")
    target_compile_options(fuzz_${reader}_reader PRIVATE -fsanitize=fuzzer,address)
    target_link_options(fuzz_${reader}_reader PRIVATE -fsanitize=fuzzer,address)
    target_link_libraries(fuzz_${reader}_reader PRIVATE qvwand_core qvplatform vnxlib)
    qv_paint_resources(fuzz_${reader}_reader)
  endforeach()
endif()

# Every picture kind through every format radio of the program's dialogs,
# read back and read by other tools; the guards of a save through the
# program (overwrite question, ".BMP", dotted folders, a full filesystem).
foreach(script formats_through_program save_guards_through_program)
  add_test(NAME picture_files_${script}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/${script}.sh ${QV_BIN_DIR}/qvwand
            ${CMAKE_BINARY_DIR}/test-config/picture_files_${script}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(picture_files_${script} PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endforeach()

# Palette files: sizes, round trip, refused files, a full disk.
qv_test(palette_file_test
  ${CMAKE_CURRENT_LIST_DIR}/../../shell/tests/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_file_test.cpp
  LIBS qvwand_core)
qv_paint_resources(palette_file_test)
target_include_directories(palette_file_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../shell/tests)
