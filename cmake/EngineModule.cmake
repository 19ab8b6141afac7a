# engine_module(NAME SOURCES ... [DEPS engine_x ...] [PRIVATE_LIBS ...])
# Declares one engine module as a static library target engine_<NAME>. DEPS are other
# engine modules (public, since their types appear in this module's headers); PRIVATE_LIBS
# are the third-party libraries the module wraps, kept private so nothing above sees them.
function(engine_module name)
    cmake_parse_arguments(M "" "" "SOURCES;DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(engine_${name} STATIC ${M_SOURCES})
    target_include_directories(engine_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(engine_${name} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
    set_property(GLOBAL APPEND PROPERTY IRONESCORT_ENGINE_MODULES engine_${name})
endfunction()
