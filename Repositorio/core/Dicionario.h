#pragma once
#include "platform/db/FieldType.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One table of the data dictionary. The table array ends with an empty entry (Nome null).
struct TInfoTabelaDicionario {
    QString Nome;
    QString Descricao;
    bool Geral = false; // never set by the loader: every dictionary table is a company table
    int PrimeiroCampo = 0;
    int PrimeiroIndice = 0;
};

// One field; each table's fields end with an empty entry (Nome null).
struct TInfoCampoDicionario {
    QString Nome;
    char Tipo = 0; // type letter, 0 when the column is empty
    int Tamanho = 0;
    int Decimais = 0;
    QString Titulo;
    QString ValoresAssumidos;
    QString Mascara;
    QString TabelaRelacionada;
    QString ChaveEstrangeira;
    QString DescEstrangeira;
    bool Chave = false;
    QString Item;
};

// One index line; each table's index lines end with an empty entry.
struct TInfoIndiceDicionario {
    QString Nome;
    QString Texto;
    bool Indicador1 = false;
    bool Indicador2 = false;
};

// The program's revision, which the dictionary file and the database must have.
int ObterRevisaoDoDicionario();

// The file is "QVR_Tessela.DicD" in the program's folder, unless TESSELA_DICIONARIO names
// another or DefinirArquivoDoDicionario was called (tests and tools).
QString ArquivoDoDicionario();
void DefinirArquivoDoDicionario(const QString &caminho);

void IniciarDicionario();
// The checks of the file that loading begins with (found, read, its version and revision),
// without reading the rest: the main window makes them at start and loads the dictionary
// when it connects or once it has shown.
void VerificarArquivoDoDicionario();
void CarregarDicionario();
bool DicionarioIniciado();
// Unloads, so that tests can load another file.
void FinalizarDicionario();
// Changes at every load and unload: what was looked up before points at entries that are gone.
quint64 GeracaoDoDicionario();

// Lookups return entries that live until the dictionary is unloaded; the column check of
// the data module widens Tamanho and Decimais through them.
TInfoTabelaDicionario *ObterInfoTabela(const QString &tabela);
TInfoCampoDicionario *ObterInfoCampoDaTabela(const QString &campo, const TInfoTabelaDicionario *tabela);
TInfoCampoDicionario *ObterInfoCampo(const QString &campo, const QString &tabelaOuSQL);
QString NomeTabelaDoDicionario(const QString &nome);
void ObterPropriedadesCampo(const QString &campo, const QString &tabela, QString &titulo, db::FieldType &tipo,
                            int &tamanho, QString &tabelaRelacionada, QString &chaveEstrangeira,
                            QString &descEstrangeira);
std::optional<QStringList> ListaDeValoresDoCampo(const QString &valores);
db::ColumnType ObterTipoColunaADO(const TInfoCampoDicionario &campo);
db::FieldType ObterTipoCampo(char tipo, int tamanho, int decimais);

// The fields of one table, without the empty entry that ends them; changeable for the
// column check.
std::vector<TInfoCampoDicionario *> CamposDaTabela(const TInfoTabelaDicionario *tabela);

// The loaded arrays, with their empty entries, for tools and checks.
const std::vector<TInfoTabelaDicionario> &TabelasDoDicionario();
const std::vector<TInfoCampoDicionario> &CamposDoDicionario();
const std::vector<TInfoIndiceDicionario> &IndicesDoDicionario();

// Building the file. A source table with its fields and index lines; Banco is the table
// line's database marker ("S" or "P" for the shared tables database, empty otherwise).
struct TFonteTabelaDicionario {
    QString Nome;
    QString Descricao;
    QString Banco;
    std::vector<TInfoCampoDicionario> Campos;
    std::vector<TInfoIndiceDicionario> Indices;
};

// The unscrambled text of a dictionary file: lines joined with CR LF.
QString MontarTextoDoDicionario(const std::vector<TFonteTabelaDicionario> &tabelas,
                                int revisao = ObterRevisaoDoDicionario());
// Writes the text as the file: Windows-1252 bytes, two hexadecimal digits each, scrambled.
void GravarArquivoDoDicionario(const QString &caminho, const QString &texto);
// The loaded tables as sources, with their fields and index lines, so that a tool or a test
// can write the dictionary again with tables of its own. Banco stays empty: the loader
// keeps no marker.
std::vector<TFonteTabelaDicionario> FontesDoDicionario();
// A readable source (UTF-8) whose lines are the file's text.
QString LerFonteDoDicionario(const QString &caminho);
