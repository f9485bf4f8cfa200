# The two set-up commands of the README. Each installs what is missing first.
.PHONY: run test build deps fuzz clean

BUILD ?= build

deps:
	@scripts/install-deps.sh

# Quiet: the build log goes to $(BUILD).build.log, shown only on failure.
build: deps
	@scripts/build.sh $(BUILD)

run: build
	@scripts/run-demo.sh $(BUILD)

test:
	@scripts/test.sh

fuzz: deps
	@CC=clang CXX=clang++ scripts/build.sh build-fuzz all -DORB_FUZZ=ON

clean:
	rm -rf build build-asan build-tsan build-fuzz build*.log
