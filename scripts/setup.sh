#!/bin/sh
# Installs the Debian packages the build needs; quiet and quick when all are present.
set -e
PACKAGES="build-essential cmake ninja-build ccache pkg-config libbullet-dev librecast-dev nlohmann-json3-dev \
libsqlite3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
