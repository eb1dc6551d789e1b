include(GNUInstallDirs)

install(TARGETS kevra)
install(DIRECTORY ${CMAKE_BINARY_DIR}/smp DESTINATION ${CMAKE_INSTALL_DATADIR}/kevra)
install(FILES cmake/kevra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES share/kevra.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md docs/layouts.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kevra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kevra)
set(CPACK_PACKAGE_CONTACT "Kevra maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Equipment rental management in Traditional Chinese")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What is loaded at run time, which the linker cannot tell.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins qt6-translations-l10n libqt6svg6 libqt6sql6-sqlite
    libqt6sql6-psql fonts-noto-cjk breeze-icon-theme xdg-utils)
include(CPack)
