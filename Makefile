# The two set-up commands of the README. Each installs what is missing first.
.PHONY: run test build deps fuzz clean

BUILD ?= build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$$(nproc)

run: build
	@scripts/run-demo.sh $(BUILD)

test:
	@scripts/test.sh

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DORB_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j$$(nproc)

clean:
	rm -rf build build-asan build-tsan build-fuzz build*.log
