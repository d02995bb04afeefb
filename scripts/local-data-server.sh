# Sourced by run.sh: a data server for this session only. Python's standard
# http.server, bound to 127.0.0.1 on a free port, serves the bundled
# standings and rosters under the paths Hoop Lane requests
# (/sports/basketball/2005/Standings.dat and Roster.dat). It is stopped when
# the calling script ends.
#   start_data_server DATA_DIR   sets DATA_SERVER to 127.0.0.1:PORT

start_data_server() {
  local data=$1
  data_server_root=$(mktemp -d)
  mkdir -p "$data_server_root/site/sports/basketball/2005"
  install -m 0644 "$data/Standings.dat" "$data/Roster.dat" "$data_server_root/site/sports/basketball/2005/"
  python3 -u -m http.server --bind 127.0.0.1 --directory "$data_server_root/site" 0 \
    >"$data_server_root/log" 2>&1 &
  data_server_pid=$!
  trap stop_data_server EXIT
  local port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$data_server_root/log")
    [ -n "$port" ] && break
    kill -0 "$data_server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "run.sh: the local data server did not start:" >&2
    cat "$data_server_root/log" >&2
    exit 1
  fi
  DATA_SERVER="127.0.0.1:$port"
  # Never through a proxy.
  export no_proxy="127.0.0.1${no_proxy:+,$no_proxy}" NO_PROXY="127.0.0.1${NO_PROXY:+,$NO_PROXY}"
  echo "Local data server: http://$DATA_SERVER/sports/basketball/2005/"
}

stop_data_server() {
  if [ -n "${data_server_pid:-}" ]; then
    kill "$data_server_pid" 2>/dev/null || true
    wait "$data_server_pid" 2>/dev/null || true
    data_server_pid=""
  fi
  [ -n "${data_server_root:-}" ] && rm -rf "$data_server_root"
  data_server_root=""
}
