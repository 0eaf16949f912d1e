#pragma once
#include <QString>
#include <vector>

// The statement as the rewriting sees it: tokens with their parenthesis depth, and where the
// clauses of the main query lie.
namespace reescrita {

struct Token {
    enum Tipo { Palavra, Nome, Texto, Numero, Comentario, Simbolo };
    Tipo tipo = Simbolo;
    int inicio = 0, fim = 0;   // [inicio, fim) in the statement
    int nivel = 0;             // parentheses around the token
    QString texto;
    bool palavra(const char *p) const;
};

// A clause's condition or list: from right after its keyword to the end of its last token.
struct Clausula {
    int palavra = -1;
    int inicio = -1, fim = -1;
};

struct Estrutura {
    std::vector<Token> tokens;
    int select = -1;          // the leading SELECT of the main query
    int depoisDoSelect = -1;  // SELECT, or the DISTINCT after it
    int distinct = -1;
    int top = -1;             // a TOP right after SELECT [DISTINCT]
    int from = -1;
    int fimDaLista = -1;      // end of the select list
    Clausula where, group, having;
    int conjunto = -1;        // the first UNION / EXCEPT / INTERSECT
    int order = -1;           // the ORDER of the main query (of the whole, after a set operator)
    int outra = -1;           // OPTION, FOR, COMPUTE
    int fimDoPrimeiro = -1;   // end of the first SELECT's last token before ORDER BY or a set operator
    int fimDoComando = 0;     // end of the last token that is no comment, before a ";"
};

std::vector<Token> Tokenizar(const QString &sql);
Estrutura Analisar(const QString &sql);
QString TextoDoLimite(int limite);

}
