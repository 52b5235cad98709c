# Text in the tests is drawn with the fonts scripts/setup installs, whatever else the machine holds:
# a newer Liberation or a fallback font with other ink would move the pixels the tests count. The
# packages' own font files are linked into a folder of the build, and the test main points
# fontconfig at a configuration that lists that folder alone. The program keeps the system's fonts.
set(TRENVIK_TEST_FONT_PACKAGES fonts-liberation fonts-dejavu-core)
set(TRENVIK_TEST_FONTS_CONF "")

execute_process(COMMAND dpkg-query -L ${TRENVIK_TEST_FONT_PACKAGES}
  OUTPUT_VARIABLE packageFiles ERROR_VARIABLE packageErrors RESULT_VARIABLE packageStatus)
string(REGEX MATCHALL "[^\n]+\\.ttf" fontFiles "${packageFiles}")
if(NOT packageStatus EQUAL 0 OR NOT fontFiles)
  message(WARNING "The test fonts (${TRENVIK_TEST_FONT_PACKAGES}) are not installed: the tests use "
    "the system's fonts and pixel checks may fail. scripts/setup installs them. ${packageErrors}")
  return()
endif()

set(fontDir ${CMAKE_BINARY_DIR}/test-fonts/files)
file(REMOVE_RECURSE ${fontDir})
file(MAKE_DIRECTORY ${fontDir})
foreach(font ${fontFiles})
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK ${font} ${fontDir}/${name} SYMBOLIC)
endforeach()
set(TRENVIK_TEST_FONTS_CONF ${CMAKE_BINARY_DIR}/test-fonts/fonts.conf)
file(WRITE ${TRENVIK_TEST_FONTS_CONF} "<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">
<fontconfig>
  <dir>${fontDir}</dir>
  <cachedir>${CMAKE_BINARY_DIR}/test-fonts/cache</cachedir>
</fontconfig>
")
