/*
 * Lists the forecasts of a due-date range in an editable grid and saves each line as it is posted.
 * Pesquisar copies the result of ComandoDaMontagem into the local dataset qryDocfin and keeps the
 * values read of each forecast in lidas_. The dataset's beforePost and beforeDelete hooks call
 * GravarLinha and ExcluirLinha, which lock the forecast, compare what is stored with what was read
 * and refuse a conflict before writing. While lendo_ is set the hooks stay quiet, so filling the
 * list writes nothing. The full-screen dialog edits the same current line.
 */
#include "Sf/previsao/MontarPrevisaoFinanceira.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace sf::montagem {

namespace {

// The base of the table names: the detail tables are this name followed by CC or EV.
QString Tabela(bool receber) { return receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"); }
QString Pessoa(bool receber) { return receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"); }

// Pesquisar treats a filter text that starts with these words as no filter at all.
const QString kSemFiltro = QStringLiteral("Não há nenhum filtro definido");

db::Params Parametros(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(nome)).setValue(valor);
    return p;
}

// Takes the current row of `d` in the form Iguais compares. Null stays a null QVariant, so a
// missing amount can be told from 0, and text is trimmed so that padding does not count as a
// change.
TValores Valores(const db::Dataset &d)
{
    TValores v;
    for (const TColunaDaLinha &c : ColunasDaLinha()) {
        const db::Field &f = d.fieldByName(QString::fromLatin1(c.Campo));
        if (f.isNull())
            v.insert(QString::fromLatin1(c.Campo), QVariant());
        else if (c.Tipo == TColunaDaLinha::Numero)
            v.insert(QString::fromLatin1(c.Campo), f.asFloat());
        else if (c.Tipo == TColunaDaLinha::Data)
            v.insert(QString::fromLatin1(c.Campo), f.asDateTime());
        else
            v.insert(QString::fromLatin1(c.Campo), f.asString().trimmed());
    }
    return v;
}

// Text made only of blanks counts as not filled, like null.
bool Preenchido(const QVariant &v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }
bool Positivo(const QVariant &v) { return !v.isNull() && v.toDouble() > 0; }

// The forecast held for the transaction: its header row is taken first, so another workstation
// changing it waits for this one (or this one for it).
void Prender(db::Connection &c, bool receber, int numero)
{
    // Setting Tipo to itself changes no value but takes the row, and the number of rows affected
    // tells whether the forecast is still there and still of this type.
    const int presas = c.execute(QString::fromUtf8("update %1 set Tipo = Tipo where NUMINT = :N and Tipo = 'Previsão'").arg(Tabela(receber)),
                                 Parametros({{QStringLiteral("N"), numero}}));
    if (presas == 0)
        throw db::Error(QString::fromUtf8("A previsão %1 foi excluída por outra estação de trabalho; pesquise novamente.").arg(numero),
                        db::ErrorCategory::Conflict, 0);
    // Counted again under the lock, because the _NCC and _NEV of the list date from the search and
    // a row may have been added since.
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select (select count(*) from %1CC where NUMDOC = :N) as NCC, (select count(*) from %1EV where NUMDOC = :N) as NEV")
                 .arg(Tabela(receber)));
    d.paramByName(QStringLiteral("N")).setValue(numero);
    d.open();
    if (d.field(0).asInteger() > 1 || d.field(1).asInteger() > 1)
        throw EErro(QString::fromUtf8("A previsão %1 tem mais de um centro de custo ou categoria e não pode ser alterada nesta janela; "
                                      "altere-a em Previsão, Contas a %2.")
                        .arg(numero)
                        .arg(receber ? QStringLiteral("receber") : QStringLiteral("pagar")));
}

// The columns whose stored value is no longer what was read.
QStringList Alteradas(const TValores &gravada, const TValores &lida, const QStringList &colunas)
{
    QStringList alteradas;
    for (const TColunaDaLinha &c : ColunasDaLinha()) {
        const QString nome = QString::fromLatin1(c.Campo);
        // Only the columns asked for can raise a conflict; a difference in another one is let
        // pass.
        if (colunas.contains(nome) && !Iguais(c, gravada.value(nome), lida.value(nome)))
            alteradas << nome;
    }
    return alteradas;
}

// Expects to run after Prender and before the first real write, so the exception leaves nothing
// but the lock to be undone by the transaction guard. The message names the columns that differ.
void RecusarSeAlterada(int numero, const TValores &gravada, const TValores &lida, const QStringList &colunas)
{
    const QStringList alteradas = Alteradas(gravada, lida, colunas);
    if (!alteradas.isEmpty())
        throw db::Error(QString::fromUtf8("A previsão %1 foi alterada por outra estação de trabalho depois de lida (%2); nada foi gravado, "
                                          "pesquise novamente.")
                            .arg(numero)
                            .arg(alteradas.join(QStringLiteral(", "))),
                        db::ErrorCategory::Conflict, 0);
}

// "update <tabela> set A = :A, ... where <chave> = :N" for the pairs given; nothing without any.
void Atualizar(db::Connection &c, const QString &tabela, const QString &chave, int numero, const std::vector<std::pair<QString, QVariant>> &pares)
{
    // An empty list must end here, as the statement would otherwise have a SET with nothing after
    // it.
    if (pares.empty())
        return;
    QStringList sets;
    db::Params p;
    int i = 0;
    // Values travel as parameters V0, V1 and so on, while column names become part of the text and
    // so have to come from the code. LOCAL and VALOR on DOCPAG give "update DOCPAG set LOCAL =
    // :V0, VALOR = :V1 where NUMINT = :N".
    for (const auto &[coluna, valor] : pares) {
        const QString nome = QStringLiteral("V%1").arg(i++);
        sets << QStringLiteral("%1 = :%2").arg(coluna, nome);
        p.add(db::Param(nome)).setValue(valor);
    }
    p.add(db::Param(QStringLiteral("N"))).setValue(numero);
    c.execute(QStringLiteral("update %1 set %2 where %3 = :N").arg(tabela, sets.join(QStringLiteral(", ")), chave), p);
}

// Adds a row through an empty dataset and returns its NUMINT. Columns not in `pares` are left
// untouched, which is how GravarLinha omits an absent person or account.
int Inserir(db::Connection &c, const QString &tabela, const std::vector<std::pair<QString, QVariant>> &pares)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(QStringLiteral("select * from %1 where NUMINT = -1").arg(tabela));
    d.open();
    d.append();
    for (const auto &[coluna, valor] : pares)
        d.fieldByName(coluna).setValue(valor);
    d.post();
    // The identity is preferred; when it is not positive, the key is read from the posted row.
    const int numero = d.lastIdentity().toInt();
    return numero > 0 ? numero : d.fieldByName(QStringLiteral("NUMINT")).asInteger();
}

