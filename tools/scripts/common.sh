# Shared by ./play and ./check: install what is missing, then configure and build one preset.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

chalk_missing_packages() {
  local wanted=() missing=()
  mapfile -t wanted < <(grep -Ev '^\s*(#|$)' "$ROOT/tools/packages.txt")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  printf '%s\n' "${missing[@]}"
}

chalk_install() {
  if ! command -v dpkg-query >/dev/null || ! grep -qs 'ID=debian' /etc/os-release; then
    echo "This is not Debian. Install these packages (Debian 12 names), then run again:" >&2
    grep -Ev '^\s*(#|$)' "$ROOT/tools/packages.txt" | tr '\n' ' ' >&2; echo >&2
    command -v cmake >/dev/null || exit 1
    return 0
  fi
  local missing
  missing=$(chalk_missing_packages)
  [[ -z $missing ]] && return 0
  echo "Installing: $(echo $missing)"
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends $missing
}

chalk_build() {
  local preset=$1
  export CCACHE_BASEDIR="$ROOT" CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/chalkdays-ccache}" CCACHE_MAXSIZE=5G
  local jobs=${CHALK_JOBS:-$(( $(nproc) > 3 ? 3 : $(nproc) ))}
  cmake --preset "$preset" -S "$ROOT" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}
