# Shared by the build, test and start scripts.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-base-dev-tools
          libsqlite3-dev libssl-dev libgtest-dev libgmock-dev libcurl4-openssl-dev
          libzint-dev libxlsxwriter-dev zlib1g-dev fonts-dejavu-core
          fonts-noto-core fonts-urw-base35 fonts-liberation2  # the report suites' second run
          libbenchmark-dev qt6-translations-l10n
          libcups2-dev  # raw printing
          libxml2-dev  # the NF-e files the key dialog imports
          libxmlsec1-dev  # the XML signature of the NF-e
          poppler-utils  # the tests read exported PDFs back
          libzbar-dev  # the tests read drawn QR codes back
          mold  # a faster linker
          postgresql libpq-dev)  # the PostgreSQL provider and its test cluster

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
}

# The program and what it needs beside it: the installation tools, the data dictionary, the
# update commands and the help pages. The tests are built by the test command.
PROGRAM_TARGETS=(TesselaDuzad tessela-criar-servidor tessela-cifrar-segredo tessela_dicionario_de_dados tessela_dbupd tessela_ajuda)

# A fresh clone elsewhere still hits the cache: paths are hashed relative to the tree.
use_ccache() {
  export CCACHE_BASEDIR="$ROOT"
  export CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS="pch_defines,time_macros"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
}

# The CPU time of this script's finished children, in hundredths of a second: fields 16 and 17
# of /proc/<pid>/stat count every waited-for descendant, compilers and test programs included.
cpu_dos_filhos() {
  local campos
  read -r -a campos <"/proc/$$/stat"
  # the command name (field 2) has no spaces here: "(bash)"
  echo $((campos[15] + campos[16]))
}

# Runs a phase of the test command and, when TESSELA_FASES names a file, writes a line to it:
# the phase's name, its wall time and its CPU time in seconds.
fase() {
  local nome="$1"
  shift
  local inicio cpu_inicio status=0
  inicio=$(date +%s.%N)
  cpu_inicio=$(cpu_dos_filhos)
  "$@" || status=$?
  if [ -n "${TESSELA_FASES:-}" ]; then
    local fim cpu_fim
    fim=$(date +%s.%N)
    cpu_fim=$(cpu_dos_filhos)
    awk -v n="$nome" -v a="$inicio" -v b="$fim" -v c=$((cpu_fim - cpu_inicio)) \
      'BEGIN { printf "%s\t%.1f\t%.1f\n", n, b - a, c / 100 }' >>"$TESSELA_FASES"
  fi
  return "$status"
}

# Builds the targets given, or the whole tree.
build_all() {
  fase "instalação" install_missing_packages
  use_ccache
  cd "$ROOT"
  fase "configuração" cmake --preset default >/dev/null
  if (($#)); then
    fase "compilação" cmake --build --preset default -j "$(nproc)" --target "$@"
  else
    fase "compilação" cmake --build --preset default -j "$(nproc)"
  fi
}

build_program() {
  build_all "${PROGRAM_TARGETS[@]}"
}
