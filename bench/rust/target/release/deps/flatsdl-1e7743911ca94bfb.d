/work/wt/rust/bench/rust/target/release/deps/flatsdl-1e7743911ca94bfb.d: /work/wt/rust/bindings/rust/flatsdl/src/lib.rs /work/wt/rust/bindings/rust/flatsdl/src/raw.rs

/work/wt/rust/bench/rust/target/release/deps/libflatsdl-1e7743911ca94bfb.rlib: /work/wt/rust/bindings/rust/flatsdl/src/lib.rs /work/wt/rust/bindings/rust/flatsdl/src/raw.rs

/work/wt/rust/bench/rust/target/release/deps/libflatsdl-1e7743911ca94bfb.rmeta: /work/wt/rust/bindings/rust/flatsdl/src/lib.rs /work/wt/rust/bindings/rust/flatsdl/src/raw.rs

/work/wt/rust/bindings/rust/flatsdl/src/lib.rs:
/work/wt/rust/bindings/rust/flatsdl/src/raw.rs:
