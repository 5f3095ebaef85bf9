# Test discovery: one CTest test per gtest suite, named `<label>.Suite.*` and run as one process
# (`--gtest_filter=Suite.*`);
# tests/apoyo/AislamientoPorPrueba gives each test in it the fresh folders and defaults it would have
# in a process of its own. Starting a test program costs more than most tests, so this is most of
# the suite's time. A failing test is still named in the output ("[  FAILED  ] Suite.Test"), and
# "--repeat until-pass" runs the whole suite again.
# Suites whose tests need a process each (they fork, send signals, or check what the process leaves
# at exit) are listed in EN_SU_PROCESO and keep one CTest test per gtest test, named Suite.Test as
# before; so does every suite when ZUNAR_UNA_PRUEBA_POR_PROCESO is set in ctest's environment.
# Disabled tests stay one CTest test each, marked DISABLED.
# Every test needs the fixture "carpetas_de_prueba" (tests/CMakeLists.txt): its programs note the
# folders they make in /tmp, and a check run after them all fails naming any left behind.
set(_zunar_pruebas_por_suite "${CMAKE_CURRENT_LIST_FILE}")
set(ZUNAR_REGISTRO_DE_CARPETAS "${CMAKE_BINARY_DIR}/Testing/carpetas-de-prueba")

# zunar_descubrir_pruebas(<programa> ETIQUETA <label> TIEMPO <s per test>
#                         [TODAS_EN_SU_PROCESO] [EN_SU_PROCESO <suite>...] [A_SOLAS <Suite.Test>...]
#                         [EN_X <regex>])
# Suites whose name matches EN_X start the built program under a private X server: they get the
# label "Xvfb" too, so a run can leave them out (.ci/run's sanitizer pass on a small machine).
# A test listed in A_SOLAS loads the machine as a desktop would (tens of clients a minute) and
# judges what it sees: it runs alone, nothing else beside it (RUN_SERIAL).
function(zunar_descubrir_pruebas programa)
  cmake_parse_arguments(P "TODAS_EN_SU_PROCESO" "ETIQUETA;TIEMPO;EN_X" "EN_SU_PROCESO;A_SOLAS" ${ARGN})
  set(lista "${CMAKE_CURRENT_BINARY_DIR}/${programa}_pruebas.cmake")
  string(REPLACE ";" "," propias "${P_EN_SU_PROCESO}")
  string(REPLACE ";" "," solas "${P_A_SOLAS}")
  add_custom_command(TARGET ${programa} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -D "PROGRAMA=$<TARGET_FILE:${programa}>" -D "LISTA=${lista}"
            -D "ETIQUETA=${P_ETIQUETA}" -D "TIEMPO=${P_TIEMPO}" -D "EN_SU_PROCESO=${propias}"
            -D "TODAS=${P_TODAS_EN_SU_PROCESO}" -D "A_SOLAS=${solas}" -D "EN_X=${P_EN_X}"
            -D "CARPETA=${CMAKE_CURRENT_BINARY_DIR}"
            -D "REGISTRO=${ZUNAR_REGISTRO_DE_CARPETAS}" -P "${_zunar_pruebas_por_suite}"
    BYPRODUCTS "${lista}"
    VERBATIM)
  set(incluir "${CMAKE_CURRENT_BINARY_DIR}/${programa}_incluir.cmake")
  file(WRITE "${incluir}" "if(EXISTS \"${lista}\")\n  include(\"${lista}\")\nelse()\n  add_test(${programa}_SIN_CONSTRUIR ${programa}_SIN_CONSTRUIR)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${incluir}")
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE OR NOT DEFINED PROGRAMA)
  return()
endif()

# ---- Run after each link: list the program's tests and write its CTest file. ----
execute_process(COMMAND "${PROGRAMA}" --gtest_list_tests WORKING_DIRECTORY "${CARPETA}" TIMEOUT 120
                OUTPUT_VARIABLE salida RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} --gtest_list_tests: ${resultado}\n${salida}")
endif()
string(REPLACE "," ";" propias "${EN_SU_PROCESO}")
string(REPLACE "," ";" solas "${A_SOLAS}")
string(REPLACE "\n" ";" lineas "${salida}")

