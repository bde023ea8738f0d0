#!/bin/sh
# Sets up, builds and runs the game on the default park. Extra arguments go to the game.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh --target park
exec build/app/park "$@"
