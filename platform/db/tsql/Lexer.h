#pragma once
#include <QString>
#include <vector>

namespace db::tsql {

struct Token {
    enum class Kind {
        Word,        // plain identifier or keyword
        Quoted,      // [name] or "name"; text is the name
        String,      // '..' or N'..'; text is the value
        Number,
        Variable,    // @name; text without "@"
        Global,      // @@name; text without "@@"
        Parameter,   // :Name; text without ":"
        Temp,        // #name or ##name; text with the "#"
        Symbol,      // operators and punctuation, "::" included
        End
    };
    Kind kind = Kind::End;
    QString text;
    int pos = 0;        // offset in the source
    int line = 1;

    bool is(Kind k) const { return kind == k; }
    bool word(const char *w) const;        // a plain word, without regard to case
    bool symbol(const char *s) const;
};

// Splits T-SQL into tokens; comments and blanks are dropped. Raises TranslationError for
// an unterminated string, name or comment.
std::vector<Token> tokenize(const QString &sql);

}
