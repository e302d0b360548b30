#!/usr/bin/env bash
# Builds the physics library for the browser once, from Debian's source package, and keeps it in
# the web cache so later web builds only link it.
#   scripts/web-bullet.sh CACHE_DIR [threads]
# "threads" builds the variant for the threaded page (shared memory needs every object built
# with atomics).
set -euo pipefail
cache=$(realpath -m "${1:?usage: $0 CACHE_DIR [threads]}")
variant=${2:-single}
prefix="$cache/bullet-$variant"
[ -f "$prefix/.done" ] && exit 0

src_root="$cache/bullet-source"
if [ ! -d "$src_root/src" ]; then
    tmp="$cache/bullet-download"
    rm -rf "$tmp" && mkdir -p "$tmp"
    if ! (cd "$tmp" && apt-get source -q bullet >/dev/null); then
        echo "Cannot fetch Bullet's source package: run scripts/install-deps.sh --web first" >&2
        exit 1
    fi
    dir=$(find "$tmp" -maxdepth 1 -mindepth 1 -type d -name 'bullet-*' | head -n 1)
    rm -rf "$src_root" && mv "$dir" "$src_root" && rm -rf "$tmp"
fi

flags="-O2"
[ "$variant" = threads ] && flags="$flags -pthread"
build="$cache/bullet-build-$variant"
rm -rf "$build"
# Only the three libraries the engine links; the demos, extras and Python bindings stay out.
emcmake cmake -S "$src_root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF >"$cache/bullet-$variant.log" 2>&1
cmake --build "$build" -j "${JOBS:-$(nproc)}" \
    --target LinearMath BulletCollision BulletDynamics >>"$cache/bullet-$variant.log" 2>&1
mkdir -p "$prefix/lib" "$prefix/include"
find "$build" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
(cd "$src_root/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/" \;)
rm -rf "$build"
touch "$prefix/.done"