// The CC table takes both the cost centre and the category, the EV table only the category, so CC
// is bound only when the statement has it: `centro` has to agree with the table passed.
void InserirDetalhe(db::Connection &c, const QString &tabela, int numero, const TValores &linha, bool centro)
{
    const QString sql = centro ? QStringLiteral("insert into %1 (NUMDOC, CONTACC, CONTAEV, VALOR, VALPREV) values (:N, :CC, :EV, :V, :P)")
                               : QStringLiteral("insert into %1 (NUMDOC, CONTAEV, VALOR, VALPREV) values (:N, :EV, :V, :P)");
    db::Params p = Parametros({{QStringLiteral("N"), numero},
                               {QStringLiteral("EV"), linha.value(QStringLiteral("CONTAEV"))},
                               {QStringLiteral("V"), linha.value(QStringLiteral("VALOR"))},
                               {QStringLiteral("P"), linha.value(QStringLiteral("VALPREV"))}});
    if (centro)
        p.add(db::Param(QStringLiteral("CC"))).setValue(linha.value(QStringLiteral("CONTACC")));
    c.execute(sql.arg(tabela), p);
}

// Returns the first column of a one-row statement that has an :N parameter. GravarLinha also uses
// it for min(id), where a result of 0 or less means that there is no row.
int Contar(db::Connection &c, const QString &sql, int numero)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.paramByName(QStringLiteral("N")).setValue(numero);
    d.open();
    return d.field(0).asInteger();
}

} // namespace

// The columns that are read, compared and saved for a line. Each name must exist both in
// ComandoDaMontagem and in CamposDaMontagem, as Valores and ValoresDaLinha look it up in those
// datasets. A column added here is compared at once, but is written only when GravarLinha lists it
// too.
const std::vector<TColunaDaLinha> &ColunasDaLinha()
{
    using T = TColunaDaLinha;
    static const std::vector<TColunaDaLinha> colunas{
        {"CONTACC", T::Texto},  {"CONTAEV", T::Texto},  {"VALOR", T::Numero},   {"VALPREV", T::Numero}, {"DATAVENC", T::Data},
        {"LOCAL", T::Texto},    {"DATAEMI", T::Data},   {"OPERACAO", T::Texto}, {"CODDOC", T::Texto},   {"SERDOC", T::Texto},
        {"HISTORICO", T::Texto}, {"CODCONTA", T::Texto}, {"TOLPREV", T::Numero}, {"NUMCAD", T::Numero},
    };
    return colunas;
}

// Decides both what the user changed and what another workstation changed, so a difference it
// overlooks is neither saved nor reported.
bool Iguais(const TColunaDaLinha &coluna, const QVariant &a, const QVariant &b)
{
    switch (coluna.Tipo) {
    case TColunaDaLinha::Numero:
        if (a.isNull() != b.isNull())
            return false;
        // Amounts less than half a cent apart are equal, which absorbs floating-point noise: 10.00
        // and 10.004 match, 10.00 and 10.01 do not. Null and 0 were already told apart above.
        return a.isNull() || std::abs(a.toDouble() - b.toDouble()) < 0.005;
    case TColunaDaLinha::Data:
        if (a.isNull() != b.isNull())
            return false;
        return a.isNull() || a.toDateTime() == b.toDateTime();
    case TColunaDaLinha::Texto:
        break;
    }
    // For text, unlike numbers and dates, null and an empty string are equal, since a null
    // QVariant converts to an empty string.
    return a.toString().trimmed() == b.toString().trimmed();
}

// Names that begin with an underscore are descriptions looked up from a code and are not among the
// columns saved.
const std::vector<TColunaDaGrade> &ColunasDaGrade()
{
    static const std::vector<TColunaDaGrade> colunas{
        {"CONTACC", "Centro de Custo"}, {"_DESCCC", "Descrição centro de custo"},
        {"CONTAEV", "Categoria"},       {"_DESCEV", "Descrição categoria"},
        {"DATAVENC", "Vencimento"},     {"VALOR", "Valor"},
        {"VALPREV", "Previsão"},        {"LOCAL", "Local"},
        {"_DESCLC", "Descrição local"}, {"TOLPREV", "Tolerância"},
        {"HISTORICO", "Histórico"},
    };
    return colunas;
}

// The joins sit in a derived table so that `condicao` and `ordem` can name aliases such as _DESCCC
// or NUMCAD. The left joins keep a forecast without detail rows in the list, and one with 2 CC and
// 2 EV rows appears on 4 lines; _NCC and _NEV carry those counts so that the window can refuse to
// edit it.
QString ComandoDaMontagem(bool receber, const QString &condicao, const QString &ordem)
{
    // Written for payables; a receivable list is the same text on the receivable tables.
    QString sql = QString::fromUtf8(
        "select * from (select 'DOCPAG' as TABELA, h.NUMINT, h.NUMDOC, h.FATURA as Chave, c.CONTACC, e.CONTAEV, c.VALOR, c.VALPREV,"
        " h.DATAVENC, h.LOCAL, h.DATAEMI, h.OPERACAO, h.CODDOC, h.SERDOC, h.HISTORICO, h.CODCONTA, h.TOLPREV, h.FORNECEDOR as NUMCAD,"
        " l9.A09_DESCST as _DESCCC, ev.DESCEVENTO as _DESCEV, lc.DESCLOC as _DESCLC,"
        " (select count(*) from DOCPAGCC x where x.NUMDOC = h.NUMINT) as _NCC,"
        " (select count(*) from DOCPAGEV y where y.NUMDOC = h.NUMINT) as _NEV\n"
        "from DOCPAG h\n"
        "left join DOCPAGCC c on c.NUMDOC = h.NUMINT\n"
        "left join DOCPAGEV e on e.NUMDOC = h.NUMINT\n"
        "left join LCBA9 l9 on l9.CONTACC = c.CONTACC\n"
        "left join EVENTO ev on ev.CONTAEV = e.CONTAEV\n"
        "left join LOCAL lc on lc.LOCAL = h.LOCAL\n"
        "where h.Tipo = 'Previsão' and h.DATAVENC >= :DATAINI and h.DATAVENC <= :DATAFIM) t\n");
    // Replacing DOCPAG also turns DOCPAGCC, DOCPAGEV and the TABELA literal into their receivable
    // forms, and the alias NUMCAD hides the change of person column. It happens before the
    // condition is appended, so words typed in a filter are not replaced.
    if (receber) {
        sql.replace(QStringLiteral("DOCPAG"), QStringLiteral("DOCREC"), Qt::CaseInsensitive);
        sql.replace(QStringLiteral("FORNECEDOR"), QStringLiteral("CLIENTE"), Qt::CaseInsensitive);
    }
    sql += (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao) + u'\n';
    sql += ordem;
    return sql;
}

