# `cpack -G DEB` in the build folder: one package, kalvora-calc, with both programs and the files
# of data/CMakeLists.txt under /usr. The libraries it links come from dpkg-shlibdeps; what Qt
# loads at run time (the platform plugin, the Chinese catalogue) and the CJK font are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvora-calc)
set(CPACK_PACKAGE_VENDOR "the Kalvora Calc developers")
set(CPACK_PACKAGE_CONTACT "the Kalvora Calc developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "calculator for the standard curves of plate-reader immunoassays")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalvora Calc fits the standard curves of plate-reader immunoassays and other
dose-response data: straight line, quadratic, cubic, logit-log, logistic,
four- and five-parameter logistic, Hill, increasing exponential and natural
cubic spline, with transforms and a background. It draws the curve, writes a
report and converts the responses of unknown samples into concentrations.
The window speaks Simplified Chinese; kalvora-calc-cli runs the same
calculation from a script.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libzip is loaded at run time (src/plate/CMakeLists.txt), out of dpkg-shlibdeps' sight: its
# package is named after its soname, as Debian names library packages (libzip.so.4: libzip4).
string(REGEX REPLACE "^(.*)\\.so\\.([0-9]+)$" "\\1\\2" libzip_package ${KALVORA_LIBZIP_SONAME})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${libzip_package}, qt6-qpa-plugins, qt6-translations-l10n, fonts-wqy-zenhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
