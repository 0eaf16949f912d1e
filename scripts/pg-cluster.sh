#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests.
#   pg-cluster.sh start <dir>   creates (once) and starts a cluster in <dir>
#   pg-cluster.sh stop <dir>    stops it
# The server listens only on a Unix socket inside <dir>, reachable by its owner alone. The
# superuser tessela_adm gets a new random password on creation; it is written only to
# <dir>/env (mode 0600) as the TESSELA_PG_* exports the tests read, and never printed.
set -euo pipefail
umask 077

usage() {
  echo "uso: $0 start|stop <pasta>" >&2
  exit 2
}
(($# == 2)) || usage
action="$1"
dir="$2"

bin_dir() {
  local d
  for d in $(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V -r); do
    [ -x "$d/initdb" ] && { echo "$d"; return; }
  done
  echo "O PostgreSQL não está instalado (não há initdb em /usr/lib/postgresql/*/bin)." >&2
  exit 1
}
BIN="$(bin_dir)"

# initdb and postgres refuse to run as root: root runs them as the package's system user.
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  as_owner() { runuser -u postgres -- "$@"; }
else
  owner="$(id -un)"
  as_owner() { "$@"; }
fi

start() {
  case "$dir" in
    *\'* | *\\* | *' '*) echo "A pasta do cluster não pode ter aspas, barras invertidas nem espaços: $dir" >&2; exit 1 ;;
  esac
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  chmod 0700 "$dir"
  [ "$owner" = "$(id -un)" ] || chown "$owner:" "$dir"
  if ! as_owner test -w "$dir"; then
    echo "O usuário $owner não alcança a pasta $dir (uma pasta acima dela está fechada para ele)." >&2
    exit 1
  fi
  local data="$dir/data"
  if [ ! -f "$data/PG_VERSION" ]; then
    create "$dir" "$data"
  elif [ ! -f "$dir/env" ]; then
    echo "A pasta $dir tem um cluster sem o arquivo env." >&2
    exit 1
  fi
  if ! as_owner "$BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    as_owner "$BIN/pg_ctl" -D "$data" -l "$dir/server.log" -w -t 60 start >/dev/null
  fi
  if ! check_icu "$dir"; then
    as_owner "$BIN/pg_ctl" -D "$data" -w -t 60 -m fast stop >/dev/null || true
    exit 1
  fi
  echo "PostgreSQL iniciado em $dir (variáveis em $dir/env)"
}

create() {
  local dir="$1" data="$2"
  local password port pwfile
  # letters and digits only: the value travels in shell exports and connection strings as it stands
  password="$(head -c 64 /dev/urandom | base64 -w0 | tr -dc 'A-Za-z0-9' | head -c 32)"
  port="$(free_port)"
  pwfile="$dir/.pwfile"
  printf '%s\n' "$password" >"$pwfile"
  chmod 0600 "$pwfile"
  [ "$owner" = "$(id -un)" ] || chown "$owner:" "$pwfile"
  if ! as_owner "$BIN/initdb" -D "$data" -U tessela_adm --pwfile="$pwfile" \
        --auth-local=scram-sha-256 --auth-host=scram-sha-256 \
        --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1; then
    rm -f "$pwfile"
    echo "O initdb falhou; veja $dir/initdb.log" >&2
    exit 1
  fi
  rm -f "$pwfile"
  cat >>"$data/postgresql.conf" <<EOF

# private test cluster
listen_addresses = ''
port = $port
unix_socket_directories = '$dir'
unix_socket_permissions = 0700
shared_buffers = 16MB
max_connections = 40
# a new company's schema and its grants lock every table in one transaction
max_locks_per_transaction = 1024
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
  # only local (socket) logins, by password
  printf 'local all all scram-sha-256\n' >"$data/pg_hba.conf"
  local envfile="$dir/env"
  (
    umask 077
    {
      echo "export TESSELA_PG_HOST='$dir'"
      echo "export TESSELA_PG_PORT='$port'"
      echo "export TESSELA_PG_USER='tessela_adm'"
      echo "export TESSELA_PG_PASSWORD='$password'"
    } >"$envfile"
  )
  chmod 0600 "$envfile"
}

# A port no server of this machine listens on (the socket's name carries it).
free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 40000))
    if ! grep -qi ":$(printf '%04X' "$port") " /proc/net/tcp /proc/net/tcp6 2>/dev/null \
       && [ ! -e "$dir/.s.PGSQL.$port" ]; then
      echo "$port"
      return
    fi
  done
  echo "Nenhuma porta livre encontrada." >&2
  exit 1
}

# The program's case- and accent-insensitive comparisons need the server's ICU collations.
check_icu() {
  local dir="$1"
  (
    # shellcheck disable=SC1091
    source "$dir/env"
    export PGPASSWORD="$TESSELA_PG_PASSWORD"
    if ! "$BIN/psql" -X -q -h "$TESSELA_PG_HOST" -p "$TESSELA_PG_PORT" -U "$TESSELA_PG_USER" -d postgres \
          -v ON_ERROR_STOP=1 >/dev/null 2>"$dir/icu.log" <<'SQL'
BEGIN;
CREATE COLLATION tessela_ci (provider = icu, locale = 'und-u-ks-level1', deterministic = false);
ROLLBACK;
SQL
    then
      echo "O servidor não aceita colações ICU; veja $dir/icu.log" >&2
      exit 1
    fi
  )
}

stop() {
  local data="$dir/data"
  if [ ! -f "$data/PG_VERSION" ]; then
    echo "Não há cluster em $dir" >&2
    return 0
  fi
  if as_owner "$BIN/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    as_owner "$BIN/pg_ctl" -D "$data" -w -t 60 -m fast stop >/dev/null
  fi
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
