# The Debian package, made by CPack from a build folder:
#   cmake --preset release && cmake --build --preset release && cpack --config build/release/CPackConfig.cmake -G DEB -B build/package
# It holds the two programs with their manual pages, the launcher, the AppStream data, the icons,
# velmora-cli's bash completion and (where it was built) the Python module, and depends on
# Debian's Qt as dpkg-shlibdeps finds it. debian_tree.cmake lays the staged files out as Debian
# wants them; lintian checks the result in the deb_package test.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR Quillary)
set(CPACK_PACKAGE_CONTACT "Quillary <velmora@quillary.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulate a visual neuron")
# Debian shows the description as it is: lines within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora is a teaching tool for neuroscience. It simulates one visual neuron
with an antagonistic (ON/OFF) receptive field, lays a disc or a rotated
grating over that field, and shows the neuron's response as a peri-stimulus
time histogram. An experiment grows a centred disc radius by radius and plots
the average firing against the radius, so that students see centre-surround
antagonism and area summation happen. velmora-cli computes the same for
scripts, and the Python module velmora for notebooks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillary.org/velmora)

# The Python module is built for one Python version: the package asks for that one, and for
# numpy, which the module imports.
if(TARGET velmora_python)
  find_package(Python 3.8 COMPONENTS Interpreter)
  math(EXPR next_minor "${Python_VERSION_MINOR} + 1")
  set(python "${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "python3 (>= ${python}~), python3 (<< ${Python_VERSION_MAJOR}.${next_minor}), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-dask, python3-distributed")
  set(CPACK_VELMORA_PYTHON_DIR ${VELMORA_PYTHON_INSTALL_DIR})
endif()

# The Debian changelog names the version it packages; one left behind would describe another.
set(CPACK_VELMORA_DEBIAN ${CMAKE_CURRENT_LIST_DIR}/debian)
file(STRINGS ${CPACK_VELMORA_DEBIAN}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^velmora \\(${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}\\) ")
  message(WARNING "packaging/debian/changelog has no entry for ${PROJECT_VERSION}-"
                  "${CPACK_DEBIAN_PACKAGE_RELEASE} at its top: add one")
endif()
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_tree.cmake)

# Qt's own translations put the file dialogs and the Yes and No buttons into the window's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
