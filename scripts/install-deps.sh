#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(
    build-essential cmake pkg-config git
    libspdlog-dev libfmt-dev libcli11-dev nlohmann-json3-dev libglm-dev
    libsdl2-dev libepoxy-dev libopenal-dev libbullet-dev libstb-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    libgl1-mesa-dri xvfb xauth
    mono-devel
)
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
    # mono is only for one interop test; the rest of the suite must not depend on it installing.
    core=()
    for p in "${missing[@]}"; do [ "$p" != mono-devel ] && core+=("$p"); done
    [ ${#core[@]} -gt 0 ] && $SUDO apt-get install -y -q --no-install-recommends "${core[@]}"
    if printf '%s\n' "${missing[@]}" | grep -qx mono-devel; then
        $SUDO apt-get install -y -q --no-install-recommends mono-devel ||
            echo "mono-devel could not be installed; the save-file interop test will be skipped."
    fi
fi
