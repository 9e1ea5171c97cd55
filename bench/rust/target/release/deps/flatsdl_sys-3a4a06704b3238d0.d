/work/wt/rust/bench/rust/target/release/deps/flatsdl_sys-3a4a06704b3238d0.d: /work/wt/rust/bindings/rust/flatsdl-sys/src/lib.rs /work/wt/rust/bindings/rust/flatsdl-sys/src/loaded.rs /work/wt/rust/bindings/rust/flatsdl-sys/src/generated.rs

/work/wt/rust/bench/rust/target/release/deps/libflatsdl_sys-3a4a06704b3238d0.rlib: /work/wt/rust/bindings/rust/flatsdl-sys/src/lib.rs /work/wt/rust/bindings/rust/flatsdl-sys/src/loaded.rs /work/wt/rust/bindings/rust/flatsdl-sys/src/generated.rs

/work/wt/rust/bench/rust/target/release/deps/libflatsdl_sys-3a4a06704b3238d0.rmeta: /work/wt/rust/bindings/rust/flatsdl-sys/src/lib.rs /work/wt/rust/bindings/rust/flatsdl-sys/src/loaded.rs /work/wt/rust/bindings/rust/flatsdl-sys/src/generated.rs

/work/wt/rust/bindings/rust/flatsdl-sys/src/lib.rs:
/work/wt/rust/bindings/rust/flatsdl-sys/src/loaded.rs:
/work/wt/rust/bindings/rust/flatsdl-sys/src/generated.rs:

# env-dep:CARGO_MANIFEST_DIR=/work/wt/rust/bindings/rust/flatsdl-sys
