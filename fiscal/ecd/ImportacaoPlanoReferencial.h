#pragma once
// The referential chart of accounts of the ECD or of the FCONT replaced by a delimited text file:
// every line a record, six fields split off by the separator, the five the positions name.
#include <QString>

namespace db {
class Connection;
}

namespace fiscal::ecd {

enum class TPlanoReferencial { ECD, FCONT };

struct TOpcoesPlanoReferencial {
    QString Arquivo;
    QString Separador;  // empty: "|"
    int Conta = 0, Descricao = 1, IniValidade = 2, FimValidade = 3, Tipo = 5;
    TPlanoReferencial Plano = TPlanoReferencial::ECD;
};

// The file's text: UTF-8 or UTF-16 by its byte-order mark, else the ANSI code page.
QString TextoDoArquivoReferencial(const QByteArray &bytes);

// Replaces the chosen table's rows by the file's in one transaction, rolled back whole on any
// error (a file that cannot be read, a bad date, a position past the six fields); returns the
// number of rows imported.
int ImportarPlanoDeContasReferencial(db::Connection &conexao, const TOpcoesPlanoReferencial &opcoes);

}
