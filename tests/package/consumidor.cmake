# Installs the library into a fresh prefix, then builds the example program
# against it twice, with find_package and with pkg-config, and runs both.
# cmake -DBUILD_DIR= -DEXAMPLE_DIR= -DWORK_DIR= -DCXX= -DCXX_FLAGS= -DSYSTEM= -P consumidor.cmake

function(ejecutar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "failed (${estado}): ${ARGN}\n${salida}")
  endif()
  set(salida "${salida}" PARENT_SCOPE)
endfunction()

function(comprobar_ejecucion programa)
  ejecutar(${programa} ${SYSTEM} 0.25)
  if(NOT salida MATCHES "input Ambient \\[0, 1\\], 3 sets" OR NOT salida MATCHES "Power = 0\\.[0-9]+")
    message(FATAL_ERROR "unexpected output of ${programa}:\n${salida}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefijo ${WORK_DIR}/prefix)
ejecutar(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefijo} --component Development)

ejecutar(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G Ninja
  -DCMAKE_PREFIX_PATH=${prefijo} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
ejecutar(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
comprobar_ejecucion(${WORK_DIR}/build/evaluate)

file(GLOB_RECURSE pc ${prefijo}/*/brumiax.pc)
get_filename_component(carpeta_pc "${pc}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${carpeta_pc})
ejecutar(pkg-config --cflags --libs brumiax)
string(STRIP "${salida}" banderas)
separate_arguments(banderas UNIX_COMMAND "${banderas}")
separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS}")
ejecutar(${CXX} -std=c++17 ${extra} ${EXAMPLE_DIR}/evaluate.cpp ${banderas} -o ${WORK_DIR}/evaluate-pkg-config)
comprobar_ejecucion(${WORK_DIR}/evaluate-pkg-config)
