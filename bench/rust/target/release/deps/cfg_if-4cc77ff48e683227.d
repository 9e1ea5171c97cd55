/work/wt/rust/bench/rust/target/release/deps/cfg_if-4cc77ff48e683227.d: /root/.cargo/registry/src/index.crates.io-1949cf8c6b5b557f/cfg-if-1.0.5/src/lib.rs

/work/wt/rust/bench/rust/target/release/deps/libcfg_if-4cc77ff48e683227.rlib: /root/.cargo/registry/src/index.crates.io-1949cf8c6b5b557f/cfg-if-1.0.5/src/lib.rs

/work/wt/rust/bench/rust/target/release/deps/libcfg_if-4cc77ff48e683227.rmeta: /root/.cargo/registry/src/index.crates.io-1949cf8c6b5b557f/cfg-if-1.0.5/src/lib.rs

/root/.cargo/registry/src/index.crates.io-1949cf8c6b5b557f/cfg-if-1.0.5/src/lib.rs:
