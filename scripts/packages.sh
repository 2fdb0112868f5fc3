# The Debian packages each command needs, in one place. Sourced by the
# scripts before scripts/setup.sh.

# Building and running the editor: the toolchain, Qt with its offscreen and
# X platforms, Qt's SVG image plugin (it renders the pictures while building,
# and on screens of unusual pixel ratios), Qt's own French texts, and a font
# for each face it names.
EDITOR_PACKAGES=(g++ cmake ninja-build qt6-base-dev libqt6svg6 qt6-qpa-plugins
                 qt6-translations-l10n libgl-dev fonts-liberation)
# The tests and benchmarks add GoogleTest, Google Benchmark, a real X server
# to run in (xvfb-run), for the end-to-end test xdotool and the accessibility
# tree (a D-Bus session, AT-SPI and its Python bindings), chattr for the
# read-only file cases run as root, pdftotext to read back a printed PDF,
# valgrind, whose callgrind counts the instructions of start-up
# (bench/startup.sh), and what builds and checks the Debian package: the
# shared-library dependencies (dpkg-dev), the validators of the desktop
# entry and the software-centre metadata, man, lintian, and the file type
# database (shared-mime-info) that the package's type definition joins.
TEST_PACKAGES=("${EDITOR_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xauth xdotool dbus at-spi2-core python3-gi gir1.2-atspi-2.0 e2fsprogs
               poppler-utils valgrind
               dpkg-dev desktop-file-utils appstream man-db lintian shared-mime-info)
# The fuzzers are built with clang and its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-14-dev cmake ninja-build)
