# Sourced by the scripts that check the installed package.
# install_default_build PREFIX: installs the default build (build/default,
# already built) into PREFIX, emptied first, so that nothing left over from
# an earlier install can hide a file that the install rules miss.
install_default_build() {
  local prefix=$1
  [ -f build/default/cmake_install.cmake ] ||
    { echo "no build/default: build the default preset first (scripts/test.sh)" >&2; return 2; }
  rm -rf "$prefix"
  cmake --install build/default --prefix "$prefix" >/dev/null
}
