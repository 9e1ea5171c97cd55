//! Just enough JSON for the description and the edge table.
use std::collections::BTreeMap;

#[derive(Debug, Clone, PartialEq)]
pub enum Json {
    Null,
    Bool(bool),
    /// An integer as written (the table's ints go past 64-bit floats' exactness nowhere, but
    /// a fraction must stay a fraction).
    Int(i128),
    Float(f64),
    Str(String),
    List(Vec<Json>),
    Map(BTreeMap<String, Json>),
}

impl Json {
    pub fn parse(text: &str) -> Json {
        let mut reader = Reader {
            s: text.as_bytes(),
            at: 0,
        };
        let value = reader.value();
        reader.space();
        assert_eq!(reader.at, reader.s.len(), "trailing text in JSON");
        value
    }
    pub fn get(&self, key: &str) -> Option<&Json> {
        match self {
            Json::Map(map) => map.get(key),
            _ => None,
        }
    }
    pub fn at(&self, key: &str) -> &Json {
        self.get(key).unwrap_or_else(|| panic!("no {key:?} in {self:?}"))
    }
    pub fn list(&self) -> &[Json] {
        match self {
            Json::List(items) => items,
            other => panic!("not a list: {other:?}"),
        }
    }
    pub fn str(&self) -> &str {
        match self {
            Json::Str(s) => s,
            other => panic!("not a string: {other:?}"),
        }
    }
    pub fn int(&self) -> i128 {
        match self {
            Json::Int(i) => *i,
            other => panic!("not an int: {other:?}"),
        }
    }
}

struct Reader<'a> {
    s: &'a [u8],
    at: usize,
}

impl Reader<'_> {
    fn space(&mut self) {
        while self.at < self.s.len() && self.s[self.at].is_ascii_whitespace() {
            self.at += 1;
        }
    }
    fn eat(&mut self, c: u8) -> bool {
        self.space();
        let there = self.s.get(self.at) == Some(&c);
        if there {
            self.at += 1;
        }
        there
    }
    fn word(&mut self, word: &str, value: Json) -> Json {
        assert!(
            self.s[self.at..].starts_with(word.as_bytes()),
            "bad JSON at {}",
            self.at
        );
        self.at += word.len();
        value
    }
    fn value(&mut self) -> Json {
        self.space();
        match self.s[self.at] {
            b'{' => {
                self.at += 1;
                let mut map = BTreeMap::new();
                if !self.eat(b'}') {
                    loop {
                        self.space();
                        let key = self.string();
                        assert!(self.eat(b':'), "':' expected at {}", self.at);
                        map.insert(key, self.value());
                        if self.eat(b'}') {
                            break;
                        }
                        assert!(self.eat(b','), "',' expected at {}", self.at);
                    }
                }
                Json::Map(map)
            }
            b'[' => {
                self.at += 1;
                let mut items = Vec::new();
                if !self.eat(b']') {
                    loop {
                        items.push(self.value());
                        if self.eat(b']') {
                            break;
                        }
                        assert!(self.eat(b','), "',' expected at {}", self.at);
                    }
                }
                Json::List(items)
            }
            b'"' => Json::Str(self.string()),
            b't' => self.word("true", Json::Bool(true)),
            b'f' => self.word("false", Json::Bool(false)),
            b'n' => self.word("null", Json::Null),
            _ => self.number(),
        }
    }
    fn string(&mut self) -> String {
        assert_eq!(self.s[self.at], b'"');
        self.at += 1;
        let mut out = Vec::new();
        loop {
            let c = self.s[self.at];
            self.at += 1;
            match c {
                b'"' => break,
                b'\\' => {
                    let e = self.s[self.at];
                    self.at += 1;
                    match e {
                        b'n' => out.push(b'\n'),
                        b't' => out.push(b'\t'),
                        b'u' => {
                            let hex = std::str::from_utf8(&self.s[self.at..self.at + 4]).unwrap();
                            self.at += 4;
                            let c = char::from_u32(u32::from_str_radix(hex, 16).unwrap()).unwrap_or('?');
                            out.extend_from_slice(c.to_string().as_bytes());
                        }
                        other => out.push(other),
                    }
                }
                other => out.push(other),
            }
        }
        String::from_utf8(out).expect("UTF-8 JSON")
    }
    fn number(&mut self) -> Json {
        let start = self.at;
        while self.at < self.s.len() && b"+-0123456789.eE".contains(&self.s[self.at]) {
            self.at += 1;
        }
        let text = std::str::from_utf8(&self.s[start..self.at]).unwrap();
        match text.parse::<i128>() {
            Ok(i) => Json::Int(i),
            Err(_) => Json::Float(text.parse().unwrap_or_else(|_| panic!("bad number {text:?}"))),
        }
    }
}
