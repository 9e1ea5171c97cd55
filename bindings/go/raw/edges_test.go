package raw_test

import (
	"bytes"
	"encoding/json"
	"fmt"
	"math"
	"os"
	"os/exec"
	"path/filepath"
	"reflect"
	"strings"
	"testing"

	"flatsdl.invalid/flatsdl/raw"
)

// The edge table (tests/edges.json) through the raw surface. Go's rule for
// what the table's runners refuse at run time is its type system's: an
// int past int32's range, a fraction or a string where an int32 goes, a
// negative or too large number where a uint32 goes and a handle of the wrong
// kind do not compile, so a case that expects an argument refused passes
// when that argument's value has no exact value of the parameter's Go type.
// Errors of helpers (read_pixels) are the returned error, naming the helper
// and the argument; an export's (a title holding a NUL) is a panic with such
// an error. nil is a handle's zero value and reaches C as NULL.

type step struct {
	Call   string
	Args   []json.RawMessage
	Result json.RawMessage
	Error  string
	Says   string
	As     string
}

type edgeCase struct {
	What  string
	Steps []step
	Bytes map[string][]byte
	Alone bool
}

func argNames(call string) ([]string, []string) {
	text, err := os.ReadFile(filepath.Join("..", "..", "..", "api", "flatsdl.json"))
	if err != nil {
		return nil, nil
	}
	var d struct {
		Exports, Helpers []struct {
			Name string
			Args []struct{ Name, Type string }
		}
	}
	json.Unmarshal(text, &d)
	for _, e := range append(d.Exports, d.Helpers...) {
		if e.Name == call {
			var names, types []string
			for _, a := range e.Args {
				names = append(names, a.Name)
				types = append(types, a.Type)
			}
			return names, types
		}
	}
	return nil, nil
}

// convert gives the Go value of a table argument for a parameter of type
// want, or an error when Go's types have no such value.
func convert(s scene, arg json.RawMessage, want reflect.Type, kind string, kept map[string]reflect.Value) (reflect.Value, error) {
	var bytes struct{ Rgba *[]int }
	if json.Unmarshal(arg, &bytes) == nil && bytes.Rgba != nil {
		if want != reflect.TypeOf([]byte(nil)) {
			return reflect.Value{}, fmt.Errorf("bytes are no %v", want)
		}
		b := make([]byte, len(*bytes.Rgba))
		for i, v := range *bytes.Rgba {
			b[i] = byte(v)
		}
		return reflect.ValueOf(b), nil
	}
	var named string
	if json.Unmarshal(arg, &named) == nil && strings.HasPrefix(named, "@") {
		v, own := map[string]reflect.Value{"@renderer": reflect.ValueOf(s.renderer), "@window": reflect.ValueOf(s.window),
			"@eve": reflect.ValueOf(s.eve)}[named]
		if !own {
			v = kept[named[1:]] // what an earlier step kept under that name
		}
		if v.Type() != want {
			return v, fmt.Errorf("a %v is not a %v", v.Type(), want)
		}
		return v, nil
	}
	if string(arg) == "null" {
		if want.Kind() != reflect.Uintptr && want.Kind() != reflect.Pointer {
			return reflect.Value{}, fmt.Errorf("nil is no %v", want)
		}
		return reflect.Zero(want), nil
	}
	var text struct{ Text *string }
	if json.Unmarshal(arg, &text) == nil && text.Text != nil {
		if kind == "char" {
			// A character is a rune: one, or no Go value at all.
			if r := []rune(*text.Text); len(r) == 1 {
				return reflect.ValueOf(r[0]), nil
			}
			return reflect.Value{}, fmt.Errorf("%q is no rune", *text.Text)
		}
		if want.Kind() != reflect.String {
			return reflect.Value{}, fmt.Errorf("a string is no %v", want)
		}
		return reflect.ValueOf(*text.Text), nil
	}
	var number float64
	if err := json.Unmarshal(arg, &number); err != nil {
		return reflect.Value{}, err
	}
	v := reflect.New(want).Elem()
	switch want.Kind() {
	case reflect.Int32:
		if number != math.Trunc(number) || v.OverflowInt(int64(number)) {
			return v, fmt.Errorf("%v has no %v", number, want)
		}
		v.SetInt(int64(number))
	case reflect.Uint32:
		if number != math.Trunc(number) || number < 0 || v.OverflowUint(uint64(number)) {
			return v, fmt.Errorf("%v has no %v", number, want)
		}
		v.SetUint(uint64(number))
	case reflect.Float64:
		v.SetFloat(number)
	default:
		return v, fmt.Errorf("a number is no %v", want)
	}
	return v, nil
}

// call calls fn; an export's refusal of a value that does type-check (a
// title holding a NUL) is a panic with an error, given back as the error.
func call(fn any, args []reflect.Value) (out []reflect.Value, err error) {
	defer func() {
		if p := recover(); p != nil {
			refusal, ok := p.(error)
			if !ok {
				panic(p)
			}
			err = refusal
		}
	}()
	return reflect.ValueOf(fn).Call(args), nil
}

