# Debian 12 packages, installed by scripts/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(CURL REQUIRED)
find_package(simdjson REQUIRED)
find_package(pugixml REQUIRED)
# libzip's CMake config is broken without its command-line tools.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)

# Asio ships no CMake package. Its choice of aligned_alloc depends on a libstdc++ macro that is not
# yet defined in a file whose first include is an Asio header, so files would disagree on how a
# handler's memory is allocated and freed (malloc-family in one, operator new in another): the
# choice is made once, here.
add_library(jh_asio INTERFACE)
target_compile_definitions(jh_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED ASIO_DISABLE_STD_ALIGNED_ALLOC)
target_link_libraries(jh_asio INTERFACE Threads::Threads)

add_library(jh_deps INTERFACE)
add_library(jh::deps ALIAS jh_deps)
target_link_libraries(jh_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::LIBZIP ZLIB::ZLIB OpenSSL::Crypto CURL::libcurl
  simdjson::simdjson pugixml::pugixml jh_asio Threads::Threads)

# cpp-httplib (Debian builds it as a library): HTTP test servers and the stand-in's HTTP side.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
add_library(jh_httplib INTERFACE)
if(HTTPLIB_FOUND)
  target_link_libraries(jh_httplib INTERFACE PkgConfig::HTTPLIB)
endif()
