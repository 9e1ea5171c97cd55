package raw_test

import (
	"encoding/json"
	"os"
	"path/filepath"
	"reflect"
	"strings"
	"testing"
	"unsafe"

	"flatsdl.invalid/flatsdl/raw"
)

// The description the binding was generated from, in the source tree.
type description struct {
	Types map[string]struct {
		Kind, Handle string
		Size         int
		Signed       bool
	}
	Exports []struct {
		Name, Result string
		Args         []struct{ Name, Type string }
	}
	Helpers []struct {
		Name, Result string
		Args         []struct{ Name, Type, Default string }
	}
	Constants []struct {
		Name  string
		Value int64
	}
	EveRecord map[string]json.RawMessage
	Version   string
}

func readDescription(t *testing.T) description {
	t.Helper()
	text, err := os.ReadFile(filepath.Join("..", "..", "..", "api", "flatsdl.json"))
	if err != nil {
		t.Skipf("no description beside the module (%v): it is checked in the source tree", err)
	}
	var d description
	if err := json.Unmarshal(text, &d); err != nil {
		t.Fatal(err)
	}
	return d
}

// goType is the Go type a C type of the description must have in the binding.
func goType(d description, c string) reflect.Type {
	t := d.Types[c]
	switch t.Kind {
	case "int":
		if t.Signed {
			return reflect.TypeOf(int32(0))
		}
		return reflect.TypeOf(uint32(0))
	case "bool":
		return reflect.TypeOf(false)
	case "double":
		return reflect.TypeOf(0.0)
	case "string", "text":
		return reflect.TypeOf("")
	case "char":
		return reflect.TypeOf(rune(0))
	case "bytes":
		return reflect.TypeOf([]byte(nil))
	case "handle":
		return map[string]reflect.Type{
			"Window": reflect.TypeOf(raw.Window(0)), "Renderer": reflect.TypeOf(raw.Renderer(0)),
			"Texture": reflect.TypeOf(raw.Texture(0)), "Surface": reflect.TypeOf(raw.Surface(0)),
			"Eve": reflect.TypeOf((*raw.EveRecord)(nil)),
		}[t.Handle]
	}
	return nil
}

func TestEveryExportAsDescribed(t *testing.T) {
	d := readDescription(t)
	if len(raw.Exports) != len(d.Exports) {
		t.Errorf("the binding has %d exports, the description %d", len(raw.Exports), len(d.Exports))
	}
	for _, e := range d.Exports {
		fn, ok := raw.Exports[e.Name]
		if !ok {
			t.Errorf("%s is missing", e.Name)
			continue
		}
		ft := reflect.TypeOf(fn)
		if ft.NumIn() != len(e.Args) {
			t.Errorf("%s takes %d arguments, described with %d", e.Name, ft.NumIn(), len(e.Args))
			continue
		}
		for i, a := range e.Args {
			if want := goType(d, a.Type); ft.In(i) != want {
				t.Errorf("%s: %s is %v, want %v for %s", e.Name, a.Name, ft.In(i), want, a.Type)
			}
		}
		if e.Result == "void" {
			if ft.NumOut() != 0 {
				t.Errorf("%s returns %d values, described as void", e.Name, ft.NumOut())
			}
		} else if ft.NumOut() != 1 || ft.Out(0) != goType(d, e.Result) {
			t.Errorf("%s returns %v, want %v for %s", e.Name, ft, goType(d, e.Result), e.Result)
		}
	}
}

func TestEveryHelperAsDescribed(t *testing.T) {
	d := readDescription(t)
	for _, h := range d.Helpers {
		fn, ok := raw.Helpers[h.Name]
		if !ok {
			t.Errorf("helper %s is missing", h.Name)
			continue
		}
		ft := reflect.TypeOf(fn)
		for i, a := range h.Args {
			var got reflect.Type
			switch {
			case a.Default != "" && ft.IsVariadic() && i == ft.NumIn()-1:
				got = ft.In(i).Elem() // a default is an argument that may be left off
			case i < ft.NumIn() && !(ft.IsVariadic() && i == ft.NumIn()-1):
				got = ft.In(i)
			}
			if want := goType(d, a.Type); got != want {
				t.Errorf("%s: %s is %v, want %v", h.Name, a.Name, got, want)
			}
		}
		if ft.NumIn() != len(h.Args) {
			t.Errorf("%s takes %d arguments, described with %d", h.Name, ft.NumIn(), len(h.Args))
		}
		if h.Result != "void" && (ft.NumOut() == 0 || ft.Out(0) != goType(d, h.Result)) {
			t.Errorf("%s returns %v, want %v first", h.Name, ft, goType(d, h.Result))
		}
	}
}

func TestConstantsAndRecordAsDescribed(t *testing.T) {
	d := readDescription(t)
	if raw.Version != d.Version {
		t.Errorf("Version is %s, want %s", raw.Version, d.Version)
	}
	for _, c := range d.Constants {
		if got, ok := raw.Constants[c.Name]; !ok || got != c.Value {
			t.Errorf("%s is %d (there: %v), want %d", c.Name, got, ok, c.Value)
		}
	}
	layout := "32-bit"
	if unsafe.Sizeof(uintptr(0)) == 8 {
		layout = "64-bit"
	}
	var want struct {
		Size   uintptr
		Fields []struct {
			Name   string
			Offset uintptr
		}
	}
	if err := json.Unmarshal(d.EveRecord[layout], &want); err != nil {
		t.Fatal(err)
	}
	record := reflect.TypeOf(raw.EveRecord{})
	if record.Size() != want.Size || record.NumField() != len(want.Fields) {
		t.Fatalf("EveRecord is %d bytes with %d fields, want %d with %d", record.Size(), record.NumField(),
			want.Size, len(want.Fields))
	}
	for i, f := range want.Fields {
		if got := record.Field(i); !strings.EqualFold(got.Name, f.Name) || got.Offset != f.Offset {
			t.Errorf("EveRecord field %d is %s at %d, want %s at %d", i, got.Name, got.Offset, f.Name, f.Offset)
		}
	}
}