// Gives the ORDER BY for a clicked column, or an empty string for a blank or unknown name, which
// leaves the list unordered. VALOR gives "ORDER BY [VALOR],CONTACC,CONTAEV,DATAVENC"; the codes
// and descriptions in the table have tie-breakers of their own.
QString OrdemDaMontagem(const QString &coluna, const QStringList &colunas)
{
    static const std::vector<std::pair<const char *, const char *>> proprias{
        {"CONTACC", "ORDER BY CONTACC,CONTAEV,DATAVENC"},      {"CONTAEV", "ORDER BY CONTAEV,CONTACC,DATAVENC"},
        {"_DESCEV", "ORDER BY _DESCEV,_DESCCC,DATAVENC"},      {"_DESCCC", "ORDER BY _DESCCC,_DESCEV,DATAVENC"},
        {"_DESCLC", "ORDER BY _DESCLC,_DESCCC,_DESCEV,DATAVENC"},
    };
    const QString nome = coluna.trimmed();
    if (nome.isEmpty())
        return {};
    for (const auto &[campo, ordem] : proprias)
        if (nome.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(ordem);
    // only a column of the list orders it: a title never becomes statement text
    for (const QString &c : colunas)
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORDER BY [%1],CONTACC,CONTAEV,DATAVENC").arg(c);
    return {};
}

// The stored state of one forecast, read by the same statement as the list so that both sides of a
// comparison are built alike. An empty map means that no such forecast exists.
TValores LinhaGravada(db::Connection &c, bool receber, int numero)
{
    QString sql = ComandoDaMontagem(receber);
    // The text replaced must match the one in ComandoDaMontagem letter for letter; if they drift
    // apart, the statement keeps its date range and has no :N to bind.
    sql.replace(QStringLiteral("h.DATAVENC >= :DATAINI and h.DATAVENC <= :DATAFIM"), QStringLiteral("h.NUMINT = :N"));
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.paramByName(QStringLiteral("N")).setValue(numero);
    d.open();
    return d.isEmpty() ? TValores() : Valores(d);
}

// Inserts when `chave` is 0 or less and otherwise updates, returning the forecast's key in both
// cases. `linha` is what the user sees now and `lida` what was last read or saved; their
// difference is what gets written. An exception before the commit rolls back the header and the
// details together.
int GravarLinha(db::Connection &c, bool receber, int chave, const TValores &linha, const TValores &lida, const QDate &hoje)
{
    const QString tabela = Tabela(receber);
    const auto valor = [&](const char *nome) { return linha.value(QString::fromLatin1(nome)); };
    // A null or invalid issue date becomes the day passed in `hoje`; AntesDeGravar repeats this
    // choice on the line for a null one.
    const QVariant emissao = valor("DATAEMI").isNull() || !valor("DATAEMI").toDateTime().isValid() ? QVariant(hoje.startOfDay()) : valor("DATAEMI");
    db::TransactionGuard transacao(c);
    if (chave <= 0) {
        // VALORLCTO has no column in the list and is filled from VALOR, here and again in the
        // update below.
        std::vector<std::pair<QString, QVariant>> pares{{QStringLiteral("Tipo"), QString::fromUtf8("Previsão")},
                                                        {QStringLiteral("SITPGTO"), QStringLiteral("P")},
                                                        {QStringLiteral("VALORLCTO"), valor("VALOR")},
                                                        {QStringLiteral("DATAEMI"), emissao}};
        for (const char *c : {"CODDOC", "SERDOC", "LOCAL", "DATAVENC", "OPERACAO", "HISTORICO", "TOLPREV", "VALOR", "VALPREV"})
            pares.emplace_back(QString::fromLatin1(c), valor(c));
        // A missing or zero person is left out altogether, so no 0 is stored as a reference.
        if (Positivo(valor("NUMCAD")))
            pares.emplace_back(Pessoa(receber), valor("NUMCAD").toInt());
        if (Preenchido(valor("CODCONTA")))
            pares.emplace_back(QStringLiteral("CODCONTA"), valor("CODCONTA"));
        // The header comes first because both detail rows need its number in NUMDOC.
        const int numero = Inserir(c, tabela, pares);
        InserirDetalhe(c, tabela + QStringLiteral("CC"), numero, linha, true);
        InserirDetalhe(c, tabela + QStringLiteral("EV"), numero, linha, false);
        transacao.commit();
        return numero;
    }

    // The lock comes before the stored line is read: in the other order a change could slip in
    // between the comparison and the update.
    Prender(c, receber, chave);
    // Only what the line changed is written, and only over what was read of it.
    QStringList mudadas;
    for (const TColunaDaLinha &col : ColunasDaLinha())
        if (!Iguais(col, linha.value(QString::fromLatin1(col.Campo)), lida.value(QString::fromLatin1(col.Campo))))
            mudadas << QString::fromLatin1(col.Campo);
    // If VALOR was read as 100 and typed as 120, a stored 110 refuses the save and a stored 100
    // lets it go on. A change elsewhere to HISTORICO does not matter when this line left HISTORICO
    // alone, and it survives because that column is not written.
    RecusarSeAlterada(chave, LinhaGravada(c, receber, chave), lida, mudadas);
    const auto mudou = [&](const char *nome) { return mudadas.contains(QString::fromLatin1(nome)); };

    std::vector<std::pair<QString, QVariant>> cabecalho;
    for (const char *col : {"CODDOC", "SERDOC", "LOCAL", "DATAVENC", "OPERACAO", "HISTORICO", "TOLPREV", "VALPREV"})
        if (mudou(col))
            cabecalho.emplace_back(QString::fromLatin1(col), valor(col));
    // Both columns are written together so that VALORLCTO follows the amount.
    if (mudou("VALOR")) {
        cabecalho.emplace_back(QStringLiteral("VALOR"), valor("VALOR"));
        cabecalho.emplace_back(QStringLiteral("VALORLCTO"), valor("VALOR"));
    }
    if (mudou("DATAEMI"))
        cabecalho.emplace_back(QStringLiteral("DATAEMI"), emissao);
    if (mudou("NUMCAD") && Positivo(valor("NUMCAD")))
        cabecalho.emplace_back(Pessoa(receber), valor("NUMCAD").toInt());
    if (mudou("CODCONTA") && Preenchido(valor("CODCONTA")))
        cabecalho.emplace_back(QStringLiteral("CODCONTA"), valor("CODCONTA"));
    Atualizar(c, tabela, QStringLiteral("NUMINT"), chave, cabecalho);

    // The header and the two detail tables repeat some values, so the same changes are applied to
    // CC and then to EV.
    for (const bool centro : {true, false}) {
        const QString detalhe = tabela + (centro ? QStringLiteral("CC") : QStringLiteral("EV"));
        // Prender has already refused forecasts with more than one row per table, so the smallest
        // id is that of the only row.
        const int id = Contar(c, QStringLiteral("select min(id) from %1 where NUMDOC = :N").arg(detalhe), chave);
        // A forecast that lacks this detail row gets one with the line's full values, not just the
        // changed ones.
        if (id <= 0) {
            InserirDetalhe(c, detalhe, chave, linha, centro);
            continue;
        }
        std::vector<std::pair<QString, QVariant>> pares;
        // EV is not given CONTACC, which InserirDetalhe does not write there either. When only the
        // cost centre changed, the EV list stays empty and Atualizar does nothing.
        for (const char *col : {"CONTACC", "CONTAEV", "VALOR", "VALPREV"})
            if (mudou(col) && (centro || qstrcmp(col, "CONTACC") != 0))
                pares.emplace_back(QString::fromLatin1(col), valor(col));
        Atualizar(c, detalhe, QStringLiteral("id"), id, pares);
    }
    transacao.commit();
    return chave;
}

// Removes a forecast only when it is still exactly as read and no document realised it. A key of 0
// or less stands for a line that was not saved, so there is nothing to delete.
void ExcluirLinha(db::Connection &c, bool receber, int chave, const TValores &lida)
{
    if (chave <= 0)
        return;
    const QString tabela = Tabela(receber);
    db::TransactionGuard transacao(c);
    Prender(c, receber, chave);
    // All columns are compared here, unlike in GravarLinha: a deletion discards the whole
    // forecast, so a change elsewhere to any listed column has to stop it.
    QStringList todas;
    for (const TColunaDaLinha &col : ColunasDaLinha())
        todas << QString::fromLatin1(col.Campo);
    RecusarSeAlterada(chave, LinhaGravada(c, receber, chave), lida, todas);
    // a document naming the forecast would be left naming nothing
    if (Contar(c, QStringLiteral("select count(*) from REALIZACOES where FLUXO = '%1' and NUMPREV = :N").arg(receber ? QStringLiteral("+") : QStringLiteral("-")), chave) > 0)
        throw EErro(QString::fromUtf8("A previsão %1 foi realizada por um documento e não pode ser excluída.").arg(chave));
    const db::Params p = Parametros({{QStringLiteral("N"), chave}});
    // Details before the header, all in the transaction that holds the lock.
    c.execute(QStringLiteral("delete from %1EV where NUMDOC = :N").arg(tabela), p);
    c.execute(QStringLiteral("delete from %1CC where NUMDOC = :N").arg(tabela), p);
    c.execute(QString::fromUtf8("delete from %1 where NUMINT = :N and Tipo = 'Previsão'").arg(tabela), p);
    transacao.commit();
}

} // namespace sf::montagem

