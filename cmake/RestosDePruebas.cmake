# The check of the folders test programs make in /dev/shm or /tmp (tests/CMakeLists.txt):
# PASO=Empezar empties the register REGISTRO; PASO=NingunaQueda fails naming every folder noted
# there (each note holds its folder's path) that is still there. On a failure the folders and the register stay, to be looked at
# (and a rerun of the check fails again).
if(PASO STREQUAL "Empezar")
  file(REMOVE_RECURSE "${REGISTRO}")
  file(MAKE_DIRECTORY "${REGISTRO}")
  return()
endif()
file(GLOB nombres RELATIVE "${REGISTRO}" "${REGISTRO}/*")
list(LENGTH nombres anotadas)
set(quedan)
foreach(nombre IN LISTS nombres)
  file(READ "${REGISTRO}/${nombre}" carpeta)
  if(carpeta STREQUAL "")
    set(carpeta "/tmp/${nombre}")  # a note of an older test program
  endif()
  if(EXISTS "${carpeta}")
    list(APPEND quedan "${carpeta}")
  endif()
endforeach()
if(quedan)
  list(LENGTH quedan cuantas)
  list(JOIN quedan "\n  " lista)
  message(FATAL_ERROR "${cuantas} of the ${anotadas} folders the test programs made are still there:\n  ${lista}")
endif()
message(STATUS "${anotadas} folders made by the test programs, none left")
file(REMOVE_RECURSE "${REGISTRO}")
