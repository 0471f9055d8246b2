# Installs the library into a fresh prefix, exports a system as a C++ program
# with the command-line tool, then builds that program against the prefix
# twice, with find_package (brumiax::runtime) and with pkg-config
# (brumiax-runtime), and runs both on one input.
# cmake -DBUILD_DIR= -DEXAMPLE_DIR= -DWORK_DIR= -DCLI= -DCXX= -DCXX_FLAGS= -DSYSTEM= -P exportado.cmake

function(ejecutar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "failed (${estado}): ${ARGN}\n${salida}")
  endif()
  set(salida "${salida}" PARENT_SCOPE)
endfunction()

# The program asks for the input, prints the output and asks whether to go on.
function(comprobar_ejecucion programa)
  file(WRITE ${WORK_DIR}/entrada.txt "0.25\nn\n")
  execute_process(COMMAND ${programa} INPUT_FILE ${WORK_DIR}/entrada.txt
    RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(NOT estado EQUAL 0 OR NOT salida MATCHES "Ambient : Power : 0\\.[0-9]+\n")
    message(FATAL_ERROR "unexpected output of ${programa} (${estado}):\n${salida}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefijo ${WORK_DIR}/prefix)
ejecutar(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefijo} --component Development)

ejecutar(${CLI} import ${SYSTEM} -o ${WORK_DIR}/sistema.dif)
ejecutar(${CLI} export cpp ${WORK_DIR}/sistema.dif -o ${WORK_DIR}/sistema.cpp)

ejecutar(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/build -G Ninja
  -DCMAKE_PREFIX_PATH=${prefijo} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  -DEXPORTED_PROGRAM=${WORK_DIR}/sistema.cpp)
ejecutar(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
comprobar_ejecucion(${WORK_DIR}/build/system)

file(GLOB_RECURSE pc ${prefijo}/*/brumiax-runtime.pc)
get_filename_component(carpeta_pc "${pc}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${carpeta_pc})
ejecutar(pkg-config --cflags --libs brumiax-runtime)
string(STRIP "${salida}" banderas)
separate_arguments(banderas UNIX_COMMAND "${banderas}")
separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS}")
ejecutar(${CXX} -std=c++17 ${extra} ${WORK_DIR}/sistema.cpp ${banderas} -o ${WORK_DIR}/sistema-pkg-config)
comprobar_ejecucion(${WORK_DIR}/sistema-pkg-config)
