# The two commands a newcomer needs: `make play` and `make test`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: play test build setup configure bench soak sanitize-build fuzz fuzz-build fuzz-run format clean screenshots diagram \
	install uninstall package

# What `setup` installs (scripts/install-deps.sh): `play` what building and playing need; `test` also the
# suite's tools, for the targets that use them.
DEPS ?= play
test fuzz fuzz-build package: DEPS = test
# `make test` builds the suite whatever an earlier configure chose; elsewhere the build keeps its choice.
test: TESTING = -DBUILD_TESTING=ON

play: build
	cd $(BUILD) && ./brakmor

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(TESTING)
	cmake --build $(BUILD) -j$(JOBS)

# Every target the project has, the bench included, then the suite (the bench's quick run among it).
# To try it on a busy machine: `stress-ng --cpu 2 --timeout 3h &`, `make test`, `kill %1` (README, Tests).
test: build sanitize-build fuzz-build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(BUILD) && $(SAN_ENV) ../$(SAN_BUILD)/brakmor-soak $(SOAK_SHORT) $(SOAK_SEED)
	$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=20 PACKET_FUZZ_SECONDS=5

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

# The runner's script parser and the online packet decoder under libFuzzer (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) for a bounded time; `make test` gives them 20 and 5 seconds.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PACKET_FUZZ_SECONDS ?= $(FUZZ_SECONDS)
FUZZ_FLAGS = -std=c++20 -g -O1 -Wall -Wextra -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc

fuzz-build: setup
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/packet_corpus
	clang++ $(FUZZ_FLAGS) tests/faults/parse_script_fuzz.cpp src/script/script.cpp src/training/dummy_mode.cpp -o $(FUZZ_BUILD)/parse_script_fuzz
	clang++ $(FUZZ_FLAGS) tests/online/packet_fuzz.cpp tests/online/toy_game.cpp src/online/protocol.cpp \
		src/online/rollback_session.cpp -o $(FUZZ_BUILD)/packet_fuzz

fuzz-run:
	$(FUZZ_BUILD)/parse_script_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		$(FUZZ_BUILD)/corpus tests/faults/script_seeds
	$(FUZZ_BUILD)/packet_fuzz -max_total_time=$(PACKET_FUZZ_SECONDS) -print_final_stats=1 \
		$(FUZZ_BUILD)/packet_corpus tests/online/packet_seeds

fuzz: fuzz-build
	$(MAKE) --no-print-directory fuzz-run

# The fight tick, start-up and memory, each beside a bare baseline measured in the same run.
bench: build
	cd $(BUILD) && ./brakmor-bench

setup:
	@bash scripts/install-deps.sh $(DEPS)

# Installing without a package: `make install PREFIX=$$HOME/.local` (default /usr/local; DESTDIR is honoured).
# `make uninstall` removes exactly what the last install wrote, listed in $(BUILD)/install_manifest.txt.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing to uninstall: no $(BUILD)/install_manifest.txt"; exit 1; }
	xargs -d '\n' rm -f -- < $(BUILD)/install_manifest.txt
	@# The folders left empty: each file's own, then the brakmor/ folders above them.
	@sed 's|/[^/]*$$||' $(BUILD)/install_manifest.txt | sort -ru | xargs -d '\n' rmdir --ignore-fail-on-non-empty --
	@sed -n 's|\(.*/brakmor\)/.*|\1|p' $(BUILD)/install_manifest.txt | sort -ru | \
		while read -r dir; do [ ! -d "$$dir" ] || rmdir --ignore-fail-on-non-empty -- "$$dir"; done

# The Debian package, $(BUILD)/brakmor_VERSION_ARCH.deb: `sudo apt-get install ./$(BUILD)/brakmor_*.deb`.
package: build
	cd $(BUILD) && cpack -G DEB

# The README's screenshots, drawn by the headless runner from docs/screenshots.script with the options
# in docs/screenshots.args (DIR stands for the folder the pictures go to, DOCS for docs/, whose
# replays-shelf/ the Replays screen lists; a test draws them the same way
# and checks that docs/ is current).
screenshots: build diagram
	cd $(BUILD) && ./brakmor-sim $$(sed 's|DIR|$(CURDIR)/docs|g; s|DOCS|$(CURDIR)/docs|g' $(CURDIR)/docs/screenshots.args) \
		$(CURDIR)/docs/screenshots.script

# The README's drawing of the layers, from its Graphviz source.
diagram: setup
	dot -Tpng -Gdpi=110 docs/architecture.dot -o docs/architecture.png

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
