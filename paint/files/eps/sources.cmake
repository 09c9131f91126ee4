# The EPS writer and its template "EPS.DAT", which lives beside the program
# (OpenFile finds it in the executable's folder).
set(QV_EPS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/eps_writer.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/EPS.DAT ${QV_BIN_DIR}/EPS.DAT COPYONLY)
