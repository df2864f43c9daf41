# `cpack -G DEB` in the build folder makes vesk_<version>_<arch>.deb from the install rules. Its
# dependencies are Debian's package names, listed by hand so the package builds without
# dpkg-shlibdeps: the libraries the programs link (objdump -p build/vesk | grep NEEDED) and the
# fonts the game draws its text with.
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "The vesk developers")
set(CPACK_PACKAGE_CONTACT "The vesk developers <vesk@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based dungeon crawler")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://vesk.github.io/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "vesk is a single-player, turn-based dungeon crawler in Japanese. The player\n\
walks a hub village, talks to its people and descends dungeons whose floors\n\
are generated anew on every visit, fights monsters, photographs them to fight\n\
beside them, and follows a story told through scripted events.")
find_program(VESK_DPKG dpkg)
if(VESK_DPKG)
  execute_process(COMMAND ${VESK_DPKG} --print-architecture OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libcurl4, libssl3, libsqlite3-0, libcpp-httplib0.11, fonts-ipafont-gothic")
# The rounded face of the story's lettering; the gothic face stands in for it when it is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-motoya-l-maruberi")

include(CPack)
