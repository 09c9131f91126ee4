# Pictures on disk: PCX, QDV and TIFF readers and writers, their codecs,
# and the open and save dispatch.
set(QV_FILES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_questions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lzw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packbits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qdv_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/row_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_write.cpp)
