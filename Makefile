# tarvo: make run builds and starts tarvo with the example configuration;
# saving (^W) there goes to the per-user file, never to the example;
# make test builds with AddressSanitizer and UBSan and runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test deps build build-test bench clean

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

test: build-test
	@cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARVO_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target tarvo_bench tarvo
	@build-bench/bench/tarvo_bench
	@python3 bench/compare/compare.py build-bench/tarvo --writes

clean:
	rm -rf build build-test build-bench
