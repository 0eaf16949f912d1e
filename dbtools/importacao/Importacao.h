#pragma once
// The import of another installation's data: its four modes, the run that hands each table or
// file to the importer of its mode with progress, cancel and an error list, the routines every
// importer shares, and the append of a folder's .DBF files.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

struct TInfoTabelaDicionario;
namespace db {
class Connection;
struct ColumnInfo;
}
namespace xbase {
class DbfTable;
}

namespace dbtools {

enum class EModoDeImportacao { Transferencia, VersaoDOS, Acrescentar, VendasCaixa };

struct TModoDeImportacao {
    EModoDeImportacao Modo;
    bool VersaoDOS;        // the boxes and the installation option that choose it
    bool Acrescentar;
    bool ImportarCaixa;    // PersonalizacaoCliente16
    bool Arquivos;         // its items are the .DBF files of a folder, else the dictionary's tables
    const char *Importador;
};
// "Acrescentar" decides whatever "Versão DOS" holds.
const std::vector<TModoDeImportacao> &ModosDeImportacao();
const TModoDeImportacao &ModoDaImportacao(bool versaoDos, bool acrescentar, bool importarCaixa);

// One row of the error list: "Tabela", "Campo", "Descrição", "Comando".
struct TErroDaImportacao {
    QString Tabela, Campo, Descricao, Comando;
};

// What the progress window gives a run. Every member may be left empty.
struct TAndamentoDaImportacao {
    std::function<void(const QString &)> Fase;
    std::function<bool()> Cancelado;
    std::function<void(const TErroDaImportacao &)> Erro;
    std::function<void(int maximo)> MaximoGeral;
    std::function<void()> AvancarGeral;
    std::function<void(int maximo)> MaximoDaTabela;
    std::function<void()> AvancarTabela;

    bool cancelado() const { return Cancelado && Cancelado(); }
    void erro(const QString &tabela, const QString &campo, const QString &descricao, const QString &comando) const;
};

// The bar's step for `maximo` items: 1 up to ten, else a tenth.
int PassoDaBarra(int maximo);

// The .DBF files of the folder (the current one when blank), upper-cased, by name.
QStringList ListarArquivosDbf(const QString &pasta);
// The files the others depend on first, in this order.
const QStringList &OrdemDaFrente();
void OrdenarArquivosDbf(QStringList &arquivos);
// A statement as the error list shows it: the bound values written in, for reading only.
QString TextoDoComando(const QString &sql, const QStringList &nomes, const QVariantList &valores);
// The position of the file's table in the dictionary, -1 when none (without regard to case).
int LocalizarTabelaNoDicionario(const QString &arquivo);
// The column of that name, else the first whose name cut to ten characters is it, as xBase
// names are at most ten long; null when none.
const db::ColumnInfo *LocalizarCampoDestino(const std::vector<db::ColumnInfo> &colunas, const QString &campo);
// The engine's failure of a step, as the operator reads it; nothing for a code of 0 or more.
QString MensagemDoMotor(int codigo, const QString &funcao, const QString &arquivo);
void VerificarErroDoMotor(int codigo, const QString &funcao, const QString &arquivo);

// The destination of a table copied whole (transfer and "Versão DOS"): its columns as the
// catalogue names them. An empty table is taken as it is; one row (a parameter row the new
// database came with) is removed; two or more refuse the table ("Tabela destino já contém mais
// de um registro"). The count and the removal are one transaction.
std::vector<db::ColumnInfo> PrepararTabelaDestino(db::Connection &destino, const TInfoTabelaDicionario &tabela);

// The items of a run: file names or table names, each with its dictionary entry (null when the
// dictionary has none).
struct TItemDaImportacao {
    QString Nome;
    const TInfoTabelaDicionario *Tabela = nullptr;
};
std::vector<TItemDaImportacao> ItensDaImportacao(const TModoDeImportacao &modo, const QString &pasta);

// Imports one item; a failure of the whole item is raised, single records it lists itself.
using TImportador = std::function<void(const TItemDaImportacao &)>;

struct TResultadoDaImportacao {
    bool Cancelada = false;
    bool Erro = false;   // an item raised, or an importer marked a failure
};

// Each item to the importer in order; an item that raises is listed under its table and the
// run goes on; a cancel ends the run after the item under way.
TResultadoDaImportacao ExecutarImportacao(const TModoDeImportacao &modo, const std::vector<TItemDaImportacao> &itens,
                                          const TImportador &importar, const TAndamentoDaImportacao &andamento);

// The append of one .DBF file to its table: every live record in one transaction with the
// file's digest, then committed, then the file moved into "Importado". A refused record, a
// cancel or a digest already imported rolls the file back and leaves it in place.
struct TOpcoesDoAcrescimo {
    QString Pasta;
    bool ConverterOem = false;   // "Converter para &Ansi"; otherwise the text is read as ANSI
    QString Operador;
    // Just before the commit; a test fails it there.
    std::function<void()> AntesDeConfirmar;
};
enum class EFimDoAcrescimo { Vazio, Importado, Recusado, NaoMovido };
EFimDoAcrescimo AcrescentarArquivoDbf(db::Connection &empresa, const TInfoTabelaDicionario &tabela, const QString &arquivo,
                                      const TOpcoesDoAcrescimo &opcoes, const TAndamentoDaImportacao &andamento);

// The former version's BSEBEM: each live record's slots in use become rows (asset, group,
// value, depreciation) in slot order. A refused row is listed with its statement and ends its
// record; the rows written before stay. A file without NUMBEM or C__SDOBSE is refused.
void ImportarBSEBEM(db::Connection &empresa, xbase::DbfTable &arquivo, const QString &caminho, const TAndamentoDaImportacao &andamento);

// One dictionary table from the former DOS version's file of its name (in `pastaEmpresa`, or
// `pastaGeral` for a table of the general database): the destination prepared, each live
// record converted field by field and inserted on its own. A numbered column the file gives
// keeps the file's numbers; one it lacks takes the running number of the records; either way
// the engine's numbering is set after them. A refused record is listed and the next follows; a
// field that cannot be converted is listed and stops the table; the file's fields the table
// lacks are listed once.
void ImportarTabelaVersaoDOS(db::Connection &destino, const TInfoTabelaDicionario &tabela, const QString &pastaEmpresa,
                             const QString &pastaGeral, const TAndamentoDaImportacao &andamento);

// The former version's cash sales, DOCREC.DBF and DOCRECIT.DBF of the company's folder, in one
// transaction: each sale a receivable "Venda" with one category and one cost-centre line, each
// item on the sale of its NUMCTRL among this run's sales (the stored receivables keep theirs). An
// item without a sale of the run, any refused row or a cancel rolls the whole run back; the two
// files' digest refuses the same pair again.
struct TResultadoDasVendasDoCaixa {
    int Vendas = 0;
    int Itens = 0;
};
TResultadoDasVendasDoCaixa ImportarVendasCaixa(db::Connection &empresa, const QString &pastaEmpresa, const QString &operador,
                                               const TAndamentoDaImportacao &andamento);
inline constexpr const char *kTipoVendasDoCaixa = "CAIXA";

// The kind the append keeps its digests under.
inline constexpr const char *kTipoAcrescimoDbf = "DBF";

}