using namespace sf::montagem;

namespace {

// The list's own fields: those the statement reads, the descriptions and the counts of rows.
struct TCampoDaMontagem {
    const char *Nome;
    db::FieldType Tipo;
    // The length for String fields; the other types in the list pass 0.
    int Tamanho;
};
// The names match the aliases of ComandoDaMontagem, because Pesquisar copies by name and skips a
// column that has no field here.
const std::vector<TCampoDaMontagem> &CamposDaMontagem()
{
    using T = db::FieldType;
    static const std::vector<TCampoDaMontagem> campos{
        {"TABELA", T::String, 6},    {"NUMINT", T::Integer, 0},   {"NUMDOC", T::Integer, 0},    {"Chave", T::Integer, 0},
        {"CONTACC", T::String, 20},  {"CONTAEV", T::String, 20},  {"VALOR", T::Float, 0},       {"VALPREV", T::Float, 0},
        {"DATAVENC", T::DateTime, 0}, {"LOCAL", T::String, 3},    {"DATAEMI", T::DateTime, 0},  {"OPERACAO", T::String, 3},
        {"CODDOC", T::String, 3},    {"SERDOC", T::String, 3},    {"HISTORICO", T::String, 100}, {"CODCONTA", T::String, 10},
        {"TOLPREV", T::Float, 0},    {"NUMCAD", T::Integer, 0},   {"_DESCCC", T::String, 60},   {"_DESCEV", T::String, 60},
        {"_DESCLC", T::String, 40},  {"_NCC", T::Integer, 0},     {"_NEV", T::Integer, 0},
    };
    return campos;
}

QDateTime Inicio(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// The statement compares with <=, so the end has to reach the close of the day: 31/03 becomes
// 31/03 23:59:59.999, and a due date with a time on that day is still listed.
QDateTime Fim(const QDate &d) { return QDateTime(d, QTime(23, 59, 59, 999)); }

} // namespace

namespace {

// A lookup of `campo` over `lista` (code and description), opened on `conexao` when connected.
TDBEdicaoPesquisa *Pesquisa(QWidget *dono, const char *nome, db::DataSource &fonte, const char *campo, db::Dataset &lista,
                            db::Connection *conexao, const char *sql, const char *chave, const char *descricao, bool codigoPrimeiro = false)
{
    // `lista` belongs to the caller, and the control receives a pointer to it. Without an open
    // connection the list stays closed and the control is still created.
    lista.setLockType(db::LockType::ReadOnly);
    lista.setSql(QString::fromLatin1(sql));
    if (conexao && conexao->isConnected()) {
        lista.setConnection(conexao);
        lista.open();
    }
    auto *c = new TDBEdicaoPesquisa(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->DefinirDataSource(&fonte);
    c->DefinirDataField(QString::fromLatin1(campo));
    c->DefinirLookupTable(&lista);
    c->LookupField = QString::fromLatin1(chave);
    // a cell shows and takes the code, the description beside it in the list
    const QString codigo = QString::fromLatin1(chave) + QString::fromUtf8("\t9\tCódigo"),
                  texto = QString::fromLatin1(descricao) + QString::fromUtf8("\t40\tDescrição");
    // The column order differs by use: the grid cells ask for the code first, the dialog lets the
    // user look through the descriptions.
    c->Selected = codigoPrimeiro ? QStringList{codigo, texto} : QStringList{texto, codigo};
    c->CanBeBlank = true;
    return c;
}

}

// The controls are bound to the window's own data source, so what is typed changes the current
// line of the list. The dialog itself saves nothing; the database is written when that line is
// posted. `receber` only chooses the label of the person field.
TPedeDadosPrevisaoFinanceira::TPedeDadosPrevisaoFinanceira(QWidget *dono, db::DataSource &linha, bool receber) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeDadosPrevisaoFinanceira"));
    setWindowTitle(QString::fromUtf8("Dados da previsão"));
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    int n = 0;
    const auto rotulo = [&](const QString &texto, QWidget *w) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(w);
        grade->addWidget(l, n, 0);
        grade->addWidget(w, n++, 1);
    };
    // Returns the control so that a caller can adjust it, as done below for TOLPREV and SERDOC.
    const auto texto = [&](const char *campo, const QString &titulo) {
        auto *e = new TDBEdicao(this, QStringLiteral("edt") + QString::fromLatin1(campo), &linha, QString::fromLatin1(campo));
        rotulo(titulo, e);
        return e;
    };
    // a code with its lookup beside it
    const auto comPesquisa = [&](const char *campo, const QString &titulo, TDBEdicaoPesquisa *pesquisa) {
        auto *e = new TDBEdicao(this, QStringLiteral("edt") + QString::fromLatin1(campo), &linha, QString::fromLatin1(campo));
        auto *l = new QLabel(titulo, this);
        l->setBuddy(e);
        grade->addWidget(l, n, 0);
        grade->addWidget(e, n, 1);
        grade->addWidget(pesquisa, n++, 2);
    };
    // Two connections are in use: operations and accounts are read from Empresa, document types
    // from Geral. Either may be null, which Pesquisa accepts.
    db::Connection *empresa = ModuloDados ? &ModuloDados->Empresa : nullptr;
    db::Connection *geral = ModuloDados ? &ModuloDados->Geral : nullptr;
    cbxOperacao = Pesquisa(this, "cbxOperacao", linha, "OPERACAO", qryOperacoes, empresa, "select OPERACAO, DESCOPE from OPERACAO order by DESCOPE",
                           "OPERACAO", "DESCOPE");
    cbxConta = Pesquisa(this, "cbxConta", linha, "CODCONTA", qryContas, empresa, "select CODCONTA, NOMEBANCO from CONTA order by NOMEBANCO",
                        "CODCONTA", "NOMEBANCO");
    cbxDocumento = Pesquisa(this, "cbxDocumento", linha, "CODDOC", qryDocumentos, geral,
                            "select CODDOC, DESCDOC from DOCUMENT order by DESCDOC", "CODDOC", "DESCDOC");
    const auto data = [&](const char *campo, const QString &titulo) {
        auto *e = new TDBDataHora(this);
        e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(campo));
        e->DefinirDataSource(&linha);
        e->DefinirDataField(QString::fromLatin1(campo));
        rotulo(titulo, e);
    };
    comPesquisa("OPERACAO", QString::fromUtf8("Operação"), cbxOperacao);
    texto("HISTORICO", QString::fromUtf8("Histórico"));
    // the forecast a line inserted here wrote is known by its key
    auto *interno = new QLineEdit(this);
    interno->setObjectName(QStringLiteral("edtInterno"));
    interno->setReadOnly(true);
    if (db::Dataset *d = linha.dataset(); d && d->isActive() && !d->isEmpty()) {
        const int chave = d->fieldByName(QStringLiteral("Chave")).asInteger();
        interno->setText(QString::number(chave > 0 ? chave : d->fieldByName(QStringLiteral("NUMINT")).asInteger()));
    }
    rotulo(QString::fromUtf8("N° Interno"), interno);
    data("DATAEMI", QString::fromUtf8("Emissão"));
    texto("CONTACC", QStringLiteral("Centro de custo"));
    texto("CONTAEV", QStringLiteral("Categoria"));
    texto("LOCAL", QStringLiteral("Local"));
    texto("NUMCAD", receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    texto("VALOR", QStringLiteral("Valor"));
    texto("VALPREV", QStringLiteral("Previsto"));
    texto("TOLPREV", QString::fromUtf8("Tolerância"))->setMaxLength(2);
    data("DATAVENC", QStringLiteral("Vencimento"));
    comPesquisa("CODCONTA", QStringLiteral("Conta corrente prevista para quitação"), cbxConta);
    comPesquisa("CODDOC", QStringLiteral("Documento"), cbxDocumento);
    TDBEdicao *serie = texto("SERDOC", QString::fromUtf8("Série"));
    // textEdited is emitted for typing and not for setText, so the replacement does not call this
    // handler again. setText moves the cursor to the end, hence the saved position: without it, a
    // letter typed in the middle would throw the cursor out of place.
    connect(serie, &QLineEdit::textEdited, serie, [serie](const QString &t) {
        if (t != t.toUpper()) {
            const int cursor = serie->cursorPosition();
            serie->setText(t.toUpper());
            serie->setCursorPosition(cursor);
        }
    });
    layout->addLayout(grade);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    // Keeps Enter from pressing this button while it has the focus; Enter is used to move between
    // the fields.
    fechar->setAutoDefault(false);
    rodape->addWidget(fechar);
    layout->addLayout(rodape);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

// Accepting, Escape and closing the dialog all end in done, so each of them keeps what was typed.
// There is no way out of the dialog that discards a field.
void TPedeDadosPrevisaoFinanceira::done(int resultado)
{
    // what the box being typed holds goes into the line before the dialog goes
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        if (e->Link())
            e->Link()->updateRecord();
    for (TDBDataHora *e : findChildren<TDBDataHora *>())
        if (e->Link())
            e->Link()->updateRecord();
    QDialog::done(resultado);
}

void TPedeDadosPrevisaoFinanceira::keyPressEvent(QKeyEvent *e)
{
    // Enter moves on, as in the rest of the system's forms
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Returning here also keeps the key from QDialog, which would press a default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Sets up the local dataset and its hooks before the controls that display it, then the remembered
// settings. The search itself waits for FormShow.
TMontarPrevisaoFinanceira::TMontarPrevisaoFinanceira(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarPrevisaoFinanceira"));
    setWindowTitle(QString::fromUtf8("Montar previsão financeira"));
    // The rows live only in this dataset. Posting or deleting here reaches the database solely
    // through the hooks set below.
    qryDocfin.setLocal(true);
    for (const TCampoDaMontagem &c : CamposDaMontagem()) {
        db::Field &f = qryDocfin.addField(QString::fromUtf8(c.Nome), c.Tipo, c.Tamanho);
        if (c.Tipo == db::FieldType::Float)
            f.setDisplayFormat(QStringLiteral("#,#0.00"));
    }
    for (const TColunaDaGrade &c : ColunasDaGrade())
        qryDocfin.fieldByName(QString::fromLatin1(c.Campo)).setDisplayLabel(QString::fromUtf8(c.Titulo));
    // Has to follow the loop above, which gave TOLPREV the two-decimal format of the other Float
    // fields.
    qryDocfin.fieldByName(QStringLiteral("TOLPREV")).setDisplayFormat(QStringLiteral("0"));
    lida_.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        lida_.setConnection(&ModuloDados->Empresa);

    qryDocfin.beforeEdit.chain([this](db::Dataset &) { AntesDeEditar(); });
    // An exception thrown by AntesDeGravar stops the local post too, so the list does not show as
    // saved what the database refused.
    qryDocfin.beforePost.chain([this](db::Dataset &) {
        if (!lendo_)
            AntesDeGravar();
    });
    qryDocfin.beforeDelete.chain([this](db::Dataset &) { AntesDeExcluir(); });
    // a new forecast starts with its balance equal to its forecast amount
    qryDocfin.fieldByName(QStringLiteral("VALOR")).onChange.chain([this](db::Field &f) {
        // Only for a line being inserted: typing 500 there also sets VALPREV to 500, while
        // changing the amount of an existing forecast leaves its VALPREV alone.
        if (!lendo_ && qryDocfin.state() == db::DatasetState::Insert)
            qryDocfin.fieldByName(QStringLiteral("VALPREV")).setValue(f.value());
    });
    // Refreshes the description while a code is typed. During a search this is skipped, since the
    // statement already brings the descriptions.
    qryDocfin.fieldByName(QStringLiteral("CONTACC")).onChange.chain([this](db::Field &) {
        if (!lendo_)
            Descrever("CONTACC", "_DESCCC", centros_);
    });
    qryDocfin.fieldByName(QStringLiteral("CONTAEV")).onChange.chain([this](db::Field &) {
        if (!lendo_)
            Descrever("CONTAEV", "_DESCEV", categorias_);
    });
    qryDocfin.fieldByName(QStringLiteral("LOCAL")).onChange.chain([this](db::Field &) {
        if (!lendo_)
            Descrever("LOCAL", "_DESCLC", locais_);
    });

    auto *layout = new QVBoxLayout(this);
    auto *opcoes = new QGridLayout;
    cbxOrigem = new QComboBox(this);
    cbxOrigem->setObjectName(QStringLiteral("cbxOrigem"));
    // The order matters: index 1 means receivable in Pesquisar and in the remembered setting.
    cbxOrigem->addItems({QStringLiteral("Contas a pagar"), QStringLiteral("Contas a receber")});
    const auto data = [this](const char *nome) {
        auto *d = new TCampoDeData(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
        return static_cast<QDateEdit *>(d);
    };
    edtDe = data("edtDe");
    edtAte = data("edtAte");
    auto *lblDe = new QLabel(QStringLiteral("De:"), this);
    lblDe->setBuddy(edtDe);
    auto *lblAte = new QLabel(QString::fromUtf8("Até:"), this);
    lblAte->setBuddy(edtAte);
    opcoes->addWidget(cbxOrigem, 0, 0);
    opcoes->addWidget(new QLabel(QStringLiteral("Com vencimento"), this), 1, 0);
    opcoes->addWidget(lblDe, 0, 1);
    opcoes->addWidget(edtDe, 0, 2);
    opcoes->addWidget(lblAte, 1, 1);
    opcoes->addWidget(edtAte, 1, 2);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(60);
    opcoes->addWidget(memFiltro, 0, 3, 2, 1);
    auto *botoes = new QVBoxLayout;
    btnFiltros = new QPushButton(QStringLiteral("Filtros..."), this);
    btnFiltros->setObjectName(QStringLiteral("btnFiltros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    botoes->addWidget(btnFiltros);
    botoes->addWidget(btnPesquisar);
    opcoes->addLayout(botoes, 0, 4, 2, 1);
    opcoes->setColumnStretch(3, 1);
    layout->addLayout(opcoes);

    grdPrevisoes = new TGradeEdicao(this);
    grdPrevisoes->setObjectName(QStringLiteral("grdPrevisoes"));
    grdPrevisoes->setDataSource(&dtsDocfin);
    QStringList colunas;
    for (const TColunaDaGrade &c : ColunasDaGrade())
        colunas << QStringLiteral("%1\t14\t%2\t%3").arg(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo),
                                                        c.Campo[0] == '_' ? QStringLiteral("T") : QString());
    grdPrevisoes->setUseDatasetFields(false);
    grdPrevisoes->setSelected(colunas);
    grdPrevisoes->setTitleButtons(true);
    // the code cells choose from their lookups
    db::Connection *empresa = ModuloDados ? &ModuloDados->Empresa : nullptr;
    edtCentroCusto = Pesquisa(this, "edtCentroCusto", dtsDocfin, "CONTACC", qryCentros, empresa, "select CONTACC, A09_DESCST from LCBA9 order by CONTACC",
                              "CONTACC", "A09_DESCST", true);
    edtCategoria = Pesquisa(this, "edtCategoria", dtsDocfin, "CONTAEV", qryCategorias, empresa, "select CONTAEV, DESCEVENTO from EVENTO order by CONTAEV",
                            "CONTAEV", "DESCEVENTO", true);
    edtLocal = Pesquisa(this, "edtLocal", dtsDocfin, "LOCAL", qryLocais, empresa, "select LOCAL, DESCLOC from LOCAL order by LOCAL", "LOCAL",
                        "DESCLOC", true);
    // These are not part of the layout: they stay hidden until the grid uses them as cell editors.
    for (TDBEdicaoPesquisa *c : {edtCentroCusto, edtCategoria, edtLocal})
        c->hide();
    // Each entry names its control by object name, so the names given to Pesquisa above must stay
    // the same as these.
    grdPrevisoes->setControlType({QStringLiteral("CONTACC;CustomEdit;edtCentroCusto;F"), QStringLiteral("CONTAEV;CustomEdit;edtCategoria;F"),
                                  QStringLiteral("LOCAL;CustomEdit;edtLocal;F")});
    layout->addWidget(grdPrevisoes, 1);

    auto *rodape = new QHBoxLayout;
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnEditar = new QPushButton(QString::fromUtf8("Editar previsão em tela cheia <F3>"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    rodape->addWidget(btnListar);
    rodape->addWidget(btnEditar);
    rodape->addStretch(1);
    rodape->addWidget(btnFechar);
    layout->addLayout(rodape);
    resize(900, 500);

    // The button handlers that search, open dialogs or print go through Protegido, which receives
    // the name of the operation along with the work to do.
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarPrevisaoFinanceira::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(btnFiltros, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarPrevisaoFinanceira::btnFiltrosClick"), [this] { btnFiltrosClick(); }));
    connect(btnListar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarPrevisaoFinanceira::btnListarClick"), [this] { btnListarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    const auto editar = Protegido(this, QStringLiteral("TMontarPrevisaoFinanceira::btnEditarClick"), [this] { btnEditarClick(); });
    connect(btnEditar, &QPushButton::clicked, this, editar);
    connect(grdPrevisoes, &TGradeEdicao::duploClique, this, editar);
    // F3 is caught in eventFilter, because the key event goes to the grid that has the focus and
    // not to the window.
    grdPrevisoes->installEventFilter(this);
    // The field name is copied into the inner lambda, so the search does not depend on the field
    // while it closes and refills the dataset.
    connect(grdPrevisoes, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TMontarPrevisaoFinanceira::grdPrevisoesTitleButtonClick"),
                      [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t); });
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return ordem_; }, [this](const QString &t) { ordem_ = t; });
    // Any stored text other than "1" selects payables, so an empty or odd value still gives a
    // valid index.
    Memoria.addText(QStringLiteral("cbxOrigem.ItemIndex"), [this] { return QString::number(cbxOrigem->currentIndex()); },
                    [this](const QString &t) { cbxOrigem->setCurrentIndex(t == u"1" ? 1 : 0); });
    // A stored date that does not parse leaves the current one in place.
    for (QDateEdit *d : {edtDe, edtAte})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); },
                        [d](const QString &t) {
                            if (const QDate x = QDate::fromString(t, Qt::ISODate); x.isValid())
                                d->setDate(x);
                        });
    // The code tables are read once, while the window is built, for Descrever to use without a
    // query at each keystroke.
    LerDescricoes();
    InicializarCustomizacao();
}

// Child widgets are deleted by the QWidget destructor, after this class's own members. The grid
// therefore lets go of dtsDocfin first.
TMontarPrevisaoFinanceira::~TMontarPrevisaoFinanceira() { grdPrevisoes->setDataSource(nullptr); }

void TMontarPrevisaoFinanceira::LerDescricoes()
{
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return;
    const auto ler = [](const char *sql, std::map<QString, QString> &destino) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QString::fromLatin1(sql));
        d.open();
        // Keys are trimmed and upper-cased exactly as Descrever does, so "ab " typed in a cell
        // finds the entry stored as "AB".
        for (d.first(); !d.eof(); d.next())
            destino[d.field(0).asString().trimmed().toUpper()] = d.field(1).asString();
    };
    ler("select CONTACC, A09_DESCST from LCBA9", centros_);
    ler("select CONTAEV, DESCEVENTO from EVENTO", categorias_);
    ler("select LOCAL, DESCLOC from LOCAL", locais_);
}

