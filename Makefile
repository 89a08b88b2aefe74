# tarvo: make run builds and starts tarvo with the example configuration;
# saving (^W) there goes to the per-user file, never to the example;
# make test builds with AddressSanitizer and UBSan and runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-test build-fuzz fuzz bench install uninstall clean

# make install: the release build, its man page and the example files,
# under PREFIX (staged under DESTDIR when set), by the build's install rules;
# make uninstall removes what the last install put there.
PREFIX ?= /usr/local
# The build installed; the install test names the one it has built.
INSTALL_BUILD ?= build

# The fuzz targets need clang; without it make test runs without them.
CLANGXX ?= $(shell command -v clang++ || command -v clang++-14)
FUZZ_SECONDS ?= 60

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF >/dev/null
	@cmake --build build -j $(JOBS) --target tarvo

run: build
	@cd examples && TARVOCFG=tarvo.cfg TARVOCFG_READONLY=1 ../build/tarvo

build-test: deps
	@cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTARVO_SANITIZE=ON >/dev/null
	@cmake --build build-test -j $(JOBS)

test: build-test $(if $(CLANGXX),build-fuzz)
	@cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

build-fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=$(CLANGXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTARVO_FUZZ=ON -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

fuzz:
	@scripts/install-deps --fuzz
	@$(MAKE) --no-print-directory build-fuzz CLANGXX="$$(command -v clang++ || command -v clang++-14)"
	@fuzz/run build-fuzz/fuzz $(FUZZ_SECONDS)

install: $(if $(filter build,$(INSTALL_BUILD)),build)
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD) --prefix $(PREFIX)

uninstall:
	@[ -f $(INSTALL_BUILD)/install_manifest.txt ] || { echo "uninstall: nothing installed from $(INSTALL_BUILD)"; exit 1; }
	sed 's|^|$(DESTDIR)|' $(INSTALL_BUILD)/install_manifest.txt | xargs -d '\n' rm -f
	rmdir $(DESTDIR)$(PREFIX)/share/tarvo 2>/dev/null || true

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVO_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target tarvo_bench tarvo
	@build-bench/bench/tarvo_bench
	@python3 bench/compare/compare.py build-bench/tarvo --writes

clean:
	rm -rf build build-test build-bench build-fuzz
