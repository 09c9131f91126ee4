# KERNEL files: the DOS drive map, OpenFile and the _l calls, temporary file
# names and profile strings.
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/files/drive_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/current_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/dos_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/file_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/file_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/open_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/lfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/temp_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/profile.cpp
)

qv_test(file_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/file_open_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/file_path_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/file_temp_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/file_profile_test.cpp
)
