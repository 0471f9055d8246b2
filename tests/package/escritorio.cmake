# The desktop entry passes the freedesktop validator, and the .dif file type
# compiles into a MIME database whose magic matches a real system file.
# cmake -DSOURCE_DIR= -DWORK_DIR= -DSYSTEM= -P escritorio.cmake

function(ejecutar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "failed (${estado}): ${ARGN}\n${salida}")
  endif()
endfunction()

ejecutar(desktop-file-validate ${SOURCE_DIR}/packaging/brumiax.desktop)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/packages)
configure_file(${SOURCE_DIR}/packaging/brumiax-mime.xml ${WORK_DIR}/packages/brumiax.xml COPYONLY)
ejecutar(update-mime-database ${WORK_DIR})
file(READ ${WORK_DIR}/globs2 globos)
if(NOT globos MATCHES "application/x-brumiax-system:\\*\\.dif")
  message(FATAL_ERROR "the .dif glob is not in the database:\n${globos}")
endif()

# The magic: the header text "BRUMIAX" after the version mark and its length.
file(READ ${SYSTEM} cabecera OFFSET 9 LIMIT 7 HEX)
if(NOT cabecera STREQUAL "4252554d494158")
  message(FATAL_ERROR "a system file does not hold BRUMIAX at offset 9 (bytes ${cabecera})")
endif()