void TMontarPrevisaoFinanceira::Descrever(const char *campo, const char *descricao, const std::map<QString, QString> &descricoes)
{
    // A field can only be set while the line is being edited or inserted.
    if (!qryDocfin.isEditing())
        return;
    const auto it = descricoes.find(qryDocfin.fieldByName(QString::fromLatin1(campo)).asString().trimmed().toUpper());
    // An unknown code clears the description instead of leaving that of the previous code; the
    // code itself is not refused here.
    qryDocfin.fieldByName(QString::fromLatin1(descricao)).setValue(it == descricoes.end() ? QVariant() : QVariant(it->second));
}

void TMontarPrevisaoFinanceira::FormShow()
{
    TJanela::FormShow();
    // The options and the first search belong to the first show only; showing the window again
    // keeps the list as it was. The flag is set before the work, so a failed search is not
    // repeated on the next show.
    if (pesquisou_)
        return;
    pesquisou_ = true;
    ExecutarProtegido(this, QStringLiteral("TMontarPrevisaoFinanceira::FormCreate"), [this] { LerOpcoesDaJanela(); });
    Pesquisar(ordem_);
}

namespace {
// Stands in for a line break, so that a filter of several lines fits in one name=value line.
const QString kQuebraDasOpcoes = QStringLiteral("__qdl__");
const QString kOpcoesDaMontagem = QStringLiteral("MontarPrevisaoFinanceira");
}

