# 64-bit ARM Linux, built on a Debian host with its cross compiler (g++-aarch64-linux-gnu) against the
# :arm64 development packages that multiarch installs beside the native ones, in /usr/lib/aarch64-linux-gnu.
# What the build and its tests run of its own goes through qemu's user-mode emulator, so the host needs no
# binfmt registration. scripts/cross-arm64 installs nothing: scripts/bootstrap does.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and package configurations are looked up in the multiarch folders of this architecture only.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The cross wrapper of pkg-config reads only the arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# The loader and C library that run the binaries are the :arm64 ones multiarch installs (libc6:arm64, in
# /lib), as every other :arm64 library expects. The cross compiler's own copy under /usr/aarch64-linux-gnu
# (qemu's -L) is an older build, and a forked child hangs under its loader with the newer libc.so.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
