# The two commands a newcomer needs: `make play` and `make test`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: play test build setup configure bench soak format clean screenshots

play: build
	cd $(BUILD) && ./brakmor

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The fight tick, start-up and memory, each beside a bare baseline measured in the same run.
bench: build
	cmake --build $(BUILD) --target brakmor-bench -j$(JOBS)
	cd $(BUILD) && ./brakmor-bench

setup:
	@bash scripts/install-deps.sh

# The README's screenshots, drawn by the headless runner from docs/screenshots.script.
screenshots: build
	cd $(BUILD) && ./brakmor-sim --seed 3 --shot 6:$(CURDIR)/docs/menu.png --shot 13:$(CURDIR)/docs/selection.png \
		--shot 42:$(CURDIR)/docs/fight.png $(CURDIR)/docs/screenshots.script

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