void TMontarPrevisaoFinanceira::LerOpcoesDaJanela()
{
    if (!ModuloDados)
        return;
    QStringList linhas;
    ModuloDados->LerOpcoes(kOpcoesDaMontagem, linhas);
    // nothing kept yet: what the registry gave stays
    if (linhas.isEmpty())
        return;
    QHash<QString, QString> valores;
    // Split at the first equals sign only, as values contain more of them:
    // "Info.Strings=Ordem=VALOR" gives the name Info.Strings and the value "Ordem=VALOR", which
    // the loop below splits again to get VALOR.
    for (const QString &l : linhas)
        valores.insert(l.section(u'=', 0, 0), l.section(u'=', 1));
    memFiltro->setPlainText(valores.value(QStringLiteral("memFiltro.Lines")).replace(kQuebraDasOpcoes, QStringLiteral("\n")));
    for (const QString &l : valores.value(QStringLiteral("Info.Strings")).replace(kQuebraDasOpcoes, QStringLiteral("\n")).split(u'\n'))
        if (l.section(u'=', 0, 0) == u"Ordem")
            ordem_ = l.section(u'=', 1).trimmed();
}

void TMontarPrevisaoFinanceira::GravarOpcoesDaJanela()
{
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return;
    // The names and the separator must match what LerOpcoesDaJanela reads. The dates and the
    // origin are not here; they are kept through Memoria.
    ModuloDados->GravarOpcoes(kOpcoesDaMontagem,
                              {QStringLiteral("memFiltro.Lines=") + memFiltro->toPlainText().replace(u'\n', kQuebraDasOpcoes),
                               QStringLiteral("Info.Strings=Ordem=") + ordem_});
}

