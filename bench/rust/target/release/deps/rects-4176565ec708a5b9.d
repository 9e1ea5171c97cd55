/work/wt/rust/bench/rust/target/release/deps/rects-4176565ec708a5b9.d: src/bin/rects.rs

/work/wt/rust/bench/rust/target/release/deps/rects-4176565ec708a5b9: src/bin/rects.rs

src/bin/rects.rs:
