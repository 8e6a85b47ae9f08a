# ctest's check of the installed package (cmake -P): installs the build into a scratch
# prefix, configures and builds tests/consumer against it alone, and runs the program.
#   -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= [-DTOOLCHAIN=] [-DBUILD_TYPE=] [-DEMULATOR=a|b|c]
file(REMOVE_RECURSE ${WORK_DIR})

function(step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "failed (${rc}): ${shown}")
  endif()
endfunction()

step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
set(configure -S ${SOURCE_DIR}/tests/consumer -B ${WORK_DIR}/build
              -DFitscaler_DIR=${WORK_DIR}/prefix/lib/cmake/Fitscaler)
if(BUILD_TYPE)
  list(APPEND configure -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(TOOLCHAIN)
  list(APPEND configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
step(${CMAKE_COMMAND} ${configure})
step(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
if(TOOLCHAIN)
  set(program ${WORK_DIR}/build/consumer.exe)
else()
  set(program ${WORK_DIR}/build/consumer)
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
step(${emulator} ${program})

# The installed fitx runs its demo from the examples installed beside it, outside any checkout.
if(NOT TOOLCHAIN AND EXISTS ${WORK_DIR}/prefix/bin/fitx)
  step(${WORK_DIR}/prefix/bin/fitx run --out ${WORK_DIR}/demo)
endif()