set(suites)
foreach(linea IN LISTS lineas)
  if(linea MATCHES "^  ([^ ]+)")
    set(prueba "${CMAKE_MATCH_1}")
    list(APPEND "pruebas_${suite}" "${prueba}")
  elseif(linea MATCHES "^([^ ]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
  endif()
endforeach()

# The labels of a suite's tests: the program's, and "Xvfb" for those that start it under X.
macro(etiquetas_de suite)
  set(etiquetas "${ETIQUETA}")
  if(NOT EN_X STREQUAL "" AND "${suite}" MATCHES "${EN_X}")
    set(etiquetas "${ETIQUETA};Xvfb")
  endif()
endmacro()

set(comunes "FIXTURES_REQUIRED carpetas_de_prueba ENVIRONMENT [==[ZUNAR_REGISTRO_DE_CARPETAS=${REGISTRO}]==]")
set(por_prueba "")  # every test a process: as the suites listed in EN_SU_PROCESO
set(por_suite "")
macro(una_por_prueba destino suite prueba)
  string(REGEX REPLACE "^DISABLED_" "" nombre_suite "${suite}")
  string(REGEX REPLACE "^DISABLED_" "" nombre_prueba "${prueba}")
  etiquetas_de("${nombre_suite}")
  string(APPEND ${destino} "  add_test([==[${nombre_suite}.${nombre_prueba}]==] [==[${PROGRAMA}]==] [==[--gtest_filter=${suite}.${prueba}]==] --gtest_also_run_disabled_tests)\n"
    "  math(EXPR zunar_tiempo \"${TIEMPO} * \${zunar_factor}\")\n"
    "  set_tests_properties([==[${nombre_suite}.${nombre_prueba}]==] PROPERTIES WORKING_DIRECTORY [==[${CARPETA}]==] SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] TIMEOUT \${zunar_tiempo} LABELS [==[${etiquetas}]==] ${comunes})\n")
  if(suite MATCHES "^DISABLED_" OR prueba MATCHES "^DISABLED_")
    string(APPEND ${destino} "  set_tests_properties([==[${nombre_suite}.${nombre_prueba}]==] PROPERTIES DISABLED TRUE)\n")
  endif()
  list(FIND solas "${nombre_suite}.${nombre_prueba}" sola)
  if(NOT sola EQUAL -1)
    string(APPEND ${destino} "  set_tests_properties([==[${nombre_suite}.${nombre_prueba}]==] PROPERTIES RUN_SERIAL TRUE)\n")
  endif()
endmacro()

set(total 0)
foreach(suite IN LISTS suites)
  set(activas 0)
  foreach(prueba IN LISTS "pruebas_${suite}")
    una_por_prueba(por_prueba "${suite}" "${prueba}")
    list(FIND propias "${suite}" propia)
    if(TODAS OR NOT propia EQUAL -1 OR suite MATCHES "^DISABLED_" OR prueba MATCHES "^DISABLED_")
      una_por_prueba(por_suite "${suite}" "${prueba}")
    else()
      math(EXPR activas "${activas} + 1")
    endif()
  endforeach()
  if(activas GREATER 0)
    # Each test keeps its own guard time; a suite gets that of its first test and a minute more per test.
    math(EXPR tiempo "${TIEMPO} + 60 * (${activas} - 1)")
    etiquetas_de("${suite}")
    # Named after the program's label as well: two programs may hold a suite of the same name.
    string(APPEND por_suite "  add_test([==[${ETIQUETA}.${suite}.*]==] [==[${PROGRAMA}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "  math(EXPR zunar_tiempo \"${tiempo} * \${zunar_factor}\")\n"
      "  set_tests_properties([==[${ETIQUETA}.${suite}.*]==] PROPERTIES WORKING_DIRECTORY [==[${CARPETA}]==] TIMEOUT \${zunar_tiempo} LABELS [==[${etiquetas}]==] ${comunes})\n")
  endif()
endforeach()

# The guard times are for the release build on a machine of its own: ZUNAR_FACTOR_DE_TIEMPO in
# ctest's environment (a whole number, scripts/correr-pruebas.sh) multiplies them.
file(WRITE "${LISTA}" "# Written by cmake/PruebasPorSuite.cmake after ${PROGRAMA} was linked.\n"
  "set(zunar_factor 1)\nif(\"\$ENV{ZUNAR_FACTOR_DE_TIEMPO}\" MATCHES \"^[1-9][0-9]*$\")\n"
  "  set(zunar_factor \"\$ENV{ZUNAR_FACTOR_DE_TIEMPO}\")\nendif()\n"
  "if(DEFINED ENV{ZUNAR_UNA_PRUEBA_POR_PROCESO})\n${por_prueba}else()\n${por_suite}endif()\n")
