#!/bin/sh
# Checks that every C++ source follows the committed .clang-format; lists the files that do not.
set -e
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
