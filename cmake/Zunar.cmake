# Precompiled headers: the standard, Qt and test headers most units include, parsed once in place
# of once per unit. They hold system headers only, named with <> so that no absolute path reaches
# the compiler cache's key. Every unit must still include what it uses: clang-tidy checks each unit
# without them.
set(ZUNAR_PCH_STD <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <set> <string> <thread> <vector>)
set(ZUNAR_PCH_QT <QObject> <QString> <QTimer> <QPointer> <QCoreApplication>)
set(ZUNAR_PCH_WIDGETS <QWidget> <QPainter> <QPainterPath> <QEvent> <QMouseEvent> <QVBoxLayout> <QHBoxLayout>
  <QLabel> <QApplication>)
set(ZUNAR_PCH_std ${ZUNAR_PCH_STD})
set(ZUNAR_PCH_qt ${ZUNAR_PCH_STD} ${ZUNAR_PCH_QT})
set(ZUNAR_PCH_widgets ${ZUNAR_PCH_STD} ${ZUNAR_PCH_QT} ${ZUNAR_PCH_WIDGETS})
set(ZUNAR_PCH_pruebas ${ZUNAR_PCH_STD} ${ZUNAR_PCH_QT} <gtest/gtest.h>)
set(ZUNAR_PCH_pruebas_graficas ${ZUNAR_PCH_STD} ${ZUNAR_PCH_QT} ${ZUNAR_PCH_WIDGETS} <gtest/gtest.h> <QTest>)
set(ZUNAR_PCH_LIBS_std "")
set(ZUNAR_PCH_LIBS_qt Qt6::Core Qt6::DBus Qt6::Network)
set(ZUNAR_PCH_LIBS_widgets Qt6::Widgets Qt6::DBus Qt6::Network)
set(ZUNAR_PCH_LIBS_pruebas Qt6::Core Qt6::DBus Qt6::Network GTest::gtest)
set(ZUNAR_PCH_LIBS_pruebas_graficas Qt6::Widgets Qt6::Test Qt6::DBus Qt6::Network GTest::gtest)

# zunar_precompilar(OBJETIVO CLASE): the target uses the precompiled headers of its class (std, qt,
# widgets, pruebas, pruebas_graficas). With GCC one header per class serves every target of that
# class (each took a minute to build on its own); -Winvalid-pch turns a header GCC refuses for a
# target (different flags) into a warning, an error in CI. Clang refuses one built with other
# definitions outright: there each target builds its own.
function(zunar_precompilar objetivo clase)
  if(NOT ZUNAR_PCH)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${objetivo} PRIVATE ${ZUNAR_PCH_${clase}})
    # Without the build time inside, the same header gives the same file, and the units that use
    # it hit the compiler cache when the build folder is made again.
    target_compile_options(${objetivo} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    return()
  endif()
  set(donante zunar_pch_${clase})
  if(NOT TARGET ${donante})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch/${donante}.cpp CONTENT "// The unit that builds ${donante}'s precompiled header.\n")
    add_library(${donante} OBJECT ${PROJECT_BINARY_DIR}/pch/${donante}.cpp)
    target_link_libraries(${donante} PRIVATE ${ZUNAR_PCH_LIBS_${clase}})
    target_precompile_headers(${donante} PRIVATE ${ZUNAR_PCH_${clase}})
    target_compile_options(${donante} PRIVATE -Winvalid-pch)
  endif()
  target_precompile_headers(${objetivo} REUSE_FROM ${donante})
  target_compile_options(${objetivo} PRIVATE -Winvalid-pch)
endfunction()

# zunar_en_lotes(OBJETIVO): the target's .cpp files compiled in batches, written here with paths
# relative to the source root so that a compiler cache serves a clone in another folder. A batch
# holds files of one folder only, so a new file reshuffles its folder's batches alone. Names in a
# .cpp's anonymous namespace must differ from those of the other files of its folder. A file that
# includes Xlib (whose macros break any Qt header after them) is compiled on its own, and so is one
# with definitions of its own (set in its folder's CMakeLists.txt: the batches are made when that
# file has been read) and one generated into the build folder (it names this clone's paths).
function(zunar_en_lotes objetivo)
  if(NOT ZUNAR_LOTES)
    return()
  endif()
  get_target_property(fuentes ${objetivo} SOURCES)
  set(porCarpeta)
  foreach(fuente IN LISTS fuentes)
    if(NOT fuente MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(ruta ${fuente} ABSOLUTE)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${ruta} generado)
    if(generado)
      continue()
    endif()
    file(STRINGS ${ruta} conX11 REGEX "#include [<\"](X11/|apoyo/CapturaX\\.h)")
    get_source_file_property(definiciones ${ruta} COMPILE_DEFINITIONS)
    if(conX11 OR definiciones)
      continue()
    endif()
    file(RELATIVE_PATH relativa ${PROJECT_SOURCE_DIR} ${ruta})
    get_filename_component(carpeta ${relativa} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${carpeta}" clave)
    list(APPEND lotes_${clave} ${relativa})
    list(APPEND porCarpeta ${clave})
    set_source_files_properties(${ruta} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
  list(REMOVE_DUPLICATES porCarpeta)
  set(generados)
  foreach(clave IN LISTS porCarpeta)
    list(SORT lotes_${clave})
    set(n 0)
    set(i 0)
    set(texto "")
    list(LENGTH lotes_${clave} total)
    foreach(relativa IN LISTS lotes_${clave})
      string(APPEND texto "#include \"${relativa}\"\n")
      math(EXPR n "${n} + 1")
      math(EXPR quedan "${total} - ${i} * ${ZUNAR_TAMANO_DE_LOTE} - ${n}")
      if(n EQUAL ZUNAR_TAMANO_DE_LOTE OR quedan EQUAL 0)
        set(lote ${CMAKE_CURRENT_BINARY_DIR}/lotes/${objetivo}/${clave}_${i}.cpp)
        file(CONFIGURE OUTPUT ${lote} CONTENT "// Generated by cmake/Zunar.cmake: a batch of ${objetivo}.\n${texto}")
        list(APPEND generados ${lote})
        math(EXPR i "${i} + 1")
        set(n 0)
        set(texto "")
      endif()
    endforeach()
  endforeach()
  target_sources(${objetivo} PRIVATE ${generados})
  target_include_directories(${objetivo} PRIVATE ${PROJECT_SOURCE_DIR})
  # A fixture in an anonymous namespace lies in the batch itself, not in a header: no fault there.
  target_compile_options(${objetivo} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# zunar_capa(NOMBRE [SIN_QT] [LIBS ...]): one static library per layer (or per library inside a
# layer), built from every .cpp in its folder, so adding a file needs no CMake edit. A subfolder
# with a CMakeLists.txt of its own is a library of its own and is left out. SIN_QT: the library
# links no Qt and runs no moc.
function(zunar_capa nombre)
  cmake_parse_arguments(ARG "SIN_QT" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # An executable's main() is built with the executable, not with its library.
  list(FILTER fuentes EXCLUDE REGEX "/main\\.cpp$")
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
  # Deferred to the end of the folder's CMakeLists.txt; the name is expanded now, not then.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL zunar_en_lotes [[${nombre}]])")
  if(ARG_SIN_QT)
    zunar_precompilar(${nombre} std)
    return()
  endif()
  if("Qt6::Widgets" IN_LIST ARG_LIBS)
    zunar_precompilar(${nombre} widgets)
  else()
    zunar_precompilar(${nombre} qt)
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
