# Warning and sanitizer flags shared by every target of the project.
add_library(qrn_build_flags INTERFACE)
target_compile_options(qrn_build_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wno-unused-parameter)
if(QRN_WERROR)
  target_compile_options(qrn_build_flags INTERFACE -Werror)
endif()
if(QRN_SANITIZE)
  target_compile_options(qrn_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Not position-independent: there every entry of the coverage and globals
  # tables is a relocation made at start-up, a fifth of each program's size.
  target_link_options(qrn_build_flags INTERFACE -fsanitize=address,undefined -no-pie)
endif()
if(QRN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QRN_FUZZ needs clang (libFuzzer): configure with CXX=clang++ CC=clang")
  endif()
  target_compile_options(qrn_build_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