void TMontarPrevisaoFinanceira::FormClose(TAcaoFechamento &acao)
{
    // Saving the options runs guarded and on its own, ahead of the base class's closing.
    ExecutarProtegido(this, QStringLiteral("TMontarPrevisaoFinanceira::FormClose"), [this] { GravarOpcoesDaJanela(); });
    TJanela::FormClose(acao);
}

void TMontarPrevisaoFinanceira::FormCloseQuery(bool &podeFechar)
{
    TJanela::FormCloseQuery(podeFechar);
    // The question is asked only when the base class agreed to close, so the user is not asked to
    // give up changes for a window that stays open.
    if (podeFechar)
        podeFechar = PodeAbandonar();
}

// Only the line being edited is at stake, since posted lines are already in the database. Returns
// true when there was nothing to lose or the user gave it up, in which case the edit is cancelled
// here.
bool TMontarPrevisaoFinanceira::PodeAbandonar()
{
    if (!qryDocfin.isEditing())
        return true;
    constexpr int Sim = 6;
    if (MensagemPergunta(QString::fromUtf8("A previsão foi alterada.\n\nVocê deseja continuar e perder as alterações ?"), 4 | 0x100) != Sim)
        return false;
    qryDocfin.cancel();
    return true;
}

void TMontarPrevisaoFinanceira::btnPesquisarClick()
{
    if (PodeAbandonar())
        Pesquisar(ordem_);
}

// Reads the range again and rebuilds the local list. `ordem` is a column name, not SQL. Nothing of
// the old list is discarded until the statement has opened, so a failing query leaves the previous
// lines in place.
void TMontarPrevisaoFinanceira::Pesquisar(const QString &ordem)
{
    TAmpulheta ampulheta;
    if (qryDocfin.isEditing())
        qryDocfin.cancel();
    const bool receber = cbxOrigem->currentIndex() == 1;
    const QString filtro = memFiltro->toPlainText();
    // The filter is translated against the fields of qryDocfin, whose names are also the columns
    // of the derived table it is applied to.
    const QString condicao = filtro.trimmed().isEmpty() || filtro.startsWith(kSemFiltro) ? QString() : MontarFiltroSQL(filtro, qryDocfin);
    const QString linhaDaOrdem = OrdemDaMontagem(ordem, qryDocfin.fieldNames());
    lida_.close();
    lida_.setSql(ComandoDaMontagem(receber, condicao, linhaDaOrdem));
    lida_.paramByName(QStringLiteral("DATAINI")).setValue(Inicio(edtDe->date()));
    lida_.paramByName(QStringLiteral("DATAFIM")).setValue(Fim(edtAte->date()));
    lida_.open();
    // Closes the reading dataset on every way out of the method, including an exception halfway
    // through the copy.
    db::CloseOnExit fechar(lida_);
    // Set only after the query opened. Saving goes by this and not by the combo box, so choosing
    // another origin without searching does not send the listed lines to the wrong table.
    Receber = receber;
    lidas_.clear();
    qryDocfin.disableControls();
    // Restores the hooks and the screen updates even when the copy throws. If lendo_ stayed true,
    // later edits would be posted locally without reaching the database.
    struct Religar {
        db::Dataset &d;
        bool &lendo;
        ~Religar()
        {
            lendo = false;
            d.enableControls();
        }
    } religar{qryDocfin, lendo_};
    // Must be set before the first append: with the hooks active, posting each line read would
    // save it again.
    lendo_ = true;
    qryDocfin.close();
    qryDocfin.open();
    for (lida_.first(); !lida_.eof(); lida_.next()) {
        qryDocfin.append();
        // Copied by name; a column without a field in the list is skipped.
        for (int i = 0; i < lida_.fieldCount(); ++i)
            if (db::Field *f = qryDocfin.findField(lida_.field(i).fieldName()))
                f->setValue(lida_.field(i).value());
        qryDocfin.post();
        // emplace keeps the first line of a forecast that appears on several. Those cannot be
        // edited here, so the others need no entry.
        if (const int n = lida_.fieldByName(QStringLiteral("NUMINT")).asInteger(); n > 0)
            lidas_.emplace(n, Valores(lida_));
    }
    qryDocfin.first();
    // Remembers the column only when it produced an order, so an unknown name is not marked in the
    // titles or stored for the next opening.
    ordem_ = linhaDaOrdem.isEmpty() ? QString() : ordem.trimmed();
    // the order column's title on the info background, the others cream
    grdPrevisoes->datasetModel()->setHighlightedTitle(ordem_, ui::infoTitleColour());
    grdPrevisoes->datasetModel()->setOtherTitlesColor(ui::creamTitleColour());
}

