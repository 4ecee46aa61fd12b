# The front door: `make demo` and `make check` are all a newcomer needs.
BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all demo check cross-check bench fuzz install package clean

all: check

demo:
	@bash tools/ensure_deps.sh build
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVYK_TESTS=OFF -DVYK_STATIC_CXX_RUNTIME=ON
	cmake --build $(BUILD)/release -j $(JOBS) --target vyk make_sample_game
	$(BUILD)/release/make_sample_game $(BUILD)/demo
	cd $(BUILD)/demo && ../release/vyk

check:
	@bash tools/ensure_deps.sh check
	cmake -S . -B $(BUILD)/check $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVYK_SANITIZE=ON -DVYK_WERROR=ON
	cmake --build $(BUILD)/check -j $(JOBS)
	cd $(BUILD)/check && ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S . -B $(BUILD)/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVYK_FUZZ=ON -DVYK_WERROR=ON && \
	  cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzzers; \
	else echo "clang++ not found: fuzz targets not built"; fi

# ARCH=armhf or arm64: cross-built, its command-line tests run under qemu.
ARCH ?= armhf
cross-check:
	bash tools/cross_check.sh $(ARCH) $(BUILD) $(JOBS)

bench:
	@bash tools/ensure_deps.sh bench
	cmake -S . -B $(BUILD)/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVYK_TESTS=OFF -DVYK_BENCH=ON
	cmake --build $(BUILD)/bench -j $(JOBS) --target vyk_bench
	$(BUILD)/bench/vyk_bench

fuzz:
	@bash tools/ensure_deps.sh fuzz
	cmake -S . -B $(BUILD)/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVYK_FUZZ=ON
	cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzzers
	@# A target's seeds are in fuzz/seeds/<target> when it has its own, else the
	@# plain files of fuzz/seeds.
	@for f in $(BUILD)/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); seeds=fuzz/seeds/$$name; \
	  if [ ! -d "$$seeds" ]; then seeds=$(BUILD)/fuzz/seeds/shared; mkdir -p $$seeds; \
	    find fuzz/seeds -maxdepth 1 -type f -exec cp {} $$seeds/ \; ; fi; \
	  echo "== $$name ($(FUZZ_SECONDS) s, seeds in $$seeds)"; \
	  mkdir -p $(BUILD)/fuzz/corpus/$$name; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -max_len=65536 $(BUILD)/fuzz/corpus/$$name $$seeds || exit 1; \
	done

install:
	@bash tools/ensure_deps.sh build
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVYK_TESTS=OFF -DVYK_STATIC_CXX_RUNTIME=ON
	cmake --build $(BUILD)/release -j $(JOBS) --target vyk package_files practice_screens
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)/release --prefix "$(PREFIX)"

# MAINTAINER="Name <address>" names who answers for the package.
package:
	@bash tools/ensure_deps.sh package
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVYK_TESTS=OFF -DVYK_STATIC_CXX_RUNTIME=OFF \
	  $(if $(MAINTAINER),-DVYK_PACKAGE_MAINTAINER="$(MAINTAINER)")
	cmake --build $(BUILD)/release -j $(JOBS) --target vyk package_files practice_screens
	rm -f $(BUILD)/release/*.deb
	cd $(BUILD)/release && cpack -G DEB
	lintian --fail-on error $(BUILD)/release/*.deb
	@ls $(BUILD)/release/*.deb

clean:
	rm -rf $(BUILD)
