/work/wt/rust/bench/rust/target/release/deps/frame-bd1ef013041f7731.d: src/bin/frame.rs

/work/wt/rust/bench/rust/target/release/deps/frame-bd1ef013041f7731: src/bin/frame.rs

src/bin/frame.rs:
