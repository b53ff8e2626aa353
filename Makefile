# The two commands a newcomer needs: `make play` and `make test`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: play test build setup configure bench soak sanitize-build fuzz fuzz-build fuzz-run format clean screenshots

play: build
	cd $(BUILD) && ./brakmor

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

test: build sanitize-build fuzz-build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(BUILD) && $(SAN_ENV) ../$(SAN_BUILD)/brakmor-soak $(SOAK_SHORT) $(SOAK_SEED)
	$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=20

# Random play of the real game under AddressSanitizer and UndefinedBehaviorSanitizer, reading build/sprites:
# `make test` runs a short soak, `make soak` a long one beside the same run in the plain build, where
# resident memory is meaningful.
SOAK_SHORT ?= 100000
SOAK_LONG ?= 1000000
SOAK_SEED ?= 1
SAN_ENV = SDL_VIDEODRIVER=dummy ASAN_OPTIONS=fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/soak/lsan.supp:print_suppressions=0

sanitize-build: build
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKMOR_SANITIZE=ON
	cmake --build $(SAN_BUILD) --target brakmor-soak -j$(JOBS)

soak: build sanitize-build
	cd $(BUILD) && { SDL_VIDEODRIVER=dummy ./brakmor-soak $(SOAK_LONG) $(SOAK_SEED) & plain=$$!; \
		$(SAN_ENV) ../$(SAN_BUILD)/brakmor-soak $(SOAK_LONG) $(SOAK_SEED); sanitized=$$?; \
		wait $$plain && exit $$sanitized; }

# The runner's script parser under libFuzzer (clang, with AddressSanitizer and UndefinedBehaviorSanitizer)
# for a bounded time; `make test` gives it 20 seconds.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

fuzz-build: setup
	mkdir -p $(FUZZ_BUILD)/corpus
	clang++ -std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
		-Isrc tests/faults/parse_script_fuzz.cpp src/sim/script.cpp -o $(FUZZ_BUILD)/parse_script_fuzz

fuzz-run:
	$(FUZZ_BUILD)/parse_script_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		$(FUZZ_BUILD)/corpus tests/faults/script_seeds

fuzz: fuzz-build
	$(MAKE) --no-print-directory fuzz-run

# The fight tick, start-up and memory, each beside a bare baseline measured in the same run.
bench: build
	cmake --build $(BUILD) --target brakmor-bench -j$(JOBS)
	cd $(BUILD) && ./brakmor-bench

setup:
	@bash scripts/install-deps.sh

# The README's screenshots, drawn by the headless runner from docs/screenshots.script with the options
# in docs/screenshots.args (DIR stands for the folder the pictures go to; a test draws them the same way
# and checks that docs/ is current).
screenshots: build
	cd $(BUILD) && ./brakmor-sim $$(sed 's|DIR|$(CURDIR)/docs|g' $(CURDIR)/docs/screenshots.args) \
		$(CURDIR)/docs/screenshots.script

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
