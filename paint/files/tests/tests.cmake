# Unit tests of the picture files: the codecs on small cases, the readers
# and writers through the image store, the dispatch's guards of the files
# on disk, and round trips against independent tools.
qv_test(picture_files_test
  ${CMAKE_CURRENT_LIST_DIR}/codec_test.cpp
  LIBS qvwand_core)
qv_paint_resources(picture_files_test)
