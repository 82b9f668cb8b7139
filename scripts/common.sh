# Shared by the scripts in this folder; sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages GROUP...: installs what is missing of those groups of packages.txt.
install_packages() {
    command -v dpkg-query >/dev/null || return 0
    local group package missing=() sudo=()
    for group in "$@"; do
        for package in $(sed -n "s/^$group  *//p" "$root/scripts/packages.txt"); do
            [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# configure FOLDER [CMAKE OPTION...]
configure() {
    [[ -e $1/build.ninja ]] || cmake -S "$root" -B "$1" -G Ninja "${@:2}" >&2
}

# build FOLDER [TARGET...]
build() {
    CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1 ninja -C "$1" -j "${JOBS:-$(nproc)}" "${@:2}" >&2
}
