# One precompiled header for the whole tree, compiled once by a target of its own and reused by
# every library, tool and test program. They all compile as its owner does: the options of the
# top CMakeLists.txt, and -fPIC from Qt6::Core, without which GCC would refuse the header.
set(TESSELA_PCH ${CMAKE_SOURCE_DIR}/cmake/pch.h)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/tessela_pch.cpp CONTENT "")
add_library(tessela_pch OBJECT ${CMAKE_BINARY_DIR}/tessela_pch.cpp)
set_target_properties(tessela_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(tessela_pch PRIVATE Qt6::Core)
target_precompile_headers(tessela_pch PRIVATE ${TESSELA_PCH})

function(tessela_pch target)
  target_precompile_headers(${target} REUSE_FROM tessela_pch)
endfunction()

# One static library per folder, its sources found by glob.
function(tessela_library name)
  cmake_parse_arguments(TL "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${TL_DEPS})
    return()
  endif()
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${TL_DEPS})
  tessela_pch(${name})
endfunction()

# Every *-test.cpp of a tests/ folder becomes part of one executable for that folder.
# LABELS go on its tests; SHARDS n runs it as n tests over a share of its cases each, so a long
# program keeps pace with the others when ctest runs them side by side.
function(tessela_tests name)
  cmake_parse_arguments(TT "" "SHARDS" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*-test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${TT_DEPS} tessela_testmain GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  tessela_pch(${name})
  # The report models the program ships lie beside the program, where its windows load them.
  add_dependencies(${name} tessela_modelos_relatorios)
  set(env "QT_QPA_PLATFORM=offscreen;TESSELA_SOURCE_DIR=${CMAKE_SOURCE_DIR};TESSELA_DICIONARIO=${CMAKE_BINARY_DIR}/app/QVR_Tessela.DicD")
  if(TT_SHARDS)
    math(EXPR last "${TT_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}_${i} COMMAND ${name})
      set_tests_properties(${name}_${i} PROPERTIES
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${TT_SHARDS};GTEST_SHARD_INDEX=${i}" TIMEOUT 600)
      if(TT_LABELS)
        set_tests_properties(${name}_${i} PROPERTIES LABELS "${TT_LABELS}")
      endif()
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    if(TT_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${TT_LABELS}")
    endif()
  endif()
endfunction()
