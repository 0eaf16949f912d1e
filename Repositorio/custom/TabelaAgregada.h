#pragma once
#include <QString>
#include <QStringList>

// The names and settings the table editor and the field editor derive from what is typed,
// without their windows. Names are identifiers of at most 30 characters (the columns' size).

// "minha tabela" gives "MinhaTabela"; a text that cannot become an identifier raises.
QString NomeDeTabelaAgregada(const QString &texto);
// The serial key of a user table: "id" + its name.
QString ChaveDaTabelaAgregada(const QString &tabela);
// The column of an item table holding its master's key: "id" + master + "Em" + table.
QString ChaveDeItemDaTabela(const QString &mestre, const QString &tabela);
// A field's technical name from its typed legend: "Valor do frete" gives "ValorDoFrete".
QString NomeDeCampoAgregado(const QString &texto);

// The index lines of a user table: its key, its master's key and its own lines, blank ones
// left out. Each becomes <tabela>Idx<n>, n counting the lines kept.
QString DefinicoesDosIndices(const QString &chave, const QString &chaveDeItem, const QString &indices);

// Size and decimals after the type letter is chosen: C keeps a size (30 when none) and no
// decimals; N keeps both when set, else 12 and 2; the others have neither.
struct TTamanhoDoCampo {
    int Tamanho = 0;
    int Decimais = 0;
};
TTamanhoDoCampo TamanhoAoEscolherTipo(QChar tipo, int tamanho, int decimais);
// "#,#0" and a decimal part of `decimais` zeros for N; empty for the others.
QString MascaraDoCampo(QChar tipo, int decimais);
// The refusal of a size or decimals below those of a dictionary field of letter C or N;
// empty when accepted. A dictionary column is only ever widened.
QString RecusaDoTamanhoDoDicionario(QChar tipoNoDicionario, int tamanhoNoDicionario, int decimaisNoDicionario,
                                    int tamanho, int decimais);
