# The interface's catalogues: recursos/traducciones/zunar_<idioma>.ts made into .qm files by
# lrelease, in "traducciones" beside the target's program. The program looks every text up by its
# Spanish source alone, so the messages of all contexts are put under one ("zunar") first, in a copy
# made when CMake runs (again whenever a .ts changes).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(ZUNAR_IDIOMAS en pt_BR de ja ko)

function(zunar_traducciones objetivo)
  set(planos)
  foreach(idioma IN LISTS ZUNAR_IDIOMAS)
    set(ts ${PROJECT_SOURCE_DIR}/recursos/traducciones/zunar_${idioma}.ts)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ts})
    file(READ ${ts} texto)
    string(REGEX REPLACE "<name>[^<]*</name>" "<name>zunar</name>" texto "${texto}")
    set(plano ${CMAKE_CURRENT_BINARY_DIR}/traducciones-planas/zunar_${idioma}.ts)
    # Rewritten only when it changed, so a new configure rebuilds nothing.
    file(WRITE ${plano}.nuevo "${texto}")
    file(COPY_FILE ${plano}.nuevo ${plano} ONLY_IF_DIFFERENT)
    file(REMOVE ${plano}.nuevo)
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
