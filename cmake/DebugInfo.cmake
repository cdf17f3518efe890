# Debug sections compressed. Every test program, benchmark and fuzz target
# links the whole game statically with its debug info; uncompressed, the three
# build folders of tools/test.sh outgrow the disk of a small machine (a test
# program of the normal build carries over 100 MB of debug info, a third of it
# once compressed). gdb and the sanitizers' symbolizer read them as they are.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-gz QRN_COMPILER_HAS_GZ)
check_linker_flag(CXX -gz QRN_LINKER_HAS_GZ)
if(QRN_COMPILER_HAS_GZ AND QRN_LINKER_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
