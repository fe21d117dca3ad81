# Build settings of the client: the bootstrap servers, the cipher of the service list and the
# client-kind tag. The defaults are the devserver's values; a release build sets the real ones
# on the command line (-DORBADESK_BOOTSTRAP_PROD_HOST=... and so on). They land in a generated
# header, never as literals in the code.
set(ORBADESK_BOOTSTRAP_PROD_HOST "127.0.0.1" CACHE STRING "Production bootstrap host")
set(ORBADESK_BOOTSTRAP_QA_HOST "127.0.0.1" CACHE STRING "QA bootstrap host")
set(ORBADESK_BOOTSTRAP_DEV_HOST "127.0.0.1" CACHE STRING "Development bootstrap host")
set(ORBADESK_SERVICE_LIST_AES_KEY "0rb4d3skD3vS3rv1c3L1stK3y2026!!!" CACHE STRING "AES-256 key of the service list (32 ASCII characters)")
set(ORBADESK_SERVICE_LIST_AES_IV "0rb4d3skD3v1V26!" CACHE STRING "AES initialisation vector of the service list (16 ASCII characters)")
set(ORBADESK_CLIENT_KIND "PCW" CACHE STRING "Client-kind tag sent as marketNo")
set(ORBADESK_BUILD_NUMBER "20203" CACHE STRING "Build number sent as versionNo")
# The updater lies below the program's own folder; the path is resolved against that folder, never
# against the working directory.
if(WIN32)
  set(_updaterDefault "update/orbadesk_update.exe")
else()
  set(_updaterDefault "update/orbadesk_update")
endif()
set(ORBADESK_UPDATER_PATH "${_updaterDefault}" CACHE STRING "Path of the updater program, relative to the program's folder")
set(ORBADESK_DATA_UPDATE_URL "https://localhost/" CACHE STRING "Root page of the broker's data-update site (periodic review)")
set(ORBADESK_VERSION_NAME "${PROJECT_VERSION}" CACHE STRING "Version text of the program, shown on the settings' version tab")

string(LENGTH "${ORBADESK_SERVICE_LIST_AES_KEY}" _keyLen)
string(LENGTH "${ORBADESK_SERVICE_LIST_AES_IV}" _ivLen)
if(NOT _keyLen EQUAL 32 OR NOT _ivLen EQUAL 16)
  message(FATAL_ERROR "The service-list key must have 32 characters and the IV 16")
endif()

configure_file(${CMAKE_SOURCE_DIR}/src/config/build_config.h.in
               ${CMAKE_BINARY_DIR}/generated/config/build_config.h @ONLY)
