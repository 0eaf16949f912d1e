#pragma once
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <QVariantMap>
#include <span>

enum class TTipoDeAcaoGenerica : unsigned char {
    ConsultaSQL,    // AbrirConsultaSQL(title, statement)
    ListaBase,      // MostrarListaBase(title, statement, text-layout flag)
    GradeMostrar,   // TEdicaoTabelaEmGrid::Mostrar(table, caption), with its columns when given
    GradeConsultar, // TEdicaoTabelaEmGrid::Consultar(caption) over SQLDaGrade
    DocFinanceiro,  // AbrirEdicaoDocFinanceiro(table, group, module, kind), registered by the documents' module
    SituacaoDocFinanceiro, // AbrirMontarDocfinParaEdicaoSituacao(receivable, kind), likewise
};

// The action of a menu row that is only data (data/menu/menu.txt's argumentos), so the item
// works as soon as its tables exist.
struct TAcaoGenericaDoMenu {
    const char *Item;
    TTipoDeAcaoGenerica Tipo;
    const char *Titulo;    // the browse's or listing's title, the grid's caption
    const char *Tabela;    // the grid's table, the financial document's side
    const char *Instrucao; // the statement, up to where the operator's condition or the chart number goes
    const char *Cauda;     // what follows them
    bool TextoFTO;
    const char *CamposDaGrade;
    const char *CamposSomenteLeitura;
    const char *SQLDaGrade;
    const char *ColunaRestrita; // empty: every operator sees every row
    int TipoDeRestricao;        // TTipoRestricaoOperador, -1 without restriction
    bool PlanoEmVigor;          // the chart in force's number closes Instrucao
    const char *Aguarda;        // the table a new database does not have yet; empty when the row runs
    const char *Grupo;          // a financial document's group ("Cadastro" or "Movimento"), its
    const char *ModuloDoTipo;   // module code
    const char *NomeDoTipo;     // and kind name (empty for the plain document); the picker's kind
    bool Receber;               // the picker lists receivable documents, else payable ones
};

// The whole table in menu order (generated at build time).
std::span<const TAcaoGenericaDoMenu> AcoesGenericasDoMenu();
// Case is ignored; null for an item whose action is not generic.
const TAcaoGenericaDoMenu *AcaoGenericaDoItem(const QString &nome);
// The same by the item's row, for walks of the whole menu table.
const TAcaoGenericaDoMenu *AcaoGenericaDaLinha(TIdDoItem item);

// A statement with its bound values: the operator's codes and the chart's number never enter
// the text.
struct TInstrucaoDoItem {
    QString Sql;
    QVariantMap Parametros;
};
// The statement a browse or a listing runs for the logged-in operator.
TInstrucaoDoItem InstrucaoDaAcaoGenerica(const TAcaoGenericaDoMenu &acao);
// The same for a condition given (empty: none) and a chart number.
TInstrucaoDoItem MontarInstrucaoDaAcaoGenerica(const TAcaoGenericaDoMenu &acao, const QString &condicao,
                                               const QVariantMap &parametrosDaCondicao, int numeroDoPlano);

// Opens the row's window.
void ExecutarAcaoGenerica(const TAcaoGenericaDoMenu &acao);

// A module's browse, listing and grid rows, registered by the module before its own actions (an
// action of its own for an item replaces the row's). A row that awaits its table gets none: the
// item stays disabled and says which table it waits for. The financial documents' rows and their
// cancellation picker's are the documents' module's to register.
void RegistrarAcoesGenericasDoModulo(const QString &modulo);
// The rows of every module whose item has no action yet, once all modules registered theirs:
// a row works as soon as its tables exist, before its subsystem is built.
void RegistrarAcoesGenericasDoMenu();
