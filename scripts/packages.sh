# Installs the Debian packages named as arguments that are not installed yet.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Node.js and npm come from Debian unless the machine already has them.
ensure_node() {
  command -v node >/dev/null && command -v npm >/dev/null || ensure_packages nodejs npm
}

# The npm packages of package-lock.json (esbuild builds the page and bundles ts-fsrs, the review schedule, into
# it; the rest are test tools), installed when node_modules is missing or older than the lock file. No package
# needs an install script; skipping them keeps a closed network from failing the install.
ensure_npm_packages() {
  ensure_node
  [[ -f node_modules/.package-lock.json && ! package-lock.json -nt node_modules/.package-lock.json ]] && return 0
  npm ci --no-audit --no-fund --ignore-scripts
}
