#!/usr/bin/env bash
# Installs the Debian packages that are missing: those the game's build needs, and with --test
# also those only the test suite uses; --web adds the browser build's and --web-test its test's.
#   scripts/install-deps.sh [--test] [--web] [--web-test]
set -euo pipefail
# What configuring and building the game needs (the default build has its tests and benchmarks
# in it, so their libraries count), and the software GL driver for machines without a GPU.
pkgs=(
    build-essential cmake pkg-config git
    libspdlog-dev libfmt-dev libcli11-dev nlohmann-json3-dev libglm-dev
    libsdl2-dev libepoxy-dev libopenal-dev libbullet-dev libstb-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    libgl1-mesa-dri
)
# Only for running the suite. The X test extension's library lets a test move and click the
# pointer in a window as a mouse does (tests/app/long/real_pointer.py).
test_pkgs=(
    xvfb xauth libxtst6 python3
    mono-devel
)
# Only for the browser build (make web): the compiler, and what fetches Bullet's source package.
web_pkgs=(
    emscripten node-acorn dpkg-dev
    libspdlog-dev libfmt-dev libcli11-dev nlohmann-json3-dev libglm-dev libstb-dev
)
# Only for the browser test (make test-web): the browser it drives and npm for its driver (a
# Node.js from elsewhere brings its own npm, which Debian's package would conflict with).
web_test_pkgs=(chromium)
command -v npm >/dev/null 2>&1 || web_test_pkgs+=(npm)
# Packages whose install may fail without failing the script: the tests that need them skip.
optional=(mono-devel)

want_web=0
for arg in "$@"; do
    case "$arg" in
    --test) pkgs+=("${test_pkgs[@]}") ;;
    --web) want_web=1 && pkgs+=("${web_pkgs[@]}") ;;
    --web-test) want_web=1 && pkgs+=("${web_pkgs[@]}" "${web_test_pkgs[@]}") ;;
    *)
        echo "usage: $0 [--test] [--web] [--web-test]" >&2
        exit 2
        ;;
    esac
done

is_optional() {
    local o
    for o in "${optional[@]}"; do [ "$o" = "$1" ] && return 0; done
    return 1
}

# More for the targets that need them, e.g. EXTRA_PKGS="clang lld" for the clang and fuzz builds.
read -r -a extra <<<"${EXTRA_PKGS:-}" && pkgs+=("${extra[@]}")
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# Bullet for the browser is built from Debian's source package, which needs a source entry for
# the suite the machine runs.
src_list=/etc/apt/sources.list.d/blockvale-src.sources
if [ "$want_web" = 1 ] && ! apt-get source --print-uris -q bullet >/dev/null 2>&1; then
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    echo "Adding a deb-src entry for $suite (Bullet's source package)"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $suite" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        $SUDO tee "$src_list" >/dev/null
    $SUDO apt-get update -q
fi

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists yet; refresh them once before the first install.
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ] || ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update -q
    # The rest must not depend on an optional package installing.
    core=()
    for p in "${missing[@]}"; do is_optional "$p" || core+=("$p"); done
    [ ${#core[@]} -gt 0 ] && $SUDO apt-get install -y -q --no-install-recommends "${core[@]}"
    for p in "${missing[@]}"; do
        is_optional "$p" || continue
        $SUDO apt-get install -y -q --no-install-recommends "$p" ||
            echo "$p could not be installed; the tests that need it will be skipped."
    done
fi