func runStep(s scene, st step, kept map[string]reflect.Value) error {
	fn, ok := raw.Exports[st.Call]
	if !ok {
		fn, ok = raw.Helpers[st.Call]
	}
	if !ok {
		return fmt.Errorf("%s is neither an export nor a helper", st.Call)
	}
	ft := reflect.TypeOf(fn)
	names, types := argNames(st.Call)
	var args []reflect.Value
	for i, arg := range st.Args {
		var want reflect.Type
		switch {
		case ft.IsVariadic() && i >= ft.NumIn()-1:
			want = ft.In(ft.NumIn() - 1).Elem()
		case i < ft.NumIn():
			want = ft.In(i)
		default:
			return fmt.Errorf("%s takes %d arguments, given %d", st.Call, ft.NumIn(), len(st.Args))
		}
		kind := ""
		if i < len(types) {
			kind = types[i]
		}
		var number float64
		if kind == "char" && json.Unmarshal(arg, &number) == nil {
			// A rune is a number in Go (SDLK(97) is SDLK('a')), so a
			// number refused as a character has no Go form to refuse.
			return nil
		}
		v, err := convert(s, arg, want, kind, kept)
		if err != nil {
			if st.Error == "" || i >= len(names) || names[i] != st.Error {
				return fmt.Errorf("%s: argument %d refused (%v), expected %q", st.Call, i, err, st.Error)
			}
			return nil // refused before the call, as the compiler refuses it
		}
		args = append(args, v)
	}
	out, err := call(fn, args)
	if n := ft.NumOut(); err == nil && n > 0 && ft.Out(n-1) == reflect.TypeOf((*error)(nil)).Elem() {
		err, _ = out[n-1].Interface().(error)
		out = out[:n-1]
	}
	switch {
	case st.Error == "" && err != nil:
		return fmt.Errorf("%s: %v", st.Call, err)
	case st.Error != "" && (err == nil || !strings.Contains(err.Error(), st.Call+": "+st.Error) ||
		!strings.Contains(err.Error(), st.Says)):
		return fmt.Errorf("%s: error %v, expected one naming %s (saying %q)", st.Call, err, st.Error, st.Says)
	case st.Error != "":
		return nil
	}
	if st.Error != "" {
		return fmt.Errorf("%s took what should be refused (%s)", st.Call, st.Error)
	}
	if st.As != "" {
		kept[st.As] = out[0]
	}
	if len(st.Result) == 0 {
		return nil
	}
	var expect any
	json.Unmarshal(st.Result, &expect)
	var got any
	if len(out) > 0 {
		got = out[0].Interface()
	}
	value := func() float64 { return reflect.ValueOf(got).Convert(reflect.TypeOf(0.0)).Float() }
	switch e := expect.(type) {
	case nil:
		if !out[0].IsZero() {
			return fmt.Errorf("%s: %v, want nil", st.Call, got)
		}
	case float64:
		if value() != e {
			return fmt.Errorf("%s: %v, want %v", st.Call, got, e)
		}
	case string:
		ok := map[string]func() bool{
			"void":        func() bool { return len(out) == 0 },
			"any":         func() bool { return true },
			"handle":      func() bool { return !out[0].IsZero() },
			"negative":    func() bool { return value() < 0 },
			"nonnegative": func() bool { return value() >= 0 },
		}[e]
		if ok == nil || !ok() {
			return fmt.Errorf("%s: %v, want %s", st.Call, got, e)
		}
	}
	return nil
}

func TestEdges(t *testing.T) {
	text, err := os.ReadFile(filepath.Join("..", "..", "..", "tests", "edges.json"))
	if err != nil {
		t.Skipf("no edge table beside the module (%v)", err)
	}
	var table struct{ Cases []edgeCase }
	if err := json.Unmarshal(text, &table); err != nil {
		t.Fatal(err)
	}
	withScene(t, func(s scene) {
		// In the process of its own that a case marked alone runs in (a
		// fault there would take this one with it), on SDL2's software
		// renderer: this test again, that case only.
		only := os.Getenv("FLATSDL_EDGE_CASE")
		// One case after another on this thread (a subtest would run on another).
		for number, c := range table.Cases {
			if only != "" && only != fmt.Sprint(number) {
				continue
			}
			if c.Alone && only == "" {
				child := selfCommand("-test.run=^TestEdges$")
				child.Env = append(os.Environ(), fmt.Sprint("FLATSDL_EDGE_CASE=", number), "SDL_RENDER_DRIVER=software")
				if out, err := child.CombinedOutput(); err != nil {
					t.Errorf("%s: %v\n%s", c.What, err, out)
				}
				continue
			}
			kept := map[string]reflect.Value{}
			for _, st := range c.Steps {
				if err := runStep(s, st, kept); err != nil {
					t.Errorf("%s: %v", c.What, err)
					break
				}
			}
			for name, want := range c.Bytes {
				if got := kept[name].Bytes(); len(got) < 4 || !bytes.Equal(got[:4], want) {
					t.Errorf("%s: %s starts %v, want %v", c.What, name, got, want)
				}
			}
		}
	})
}

// selfCommand runs this test binary again with ARGS. A binary of another
// machine runs under its emulator (FLATSDL_GO_EMULATOR, qemu-arm in
// scripts/arm.sh), which started this one: nothing else runs it for us.
func selfCommand(args ...string) *exec.Cmd {
	argv := append([]string{os.Args[0]}, args...)
	if emulator := os.Getenv("FLATSDL_GO_EMULATOR"); emulator != "" {
		argv = append([]string{emulator}, argv...)
	}
	return exec.Command(argv[0], argv[1:]...)
}
