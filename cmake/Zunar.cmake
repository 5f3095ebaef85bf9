# Precompiled headers: the standard, Qt and test headers most units include, parsed once per target
# in place of once per unit. They hold system headers only (and, in the test programs, the shared
# test scaffolding), named with <> so that no absolute path reaches the compiler cache's key.
# Every unit must still include what it uses: clang-tidy checks each unit without them.
set(ZUNAR_PCH_STD <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <set> <string> <thread> <vector>)
set(ZUNAR_PCH_QT <QObject> <QString> <QTimer> <QPointer> <QCoreApplication>)
set(ZUNAR_PCH_WIDGETS <QWidget> <QPainter> <QPainterPath> <QEvent> <QMouseEvent> <QVBoxLayout> <QHBoxLayout>
  <QLabel> <QApplication>)
function(zunar_precompilar objetivo)
  if(ZUNAR_PCH)
    target_precompile_headers(${objetivo} PRIVATE ${ARGN})
  endif()
endfunction()

# zunar_capa(NOMBRE [SIN_QT] [LIBS ...]): one static library per layer (or per library inside a
# layer), built from every .cpp in its folder, so adding a file needs no CMake edit. A subfolder
# with a CMakeLists.txt of its own is a library of its own and is left out. SIN_QT: the library
# links no Qt and runs no moc.
function(zunar_capa nombre)
  cmake_parse_arguments(ARG "SIN_QT" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Headers are listed too so moc sees a new QObject header without a fresh configure.
  file(GLOB_RECURSE cabeceras CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE propias CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(propia ${propias})
    get_filename_component(carpeta ${propia} DIRECTORY)
    list(FILTER fuentes EXCLUDE REGEX "^${carpeta}/")
    list(FILTER cabeceras EXCLUDE REGEX "^${carpeta}/")
  endforeach()
  if(NOT fuentes)
    # A layer that has no code yet still links.
    set(vacio ${CMAKE_CURRENT_BINARY_DIR}/${nombre}_vacio.cpp)
    file(WRITE ${vacio} "// empty layer\n")
    set(fuentes ${vacio})
  endif()
  add_library(${nombre} STATIC ${fuentes} ${cabeceras})
  target_include_directories(${nombre} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${nombre} PUBLIC ${ARG_LIBS})
  if(ARG_SIN_QT)
    zunar_precompilar(${nombre} ${ZUNAR_PCH_STD})
    return()
  endif()
  if("Qt6::Widgets" IN_LIST ARG_LIBS)
    zunar_precompilar(${nombre} ${ZUNAR_PCH_STD} ${ZUNAR_PCH_QT} ${ZUNAR_PCH_WIDGETS})
  else()
    zunar_precompilar(${nombre} ${ZUNAR_PCH_STD} ${ZUNAR_PCH_QT})
  endif()
  set_target_properties(${nombre} PROPERTIES AUTOMOC ON)
  # With Ninja, moc's timestamp does not notice files added by a re-glob: when the list of files
  # changes, drop the timestamp so moc runs again.
  set(lista ${CMAKE_CURRENT_BINARY_DIR}/${nombre}_archivos.txt)
  string(REPLACE ";" "\n" contenido "${fuentes};${cabeceras}")
  set(viejo "")
  if(EXISTS ${lista})
    file(READ ${lista} viejo)
  endif()
  if(NOT viejo STREQUAL contenido)
    file(WRITE ${lista} "${contenido}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${nombre}_autogen/timestamp)
  endif()
endfunction()
