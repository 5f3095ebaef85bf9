# The interface's catalogues: recursos/traducciones/zunar_<idioma>.ts made into .qm files by
# lrelease, in "traducciones" beside the target's program. The program looks every text up by its
# Spanish source alone, so the messages of all contexts are put under one ("zunar") first, in a copy
# made when CMake runs (again whenever a .ts changes). Spanish's holds only the plural texts' forms.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(ZUNAR_IDIOMAS es en pt_BR de ja ko)

# One catalogue with every message under the context "zunar", each source text once: a text used
# in several contexts keeps its first entry (lrelease would drop the others, warning at every build).
# Written only when it changed, so a new configure rebuilds nothing.
function(zunar_aplanar_catalogo ts plano)
  file(READ ${ts} texto)
  # Made a CMake list of the text between messages and the messages, with the list's own
  # characters put aside.
  string(REPLACE ";" "@zpc@" texto "${texto}")
  string(REPLACE "[" "@zca@" texto "${texto}")
  string(REPLACE "]" "@zcc@" texto "${texto}")
  string(REGEX REPLACE "<name>[^<]*</name>" "<name>zunar</name>" texto "${texto}")
  string(REPLACE "<message" ";<message" texto "${texto}")
  string(REPLACE "</message>" "</message>;" texto "${texto}")
  set(partes)
  foreach(parte IN LISTS texto)
    if(parte MATCHES "^<message")
      string(REGEX MATCH "<source>[^<]*</source>(\n *<comment>[^<]*</comment>)?" clave "${parte}")
      string(MD5 clave "${clave}")
      if(DEFINED visto_${clave})
        continue()
      endif()
      set(visto_${clave} 1)
    endif()
    string(APPEND partes "${parte}")
  endforeach()
  string(REPLACE "@zpc@" ";" partes "${partes}")
  string(REPLACE "@zca@" "[" partes "${partes}")
  string(REPLACE "@zcc@" "]" partes "${partes}")
  file(WRITE ${plano}.nuevo "${partes}")
  file(COPY_FILE ${plano}.nuevo ${plano} ONLY_IF_DIFFERENT)
  file(REMOVE ${plano}.nuevo)
endfunction()

foreach(idioma IN LISTS ZUNAR_IDIOMAS)
  set(ts ${PROJECT_SOURCE_DIR}/recursos/traducciones/zunar_${idioma}.ts)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ts})
  zunar_aplanar_catalogo(${ts} ${PROJECT_BINARY_DIR}/traducciones-planas/zunar_${idioma}.ts)
endforeach()

function(zunar_traducciones objetivo)
  set(planos)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/traducciones-planas)
  foreach(idioma IN LISTS ZUNAR_IDIOMAS)
    # A copy per folder: the catalogue's output folder is a property of the file in this folder.
    set(plano ${CMAKE_CURRENT_BINARY_DIR}/traducciones-planas/zunar_${idioma}.ts)
    file(COPY_FILE ${PROJECT_BINARY_DIR}/traducciones-planas/zunar_${idioma}.ts ${plano} ONLY_IF_DIFFERENT)
    set_source_files_properties(${plano} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/traducciones)
    list(APPEND planos ${plano})
  endforeach()
  qt_add_lrelease(${objetivo} TS_FILES ${planos} NO_GLOBAL_TARGET OPTIONS -silent QM_FILES_OUTPUT_VARIABLE qm)
  # Both programs build the same catalogues; one set is installed, where both look
  # (<prefix>/share/zunar/traducciones, beside <prefix>/bin).
  get_property(instalados GLOBAL PROPERTY ZUNAR_TRADUCCIONES_INSTALADAS)
  if(NOT instalados)
    set_property(GLOBAL PROPERTY ZUNAR_TRADUCCIONES_INSTALADAS TRUE)
    install(FILES ${qm} DESTINATION share/zunar/traducciones)
  endif()
endfunction()