// The dialog works on a copy of the text, which goes back to the memo only when accepted. The list
// does not change until the next search.
void TMontarPrevisaoFinanceira::btnFiltrosClick()
{
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, qryDocfin);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    memFiltro->setPlainText(filtro);
}

void TMontarPrevisaoFinanceira::btnEditarClick()
{
    if (!qryDocfin.isActive())
        return;
    // The cell editor is closed first, because the dialog edits the same line through the same
    // data source. The side passed is that of the last search.
    grdPrevisoes->FecharEditor();
    TPedeDadosPrevisaoFinanceira dados(this, dtsDocfin, Receber);
    ui::runModal(&dados);
}

bool TMontarPrevisaoFinanceira::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdPrevisoes && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
        // Protegido returns a callable, which is run at once; Qt does not support exceptions
        // leaving an event handler. Returning true keeps the key from the grid.
        Protegido(this, QStringLiteral("TMontarPrevisaoFinanceira::grdPrevisoesKeyDown"), [this] { btnEditarClick(); })();
        return true;
    }
    return TJanela::eventFilter(objeto, evento);
}

void TMontarPrevisaoFinanceira::btnListarClick()
{
    // Prints the lines held in the local dataset, without querying again.
    if (qryDocfin.isActive())
        ImprimirLista(QString::fromUtf8("Previsões financeiras"), qryDocfin);
}

// Lines read by a search have NUMINT; a line inserted here gets its number in Chave when saved.
// NUMINT 812 gives 812, and no NUMINT with Chave 913 gives 913. The callers take 0 or less as not
// yet saved.
int TMontarPrevisaoFinanceira::ChaveDaLinha() const
{
    const int numint = qryDocfin.fieldByName(QStringLiteral("NUMINT")).asInteger();
    return numint > 0 ? numint : qryDocfin.fieldByName(QStringLiteral("Chave")).asInteger();
}

// Has to build values in the same form as Valores, because GravarLinha compares the two maps
// column by column; a difference in trimming or type would look like a change.
TValores TMontarPrevisaoFinanceira::ValoresDaLinha() const
{
    TValores v;
    for (const TColunaDaLinha &c : ColunasDaLinha()) {
        const db::Field &f = qryDocfin.fieldByName(QString::fromLatin1(c.Campo));
        const QString nome = QString::fromLatin1(c.Campo);
        if (f.isNull())
            v.insert(nome, QVariant());
        else if (c.Tipo == TColunaDaLinha::Numero)
            v.insert(nome, f.asFloat());
        else if (c.Tipo == TColunaDaLinha::Data)
            v.insert(nome, f.asDateTime());
        else
            v.insert(nome, f.asString().trimmed());
    }
    return v;
}

void TMontarPrevisaoFinanceira::AntesDeEditar()
{
    // The checks are meant for the user's edits, not for the lines being filled in by a search.
    if (lendo_)
        return;
    // one line cannot show a forecast of several rows: changing it here would change one of them
    if (qryDocfin.fieldByName(QStringLiteral("_NCC")).asInteger() > 1 || qryDocfin.fieldByName(QStringLiteral("_NEV")).asInteger() > 1)
        throw EErro(QString::fromUtf8("A previsão %1 tem mais de um centro de custo ou categoria e não pode ser alterada nesta janela; "
                                      "altere-a em Previsão, Contas a %2.")
                        .arg(ChaveDaLinha())
                        .arg(Receber ? QStringLiteral("receber") : QStringLiteral("pagar")));
}

// Writes the line to the database just before the local post. Afterwards it brings the line and
// lidas_ into step with what was stored, so that the same line can be changed again without a new
// search.
void TMontarPrevisaoFinanceira::AntesDeGravar()
{
    const bool inserindo = qryDocfin.state() == db::DatasetState::Insert;
    const int chave = ChaveDaLinha();
    // Only a line being inserted may lack a key. Without this check a change to a keyless line
    // would reach GravarLinha as an insert and create a second forecast.
    if (!inserindo && chave <= 0)
        throw EErro(QString::fromUtf8("Não é possível alterar registro porque a chave está nula, executar pesquisar e alterar"));
    TAmpulheta ampulheta;
    const TValores linha = ValoresDaLinha();
    const auto lida = lidas_.find(chave);
    // The server's date, so a wrong clock on the workstation does not reach the issue date.
    const QDate hoje = ModuloDados->ObterDataServidor();
    // A failure leaves the line as typed, still being edited.
    const int numero = GravarLinha(ModuloDados->Empresa, Receber, chave, linha, lida == lidas_.end() ? TValores() : lida->second, hoje);
    TValores gravada = linha;
    if (chave <= 0) {
        // later changes of this line find the forecast by its key
        lendo_ = true;
        qryDocfin.fieldByName(QStringLiteral("Chave")).setValue(numero);
        qryDocfin.fieldByName(QStringLiteral("TABELA")).setValue(Receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        // GravarLinha wrote one row in each detail table; these counts let AntesDeEditar accept
        // later changes.
        qryDocfin.fieldByName(QStringLiteral("_NCC")).setValue(1);
        qryDocfin.fieldByName(QStringLiteral("_NEV")).setValue(1);
        // GravarLinha stored today's date in place of the null one. The line and the kept copy
        // must say the same, or the next save would compare against a null issue date that is no
        // longer what is stored.
        if (qryDocfin.fieldByName(QStringLiteral("DATAEMI")).isNull()) {
            qryDocfin.fieldByName(QStringLiteral("DATAEMI")).setValue(hoje.startOfDay());
            gravada.insert(QStringLiteral("DATAEMI"), hoje.startOfDay());
        }
        lendo_ = false;
    }
    // Replaces the values first read. Otherwise a second change to the same column would find this
    // window's own earlier save in the database and report it as made by another workstation.
    lidas_[numero] = gravada;
}

void TMontarPrevisaoFinanceira::AntesDeExcluir()
{
    const int chave = ChaveDaLinha();
    // A line without a key simply leaves the list.
    if (chave <= 0)
        return;
    // Reused for its refusal: a forecast with several detail rows cannot be deleted through one of
    // its lines either.
    AntesDeEditar();
    const auto lida = lidas_.find(chave);
    TAmpulheta ampulheta;
    // a failure keeps the line, as the forecast stays
    ExcluirLinha(ModuloDados->Empresa, Receber, chave, lida == lidas_.end() ? TValores() : lida->second);
    // Reached only when the deletion succeeded; after an exception the values read stay available
    // for another attempt.
    lidas_.erase(chave);
}

// Entry point for opening the window: it is created with the main window as its owner and takes
// over the request object.
void AbrirMontarPrevisaoFinanceira(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarPrevisaoFinanceira(ui::mainWindow(), std::move(solicitante)));
}
