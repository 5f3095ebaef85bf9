# The check of the folders test programs make in /dev/shm or /tmp (tests/CMakeLists.txt):
# PASO=Empezar empties the register REGISTRO; PASO=NingunaQueda fails naming every folder noted
# there (each note holds its folder's path) that is still there although the program that made it
# ended by itself (its mark "<note>.fin" is there): that program, or a child it left running, left
# it behind. A folder whose program never ended by itself (a try CTest killed at its timeout, a
# crash: CTest counts those tries already) is removed and named in one line, without failing.
# On a failure the folders and the register stay, to be looked at (and a rerun of the check fails again).
if(PASO STREQUAL "Empezar")
  file(REMOVE_RECURSE "${REGISTRO}")
  file(MAKE_DIRECTORY "${REGISTRO}")
  return()
endif()
file(GLOB nombres RELATIVE "${REGISTRO}" "${REGISTRO}/*")
list(FILTER nombres EXCLUDE REGEX "\\.fin$")
list(LENGTH nombres anotadas)
set(quedan)
set(cortadas)
foreach(nombre IN LISTS nombres)
  file(READ "${REGISTRO}/${nombre}" carpeta)
  if(carpeta STREQUAL "")
    set(carpeta "/tmp/${nombre}")  # a note of an older test program
  endif()
  if(NOT EXISTS "${carpeta}")
    continue()
  endif()
  if(EXISTS "${REGISTRO}/${nombre}.fin")
    list(APPEND quedan "${carpeta}")
  else()
    list(APPEND cortadas "${carpeta}")
  endif()
endforeach()
if(cortadas)
  file(REMOVE_RECURSE ${cortadas})
  list(LENGTH cortadas cuantas)
  list(JOIN cortadas " " lista)
  message(STATUS "${cuantas} folders of tries that never ended by themselves (killed at their timeout, or crashed) removed: ${lista}")
endif()
if(quedan)
  list(LENGTH quedan cuantas)
  list(JOIN quedan "\n  " lista)
  message(FATAL_ERROR "${cuantas} of the ${anotadas} folders the test programs made are still there:\n  ${lista}")
endif()
message(STATUS "${anotadas} folders made by the test programs, none left")
file(REMOVE_RECURSE "${REGISTRO}")
