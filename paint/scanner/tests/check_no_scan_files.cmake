# Fails when a scan file is left in FOLDER.
file(GLOB left "${FOLDER}/*.TIF" "${FOLDER}/*.tif")
if(left)
  message(FATAL_ERROR "scan files left behind: ${left}")
endif()
