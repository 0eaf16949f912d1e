/*
 * Puts known rows straight into the databases with SQL, so a test can work out the report's
 * figures by hand. The parties go in through the general connection, while documents and model
 * lines go in through the company's. A document takes two inserts, one for itself and one for its
 * category share, joined by the same number. The helpers keep no state between calls and work on
 * the connection they are given. Expected figures become text here too, so they compare directly
 * with printed cells.
 */
#pragma once

// The cash-flow tests' fixtures: the documents, the models' lines, money as printed and the run's
// tables.

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include <initializer_list>

namespace fluxo_teste {

// A payable or receivable of supplier 7 or client 8, issued on 2025-12-01, with one category and
// cost-centre share of its whole value.
struct DocumentoDoFluxo {
    bool receber;
    int numint;
    const char *tipo, *situacao;
    // An invalid pagamento, written {} in a fixture, marks the document as unpaid.
    QDate vencimento, pagamento;
    // pago counts only when pagamento is valid, and previsto only when above zero; otherwise
    // neither is stored.
    double valor, pago, previsto;
    const char *categoria, *centro = "01";
};

// The documents' supplier 7 and client 8.
inline void InserirFornecedorECliente(db::Connection &geral)
{
    geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete'), (8, 'Cliente Oito')"));
}

inline void InserirDocumento(db::Connection &e, const DocumentoDoFluxo &d)
{
    // This name also yields the share table further down: DOCREC gives DOCRECCC, DOCPAG gives
    // DOCPAGCC.
    const QString tabela = d.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::Dataset ins;
    ins.setConnection(&e);
    // Table and party column are identifiers, which cannot be bound as parameters, so they are
    // spliced into the text.
    ins.setSql(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO, VALPREV) "
                              "values (:N, :T, :C, :E, :V, :VAL, :S, :P, :VP, :PR)")
                   .arg(tabela, d.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
    ins.paramByName(QStringLiteral("N")).setValue(d.numint);
    ins.paramByName(QStringLiteral("T")).setValue(QString::fromUtf8(d.tipo));
    ins.paramByName(QStringLiteral("C")).setValue(d.receber ? 8 : 7);
    ins.paramByName(QStringLiteral("E")).setValue(QDateTime(QDate(2025, 12, 1), QTime()));
    ins.paramByName(QStringLiteral("V")).setValue(QDateTime(d.vencimento, QTime()));
    ins.paramByName(QStringLiteral("VAL")).setValue(d.valor);
    ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(d.situacao));
    ins.paramByName(QStringLiteral("P")).setValue(d.pagamento.isValid() ? QVariant(QDateTime(d.pagamento, QTime())) : QVariant());
    // Tied to the date rather than the amount, so a pago given without a payment date is dropped.
    ins.paramByName(QStringLiteral("VP")).setValue(d.pagamento.isValid() ? QVariant(d.pago) : QVariant());
    ins.paramByName(QStringLiteral("PR")).setValue(d.previsto > 0 ? QVariant(d.previsto) : QVariant());
    ins.execSQL();
    db::Dataset cc;
    cc.setConnection(&e);
    cc.setSql(QStringLiteral("insert into %1CC (NUMDOC, CONTAEV, CONTACC, VALOR) values (:N, :E, :CC, :V)").arg(tabela));
    cc.paramByName(QStringLiteral("N")).setValue(d.numint);
    cc.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(d.categoria));
    cc.paramByName(QStringLiteral("CC")).setValue(QString::fromLatin1(d.centro));
    // The share takes the face value, not the amount paid: a receivable of 240 settled at 250
    // still gets a share of 240.
    cc.paramByName(QStringLiteral("V")).setValue(d.valor);
    cc.execSQL();
}

// One line of a model: its order, title, combination, kind and whether it totals.
template <typename Linha>
void InserirLinhaDoModelo(db::Connection &e, int modelo, const Linha &l)
{
    db::Dataset ins;
    ins.setConnection(&e);
    ins.setSql(QString::fromUtf8("insert into ModeloFluxoItens ([Número], Ordem, [Título], [Combinação], Tipo, Totalizador) "
                                 "values (:M, :O, :T, :C, :K, :S)"));
    ins.paramByName(QStringLiteral("M")).setValue(modelo);
    // The order arrives as text like the other four items; "5" is stored as 5, and text that is no
    // number would become 0.
    ins.paramByName(QStringLiteral("O")).setValue(QString::fromLatin1(l[0]).toInt());
    ins.paramByName(QStringLiteral("T")).setValue(QString::fromUtf8(l[1]));
    ins.paramByName(QStringLiteral("C")).setValue(QString::fromUtf8(l[2]));
    ins.paramByName(QStringLiteral("K")).setValue(QString::fromUtf8(l[3]));
    ins.paramByName(QStringLiteral("S")).setValue(QString::fromUtf8(l[4]));
    ins.execSQL();
}

// Money as the reports print it.
inline QString Reais(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
// Keeps the order given, so {1000, -20} becomes "1.000,00", "-20,00" and can be matched cell by
// cell.
inline QStringList Reais(std::initializer_list<double> v)
{
    QStringList s;
    for (double x : v)
        s << Reais(x);
    return s;
}

// How many of the tables the connection can read.
inline int TabelasQueExistem(db::Connection &e, const QStringList &tabelas)
{
    int n = 0;
    for (const QString &t : tabelas) {
        // One try per table, so a failed read leaves that table uncounted and the loop goes on to
        // the next.
        try {
            db::Dataset q(QStringLiteral("existe"));
            q.setConnection(&e);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(QStringLiteral("select count(*) from ") + t);
            q.open();
            // Reached only when the query opened; an empty table counts as well, since count(*)
            // still returns a row.
            ++n;
        } catch (const std::exception &) {
        }
    }
    return n;
}

} // namespace fluxo_teste
