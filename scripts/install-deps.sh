#!/usr/bin/env bash
# Installs the Debian packages that are missing, and nothing when all are present.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh test   that, plus what the tests and benchmarks need
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev zlib1g-dev
      qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
      fonts-dejavu-core)
if [ "${1:-test}" = test ]; then
    pkgs+=(libbenchmark-dev xvfb xauth shared-mime-info desktop-file-utils poppler-utils xdotool
           clang-format appstream x11-utils groff-base qpdf libcairo2-dev pkg-config fonts-cantarell)
fi
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
