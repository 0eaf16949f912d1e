# How the loader starts the program and the bench program that starts as the program does.
#
# Every symbol the loader looks up walks the global scope (the program, its libraries in link
# order, then theirs) until one defines it. Most lookups end in libcrypto (its own relocations),
# Qt, the C++ runtime and the C library, which the usual order puts after libraries the start
# hardly uses (XML signature, barcodes, printing, network): naming them first shortens every
# lookup. The libraries whose order this swaps have no symbol in common but linker markers and
# copies of the same inline templates and type information, so a reference may bind another
# library's copy of the same code, never other code (LD_DEBUG=bindings over a start: one binding
# of 21,700 moved, such a copy). The system libraries keep their order among themselves.
#
# The GNU linker also packs the 100,000 relative relocations into a few kilobytes (DT_RELR, glibc
# 2.36 on) and counts them for the loader's fast loop; mold 1.10 writes neither (its DT_RELR
# lacks the version glibc requires). It leaves out the sections nothing reaches (the build puts
# each function and object in one of its own): 750 KB of code, 7 % of the relative relocations.
# These two programs link a few seconds longer; the test programs keep mold. PIE and RELRO stay
# as they were.
include(CheckLinkerFlag)

function(tessela_carga_da_partida)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize" OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  check_linker_flag(CXX "-fuse-ld=bfd;LINKER:-z,pack-relative-relocs" TESSELA_LIGADOR_RELR)
  # each linked by every target named here already, so naming it loads no library more
  set(primeiras
      $<TARGET_LINKER_FILE:OpenSSL::Crypto>
      $<TARGET_LINKER_FILE:Qt6::Widgets> $<TARGET_LINKER_FILE:Qt6::Gui> $<TARGET_LINKER_FILE:Qt6::Core>
      -lstdc++ -l:libm.so.6 -lgcc_s -l:libc.so.6)
  list(JOIN primeiras " " primeiras)
  foreach(alvo IN LISTS ARGN)
    if(NOT TARGET ${alvo})
      continue()
    endif()
    # link options come before the objects, so these DT_NEEDED come first
    target_link_options(${alvo} PRIVATE "SHELL:-Wl,--push-state,--no-as-needed ${primeiras} -Wl,--pop-state")
    if(TESSELA_LIGADOR_RELR)
      target_link_options(${alvo} PRIVATE -fuse-ld=bfd LINKER:-z,pack-relative-relocs LINKER:--gc-sections)
    endif()
  endforeach()
endfunction()
