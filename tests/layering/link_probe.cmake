# The module graph as the linker holds it: one module built again, as a
# shared library linked against exactly the modules it names, first as it
# stands (which must link) and then with a scratch source that calls the
# driver's end_program, declared locally so that no include shows it (which
# must fail to link, naming the call).
#
# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DCXX=<compiler>
#       -DMODULE=<name> -DGRAPH=<name=below,below;...> -P link_probe.cmake
# GRAPH lists the module and every module below it, from the bottom up.
cmake_minimum_required(VERSION 3.24)
foreach(var SOURCE_DIR WORK_DIR CXX MODULE GRAPH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "link_probe: ${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/project)
set(declarations "")
foreach(entry IN LISTS GRAPH)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(LENGTH parts count)
  set(below "")
  if(count GREATER 1)
    list(GET parts 1 below)
    string(REPLACE "," " " below "${below}")
  endif()
  string(APPEND declarations "tarvo_module(${name} ${below})\n")
endforeach()

file(WRITE ${WORK_DIR}/project/CMakeLists.txt "
cmake_minimum_required(VERSION 3.24)
project(tarvo_link_probe LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(TARVO_SHARED_MODULES ON)
set(TARVO_SOURCE_ROOT ${SOURCE_DIR})
include(${SOURCE_DIR}/cmake/tarvo_module.cmake)
${declarations}
if(TARGET tarvo_time_shared)
  tarvo_module_system_libraries(time m)
endif()
if(EXISTS \${CMAKE_CURRENT_SOURCE_DIR}/upward_call.cpp)
  target_sources(tarvo_${MODULE}_objects PRIVATE \${CMAKE_CURRENT_SOURCE_DIR}/upward_call.cpp)
endif()
")

function(build_probe out_result out_log)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/project -B ${WORK_DIR}/build
                          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Debug
                  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "link_probe: the scratch project does not configure:\n${log}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target tarvo_${MODULE}_shared -j 8
                  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_log} "${log}" PARENT_SCOPE)
endfunction()

build_probe(result log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "link_probe: ${MODULE} as it stands does not link:\n${log}")
endif()

file(WRITE ${WORK_DIR}/project/upward_call.cpp "
// A call from ${MODULE} into the driver, declared here as no include may.
namespace tarvo {
[[noreturn]] void end_program(int status);
void upward_call_probe() { end_program(0); }
}  // namespace tarvo
")
build_probe(result log)
if(result EQUAL 0)
  message(FATAL_ERROR "link_probe: ${MODULE} links with a call into the driver")
endif()
if(NOT log MATCHES "undefined reference to [^\n]*end_program")
  message(FATAL_ERROR "link_probe: ${MODULE} failed to build, but not on the call upward:\n${log}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "link_probe: ${MODULE} with a call into the driver fails to link")
