# The scanner link: File > Scan Image and the picture handed back.
set(QV_SCANNER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/scan_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scanner_link.cpp)
