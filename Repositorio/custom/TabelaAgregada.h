#pragma once
#include <QList>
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

// One aggregated field as the field editor stores it.
struct TCampoAgregado {
    QString Tabela, Nome, Titulo, Descricao;
    QChar Tipo = u'C';
    int Tamanho = 0, Decimais = 0, Ordem = 0;
    QString Mascara, TabelaRelacionada, ChaveEstrangeira;
    // The comma list of the values the field may take; a field with one has no relation.
    QString ValoresAssumidos;
    QString ChaveAuxiliar, DescEstrangeira, LookupQuery, LookupQueryAuxiliar;
};
// Stores the field's CampoAgr row (a new one, or the one of its table and name) and makes its
// column, in one transaction on the company connection: a column that cannot be made leaves
// no row, nor a changed one. A dictionary field's size and decimals are only ever widened.
// Returns the warning of a relation that could not be made; empty when all was done.
QString GravarCampoAgregado(const TCampoAgregado &campo);

// Removes the definition of a field: its CampoAgr row goes, its column stays with its data.
// A field of a table outside the dictionary that a procedure takes as a parameter is refused.
// Administrators only.
void ExcluirCampoAgregado(const QString &tabela, const QString &campo);

// The queries of a related field's rows, made from its related table, key, auxiliary key and
// description (the legends of those columns as aliases) where not already written. Nothing is
// made without a table and a key. Names must be plain identifiers.
struct TConsultasDeLookup {
    QString Principal, Auxiliar;
};
TConsultasDeLookup MontarConsultasDeLookup(const QString &tabela, const QString &chave, const QString &auxiliar,
                                           const QString &descricao, const TConsultasDeLookup &escritas);

// A comma list as rows of the list window, and back: the first row is always kept (an empty
// one as an empty item), a later empty one is dropped.
QStringList LinhasDaLista(const QString &lista);
QString ListaDasLinhas(const QStringList &linhas);

// The refusal of a table whose serial key is not known: its fields would have no key to hang on.
inline constexpr char MensagemSemChaveSerial[] =
    "Esta tabela não tem campo chave serial definido e portanto não pode ter campos agregados";

// A new user table as the table editor saves it: its name (the key is "id" + name), its master
// when it is an item table, its own index lines and its fields.
struct TTabelaAgregada {
    QString Nome, Titulo, Descricao, ItemDe, ItemChave, ItemModo, Indices;
    QList<TCampoAgregado> Campos;
    // The customisation row of a dictionary table (its name given by the opener, not typed).
    bool DoDicionario = false;
};
// The statements that make the table, in order: the table with its serial key, its master's
// key, one column per field, the relation of a field to a table outside the dictionary, the
// indexes (key, master's key, then the lines) and the grant.
QStringList ComandosDaTabelaAgregada(const TTabelaAgregada &tabela);
// Makes the table from those statements and then writes its TabAgr row and the CampoAgr rows
// of its fields, in one transaction on the company connection: a statement that fails leaves
// neither the table nor a row. Administrators only. Returns the TabAgr NUMERO.
// For a dictionary table (`DoDicionario`) only its row is written (key and master from the dictionary, no
// index lines) and its aggregated fields' columns are seen to; its own columns and indexes
// are never dropped or changed. One without a serial key is refused (MensagemSemChaveSerial).
int CriarTabelaAgregada(const TTabelaAgregada &tabela);

// The TabAgr row of an existing user table, as its editor starts from it.
TTabelaAgregada LerTabelaAgregada(const QString &nome);
// Stores an existing user table's title, description and index lines: its indexes rebuilt from
// those lines (key and master's key first) and its row, in one transaction on the company
// connection. A line the engine refuses (a unique index over repeated values) keeps the old
// indexes and the old row. The name, key and master are not changed here. Administrators only.
// A dictionary table's row stores only its title and description, without touching an index.
void AlterarTabelaAgregada(const TTabelaAgregada &tabela);
// "Definir índices" on an existing user table: its indexes rebuilt from `indices` (key and
// master's key first) and its INDICES stored, in one transaction; a refused line keeps the
// old indexes and the old lines. Administrators only.
void DefinirIndicesDaTabelaAgregada(const QString &nome, const QString &indices);
