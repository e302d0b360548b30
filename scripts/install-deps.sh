#!/usr/bin/env bash
# Installs the Debian packages that are missing: those the game's build needs, and with --test
# also those only the test suite uses.
#   scripts/install-deps.sh [--test]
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
# Only for running the suite.
test_pkgs=(
    xvfb xauth
    mono-devel
)
# Packages whose install may fail without failing the script: the tests that need them skip.
optional=(mono-devel)

case "${1:-}" in
"") ;;
--test) pkgs+=("${test_pkgs[@]}") ;;
*)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

is_optional() {
    local o
    for o in "${optional[@]}"; do [ "$o" = "$1" ] && return 0; done
    return 1
}

# More for the targets that need them, e.g. EXTRA_PKGS="clang lld" for the clang and fuzz builds.
read -r -a extra <<<"${EXTRA_PKGS:-}" && pkgs+=("${extra[@]}")
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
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
