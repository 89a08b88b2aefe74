# The module libraries (see tarvo_module in CMakeLists.txt). Included by the
# build and by the link probe of tests/layering, which builds one module
# again with a call upward added.
#
# TARVO_SOURCE_ROOT: the folder holding src/ (the project's own by default).
# TARVO_MODULES: the modules declared so far, from the bottom up.
if(NOT TARVO_SOURCE_ROOT)
  set(TARVO_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
endif()
set(TARVO_MODULES)

function(tarvo_module name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${TARVO_SOURCE_ROOT}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(below IN LISTS ARGN)
    if(NOT below IN_LIST TARVO_MODULES)
      message(FATAL_ERROR "tarvo_module(${name}): ${below} is not declared before it")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY TARVO_BELOW_${name} ${ARGN})
  list(TRANSFORM ARGN PREPEND tarvo_ OUTPUT_VARIABLE below_static)
  list(TRANSFORM ARGN PREPEND tarvo_ OUTPUT_VARIABLE below_shared)
  list(TRANSFORM below_shared APPEND _shared)
  if(sources)
    # Compiled once; the static and the shared library are made of the same
    # objects.
    add_library(tarvo_${name}_objects OBJECT ${sources})
    target_include_directories(tarvo_${name}_objects PUBLIC ${TARVO_SOURCE_ROOT}/src)
    if(TARVO_SHARED_MODULES)
      set_target_properties(tarvo_${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    add_library(tarvo_${name} STATIC $<TARGET_OBJECTS:tarvo_${name}_objects>)
    target_include_directories(tarvo_${name} PUBLIC ${TARVO_SOURCE_ROOT}/src)
    target_link_libraries(tarvo_${name} PUBLIC ${below_static})
    if(TARVO_SHARED_MODULES)
      add_library(tarvo_${name}_shared SHARED $<TARGET_OBJECTS:tarvo_${name}_objects>)
      target_include_directories(tarvo_${name}_shared PUBLIC ${TARVO_SOURCE_ROOT}/src)
      # PRIVATE: a module above links this one's dependencies only if it
      # names them itself.
      target_link_libraries(tarvo_${name}_shared PRIVATE ${below_shared})
      target_link_options(tarvo_${name}_shared PRIVATE -Wl,--no-undefined)
    endif()
  else()  # a module still to be written
    add_library(tarvo_${name} INTERFACE)
    target_include_directories(tarvo_${name} INTERFACE ${TARVO_SOURCE_ROOT}/src)
    target_link_libraries(tarvo_${name} INTERFACE ${below_static})
    if(TARVO_SHARED_MODULES)
      add_library(tarvo_${name}_shared INTERFACE)
      target_include_directories(tarvo_${name}_shared INTERFACE ${TARVO_SOURCE_ROOT}/src)
    endif()
  endif()
  set(TARVO_MODULES ${TARVO_MODULES} ${name} PARENT_SCOPE)
endfunction()

# tarvo_module_system_libraries(name libs...): the libraries outside the
# project a module links (their include folders reach its sources only).
function(tarvo_module_system_libraries name)
  target_link_libraries(tarvo_${name}_objects PRIVATE ${ARGN})
  target_link_libraries(tarvo_${name} PRIVATE ${ARGN})
  if(TARGET tarvo_${name}_shared)
    target_link_libraries(tarvo_${name}_shared PRIVATE ${ARGN})
  endif()
endfunction()

# tarvo_modules_below(name out): name and every module it reaches through
# the modules it names, from the top down (the reverse of their order of
# declaration).
function(tarvo_modules_below name out)
  set(reached ${name})
  set(pending ${name})
  while(pending)
    list(POP_FRONT pending module)
    get_property(below GLOBAL PROPERTY TARVO_BELOW_${module})
    foreach(b IN LISTS below)
      if(NOT b IN_LIST reached)
        list(APPEND reached ${b})
        list(APPEND pending ${b})
      endif()
    endforeach()
  endwhile()
  set(ordered)
  foreach(module IN LISTS TARVO_MODULES)
    if(module IN_LIST reached)
      list(PREPEND ordered ${module})
    endif()
  endforeach()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# tarvo_reset_source(file name): writes file, the definition of
# reset_all_for_tests() for a program that links name and the modules below
# it: the reset_<module>_for_tests() of each that has state (declared in
# src/<module>/reset_for_tests.h), from the top down, so that nothing reset
# early is filled again by a module above it.
function(tarvo_reset_source file name)
  tarvo_modules_below(${name} modules)
  set(includes "")
  set(calls "")
  foreach(module IN LISTS modules)
    # A module without state of its own has no reset.
    if(EXISTS ${TARVO_SOURCE_ROOT}/src/${module}/reset_for_tests.h)
      string(APPEND includes "#include \"${module}/reset_for_tests.h\"\n")
      string(APPEND calls "  reset_${module}_for_tests();\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT
"// Made by the build from the module graph (cmake/tarvo_module.cmake).
@includes@
namespace tarvo {

void reset_all_for_tests() {
@calls@}

}  // namespace tarvo
" @ONLY)
endfunction()
