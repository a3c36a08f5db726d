# The Debian packages the game needs to build, test and play. Sourced by scripts/play and scripts/test.
PLATESTACK_PACKAGES=(
  clang-16 clang-tidy-16 clang-format-16 libclang-rt-16-dev cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  librecast-dev libglm-dev nlohmann-json3-dev libpugixml-dev libfmt-dev libcli11-dev libstb-dev
  fonts-dosis fonts-font-awesome
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick linux-perf desktop-file-utils
)

platestack_install_packages() {
  local missing=()
  for p in "${PLATESTACK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
