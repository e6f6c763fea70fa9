cmake_minimum_required(VERSION 3.25)
# cmake -DSOURCE_DIR=<repository> -P CheckPlatformSeam.cmake
# Fails when program code outside the platform seam touches the system
# directly: POSIX headers or calls, or a branch per operating system. The
# seam (docs/portability.md) is data/file_replace.{h,cpp}: the durable file
# replacement with open/fsync/rename on POSIX and QSaveFile on Windows.
# Everything else goes through Qt and the C++ standard library.
set(allowed
  src/data/file_replace.cpp
  src/data/file_replace.h
  # QString to std::filesystem::path: wide characters on Windows, the local
  # 8-bit encoding elsewhere; no system call.
  src/diagram/polar_sys_picture.cpp)
set(pattern "#[ \t]*include[ \t]*<(unistd|fcntl|dirent|signal|pthread|poll|termios|dlfcn|pwd|grp|windows|io|direct)\\.h>|#[ \t]*include[ \t]*<sys/|_WIN32|Q_OS_[A-Z]|::(fsync|getpid|kill|unlink|fchmod|opendir)[ \t]*\\(")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
     "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.h")
list(LENGTH sources count)
if(count LESS 50)
  message(FATAL_ERROR "only ${count} source files found under ${SOURCE_DIR}; the check would prove nothing")
endif()
set(bad)
foreach(rel IN LISTS sources)
  if(rel IN_LIST allowed)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${rel}" hits REGEX "${pattern}")
  foreach(hit IN LISTS hits)
    string(STRIP "${hit}" hit)
    list(APPEND bad "${rel}: ${hit}")
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "platform code outside the seam (move it into data/file_replace or use Qt):\n  ${text}")
endif()
message(STATUS "${count} source files, platform code only in the seam")
