# The Debian package, made by CPack from a build folder:
#   cmake --preset release && cmake --build --preset release && cpack --config build/release/CPackConfig.cmake -G DEB -B build/package
# It holds the two programs, the launcher, the AppStream data, the icons and (where it was built)
# the Python module, and depends on Debian's Qt as dpkg-shlibdeps finds it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR Quillary)
set(CPACK_PACKAGE_CONTACT "Quillary <velmora@quillary.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulate a visual neuron")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora is a teaching tool for neuroscience. It simulates one visual neuron with an
antagonistic (ON/OFF) receptive field, lays a disc or a rotated grating over that field, and shows
the neuron's response as a peri-stimulus time histogram. An experiment grows a centred disc radius
by radius and plots the average firing against the radius, so that students see centre-surround
antagonism and area summation happen. velmora-cli computes the same for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations put the file dialogs and the Yes and No buttons into the window's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-numpy, qt6-translations-l10n")
include(CPack)
