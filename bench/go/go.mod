module flatsdl.invalid/bench

go 1.19

require (
	flatsdl.invalid/flatsdl v0.0.0
	github.com/ebitengine/purego v0.10.2
)

replace flatsdl.invalid/flatsdl => ../../bindings/go
