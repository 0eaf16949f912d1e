/*
 * Fills the tables of payable and receivable documents with small sets of rows and checks what the
 * delete procedures, the balance functions and the DOCFINO view make of them. The helpers turn
 * rows, values and errors into plain text, so one expected string serves whichever engine is
 * behind the connection. ExclusaoPorNumero runs the same scenario on DOCPAG and then on DOCREC,
 * comparing a text picture of the tables before and after each refused delete. Each case inserts
 * its own rows with fixed numbers and leaves some behind, so it needs a database where those
 * numbers are free.
 */
#pragma once
// The delete of a document by number, the balances of an advance and the view of the rows to
// settle, run alike on any company database the program made; each engine's test calls them.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

namespace casosdeexclusao {

// Gives a value the same text whatever type the engine returned it in, so an integer 400 and a
// double 400.0 both read "400".
inline QString texto(const QVariant &v)
{
    // Tested first because a null would otherwise turn into an empty text or a zero and be
    // mistaken for a real value.
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Fifteen significant digits keep amounts such as 249.75 exact while hiding the binary
        // noise of a double's last digits.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        // Trimmed so that the padding of a fixed-width column does not count as a difference.
        return v.toString().trimmed();
    }
}

inline void sql(db::Connection &c, const QString &s) { c.execute(s); }

// Every row of a statement, its values joined by '|', or the error.
inline QStringList linhas(db::Connection &c, const QString &s)
{
    QStringList out;
    try {
        // The statements carry their values in the text, so the parameter lookup has nothing to
        // give and answers with an empty QVariant.
        for (const QVariantList &l : c.session().execute(c, s, [](const QString &) { return QVariant(); }, 30).rows) {
            QStringList t;
            for (const QVariant &v : l)
                t << texto(v);
            out << t.join(u'|');
        }
    } catch (const db::Error &e) {
        // The error becomes a line of the result, which lets a test expect a failure in the same
        // way as a value.
        out << QStringLiteral("(erro) ") + e.message();
    }
    return out;
}

// First row only, its columns joined by '|'. A statement without rows gives "(sem linhas)", which
// cannot be confused with a row holding an empty text.
inline QString valor(db::Connection &c, const QString &s)
{
    const QStringList l = linhas(c, s);
    return l.isEmpty() ? QStringLiteral("(sem linhas)") : l.front();
}

// Empty when the procedure ran, else its error.
inline QString excluir(db::Connection &c, const char *procedimento, int numint)
{
    QVariantMap in{{QStringLiteral("NUMINT"), numint}}, out;
    std::vector<db::Rowset> rowsets;
    try {
        // The output values and rowsets are dropped: the callers judge the delete by its error and
        // by what the tables hold afterwards.
        c.session().call(c, QString::fromLatin1(procedimento), in, out, rowsets);
    } catch (const db::Error &e) {
        return e.message();
    }
    return {};
}

// What the delete may touch, as one text to compare before and after.
inline QString retrato(db::Connection &c, const QString &t)
{
    // Rows are joined by ';' and the five statements by '/', so two documents without SITADT begin
    // the text as "101|;102|". Each statement has an order by; without it the same rows could come
    // back in another order and look like a change.
    QStringList partes;
    for (const QString &s : {QStringLiteral("select NUMINT, coalesce(SITADT, '') from %1 order by NUMINT"),
                             QStringLiteral("select Id, NUMINT from %1VC order by Id"),
                             QStringLiteral("select NUMDOC, CONTAEV from %1EV order by NUMDOC"),
                             QStringLiteral("select NUMLCT from LCBA2Hdr order by NUMLCT"),
                             QStringLiteral("select A02_NUMLCT from LCBA2 order by A02_NUMLCT")})
        partes << linhas(c, QString(s).replace(QStringLiteral("%1"), t)).join(u';');
    return partes.join(u'/');
}

// For each side: a document with an instalment, a category and accounting entries on both is
// deleted whole and alone; the editor's refusals change nothing; a write-off's counter-document
// sets its advances open again; a number that names nothing is no error.
inline void ExclusaoPorNumero(db::Connection &c)
{
    // Second pass swaps the roles: t is the side under test and outra the opposite one, which
    // holds only the advance closed by the write-off.
    for (const char *lado : {"DOCPAG", "DOCREC"}) {
        SCOPED_TRACE(lado);
        const QString t = QString::fromLatin1(lado);
        const bool pagar = t == u"DOCPAG";
        const QString outra = pagar ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
        const QString chave = pagar ? QStringLiteral("ChaveDocpag") : QStringLiteral("ChaveDocrec");
        const char *procedimento = pagar ? "ExcluirDocpag" : "ExcluirDocrec";
        // Keeps the numbers of the two passes apart. With b = 100 the documents are 101 to 107,
        // the instalments 1001 to 1003 and the other side's advance 150; with b = 200 they are 201
        // to 207, 2001 to 2003 and 250.
        const int b = pagar ? 100 : 200;
        // Run in this order, one statement at a time. Document b + 1 is the one to be deleted; the
        // others each show one reason to refuse, or one row that must survive or change.
        for (const QString &s : {
                 // The first pass leaves its surviving entry 103 and its NF-e rows here, and the
                 // check of the remaining entries in the second pass expects 203 alone.
                 QStringLiteral("delete from LCBA2Hdr"), QStringLiteral("delete from LoteEnvioNFE"),
                 QStringLiteral("insert into %1 (NUMINT, Tipo, VALOR) values (%2, 'Comum', 100)").arg(t).arg(b + 1),
                 QStringLiteral("insert into %1VC (Id, NUMINT, VALOR, SITPGTO) values (%2, %3, 50, 'P')").arg(t).arg(b * 10 + 1).arg(b + 1),
                 QStringLiteral("insert into %1EV (NUMDOC, CONTAEV, VALOR) values (%2, '1.01', 150)").arg(t).arg(b + 1),
                 QStringLiteral("insert into LCBA2Hdr (NUMLCT, Tipo, %1) values (%2, 'Provisão', %3)").arg(chave).arg(b + 1).arg(b + 1),
                 QStringLiteral("insert into LCBA2Hdr (NUMLCT, Tipo, %1vc) values (%2, 'Quitação', %3)").arg(chave).arg(b + 2).arg(b * 10 + 1),
                 QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_D_C, A02_VALOR) values (%1, 'D', 100), (%2, 'C', 50)").arg(b + 1).arg(b + 2),
                 // another document's entry stays
                 QStringLiteral("insert into LCBA2Hdr (NUMLCT, Tipo, %1) values (%2, 'Provisão', %3)").arg(chave).arg(b + 3).arg(b + 2),
                 // settled through a bank entry, in an instalment
                 QStringLiteral("insert into %1 (NUMINT, Tipo, VALOR) values (%2, 'Comum', 10)").arg(t).arg(b + 2),
                 QStringLiteral("insert into %1VC (Id, NUMINT, VALOR, SITPGTO, NUMLANBCO) values (%2, %3, 10, 'Q', 77)").arg(t).arg(b * 10 + 2).arg(b + 2),
                 // inside an invoice
                 QStringLiteral("insert into %1 (NUMINT, Tipo, FATURA) values (%2, 'Comum', 8)").arg(t).arg(b + 3),
                 // an own NF-e authorised, and one only sent
                 QStringLiteral("insert into %1 (NUMINT, Tipo, ID_DADOSNFE20) values (%2, 'Comum', %2)").arg(t).arg(b + 4),
                 QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (%1, '5')").arg(b + 4),
                 QStringLiteral("insert into %1 (NUMINT, Tipo, ID_DADOSNFE) values (%2, 'Comum', %2)").arg(t).arg(b + 5),
                 QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (%1, '2')").arg(b + 5),
                 // an advance another document's instalment draws on
                 QStringLiteral("insert into %1 (NUMINT, Tipo, VALOR, SITPGTO) values (%2, 'Adiantamento', 300, 'Q')").arg(t).arg(b + 6),
                 QStringLiteral("insert into %1VC (Id, NUMINT, VALOR, SITPGTO, NUMADT) values (%2, %3, 30, 'A', %4)").arg(t).arg(b * 10 + 3).arg(b + 1).arg(b + 6),
                 // a write-off's counter-document, and the advance of the other side it closed
                 QStringLiteral("insert into %1 (NUMINT, Tipo, VALOR, SITADT) values (%2, 'Adiantamento', 40, 'D')").arg(t).arg(b + 7),
                 QStringLiteral("insert into %1 (NUMINT, Tipo, VALOR, SITADT, Id_PGRCGeradoAdt) values (%2, 'Adiantamento', 40, 'B', %3)").arg(outra).arg(b + 50).arg(b + 7),
             })
            sql(c, s);

        // A document that must not be deleted and the start of the message that says why.
        struct Recusa {
            int numint;
            QString mensagem;
        };
        // With b = 100: 102 has an instalment settled by bank entry 77, 103 is in invoice 8, 104
        // has its NF-e with status 5, and 106 is the advance that instalment 1003 of document 101
        // draws on.
        const Recusa recusas[] = {
            {b + 2, QStringLiteral("Este documento não pode ser excluído porque há um ou mais vencimentos quitados vinculados a lançamentos bancários")},
            {b + 3, QStringLiteral("Este documento não pode ser excluído porque está vinculado à fatura número 8")},
            {b + 4, QStringLiteral("Este registro não pode ser excluído, pois refere-se à uma Nota Fiscal Eletrônica de emissão própria")},
            {b + 6, QStringLiteral("Este adiantamento não pode ser excluído porque há vencimentos de outros documentos que o utilizam")},
        };
        // Taken after the inserts and before the first call, so all the refusals and the undone
        // delete are measured against the same state.
        const QString antes = retrato(c, t);
        for (const Recusa &r : recusas) {
            // Only the start is compared, as the message may go on with details. The second call
            // to excluir sits in the failure text and runs only when the check fails.
            EXPECT_TRUE(excluir(c, procedimento, r.numint).startsWith(r.mensagem)) << r.numint << ": " << excluir(c, procedimento, r.numint).toStdString();
            EXPECT_EQ(retrato(c, t).toStdString(), antes.toStdString()) << r.numint;
        }

        // Inside a caller's transaction the delete is the caller's to undo.
        {
            // The guard leaves its scope without a commit, so the delete is rolled back; the
            // picture compared after the block proves that the procedure did not commit by itself.
            db::TransactionGuard transacao(c);
            EXPECT_EQ(excluir(c, procedimento, b + 1), QString());
            // Inside the transaction the document is already gone, so the later comparison shows a
            // real undo and not a delete that did nothing.
            EXPECT_EQ(valor(c, QStringLiteral("select count(*) from %1 where NUMINT = %2").arg(t).arg(b + 1)), u"0");
        }
        EXPECT_EQ(retrato(c, t).toStdString(), antes.toStdString());

        // Its instalments that drew on the advance go with it, so the advance is free to go next.
        EXPECT_EQ(excluir(c, procedimento, b + 1), QString());
        EXPECT_EQ(valor(c, QStringLiteral("select count(*) from %1 where NUMINT = %2").arg(t).arg(b + 1)), u"0");
        // With b = 100, instalments 1001 and 1003 belonged to document 101 and are gone; 1002
        // belongs to 102 and stays.
        EXPECT_EQ(linhas(c, QStringLiteral("select Id from %1VC order by Id").arg(t)), (QStringList{QString::number(b * 10 + 2)}));
        EXPECT_EQ(valor(c, QStringLiteral("select count(*) from %1EV").arg(t)), u"0");
        // Entry b + 1 named the document and b + 2 its instalment, so both go, with their lines in
        // LCBA2. Entry b + 3 names document b + 2 and stays.
        EXPECT_EQ(linhas(c, QStringLiteral("select NUMLCT from LCBA2Hdr order by NUMLCT")), (QStringList{QString::number(b + 3)}));
        EXPECT_EQ(valor(c, QStringLiteral("select count(*) from LCBA2")), u"0");
        // The same call was refused above; only the instalment that drew on the advance has gone
        // since.
        EXPECT_EQ(excluir(c, procedimento, b + 6), QString());
        // An NF-e only sent does not hold the document.
        EXPECT_EQ(excluir(c, procedimento, b + 5), QString());

        EXPECT_EQ(excluir(c, procedimento, b + 7), QString());
        // The advance on the other side had SITADT 'B' and pointed to b + 7. Its situation must
        // return to 'N' and the link must be null, shown as '-' because a null would blank the
        // whole concatenated text.
        EXPECT_EQ(valor(c, QStringLiteral("select coalesce(SITADT, '') + '/' + coalesce(convert(varchar(10), Id_PGRCGeradoAdt), '-') from %1 where NUMINT = %2")
                               .arg(outra).arg(b + 50)),
                  u"N/-");

        EXPECT_EQ(excluir(c, procedimento, 99999), QString());
        // What remains are the three documents refused for reasons of their own; the fourth
        // refused one, b + 6, went once nothing drew on it.
        EXPECT_EQ(linhas(c, QStringLiteral("select NUMINT from %1 order by NUMINT").arg(t)),
                  (QStringList{QString::number(b + 2), QString::number(b + 3), QString::number(b + 4)}));
        // Removes advance b + 50 from the other side. Left in DOCREC by the first pass, 150 would
        // turn up in the second pass's list of remaining documents.
        sql(c, QStringLiteral("delete from %1").arg(outra));
    }
}

// An advance of 1,000.00 drawn on by 300 + 300: 400 open; written off, 400 written off and none
// open. Each side counts only its own instalments.
inline void SaldosDosAdiantamentos(db::Connection &c)
{
    // Both sides have an advance numbered 501, so a function that mixed the tables would show it:
    // DOCPAG has 1000 - 300 - 300 = 400 open and DOCREC 250 - 0.25 = 249.75.
    for (const QString &s : {QStringLiteral("insert into DOCPAG (NUMINT, Tipo, VALOR, VALORLCTO, SITPGTO) values (501, 'Adiantamento', 1000, 1000, 'Q')"),
                             QStringLiteral("insert into DOCPAG (NUMINT, Tipo, VALOR) values (502, 'Comum', 300)"),
                             QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, SITPGTO, NUMADT) values (502, 300, 'A', 501), (502, 300, 'A', 501)"),
                             QStringLiteral("insert into DOCREC (NUMINT, Tipo, VALOR, SITADT) values (501, 'Adiantamento', 250, 'N')"),
                             QStringLiteral("insert into DOCREC (NUMINT, Tipo, VALOR) values (503, 'Comum', 10)"),
                             QStringLiteral("insert into DOCRECVC (NUMINT, VALOR, SITPGTO, NUMADT) values (503, 0.25, 'A', 501)")})
        sql(c, s);
    struct Caso {
        const char *sql, *esperado;
    };
    // Before the write-off. The table name is accepted in lower case, an unknown number or a null
    // argument gives NULL, and a table that is neither side raises an error. The last query calls
    // the function for each row of a where clause: 400 is not the 1000 of VALORLCTO, so it counts
    // none.
    const Caso antes[] = {
        {"select dbo.ObterSaldoAdiantamento('DOCPAG', 501)", "400"},
        {"select dbo.ObterSaldoBaixaAdiantamento('DOCPAG', 501)", "0"},
        {"select dbo.ObterSaldoAdiantamento('docrec', 501)", "249.75"},
        {"select dbo.ObterSaldoAdiantamento('DOCPAG', 999)", "NULL"},
        {"select dbo.ObterSaldoAdiantamento('DOCPAG', null)", "NULL"},
        {"select dbo.ObterSaldoAdiantamento(null, 501)", "NULL"},
        {"select dbo.ObterSaldoAdiantamento('CADASTRO', 501)", "(erro) ObterSaldoAdiantamento: tabela inválida 'CADASTRO'"},
        {"select count(*) from DOCPAG where Tipo = 'Adiantamento' and dbo.ObterSaldoAdiantamento('DOCPAG', NUMINT) = VALORLCTO", "0"},
    };
    for (const Caso &k : antes)
        EXPECT_EQ(valor(c, QString::fromUtf8(k.sql)).toStdString(), k.esperado) << k.sql;
    // The write-off is made by its mark alone: no amount changes, yet the 400 must move from the
    // open balance to the written-off one.
    sql(c, QStringLiteral("update DOCPAG set SITADT = 'B' where NUMINT = 501"));
    EXPECT_EQ(valor(c, QStringLiteral("select dbo.ObterSaldoAdiantamento('DOCPAG', 501)")), u"0");
    EXPECT_EQ(valor(c, QStringLiteral("select dbo.ObterSaldoBaixaAdiantamento('DOCPAG', 501)")), u"400");
    // The DOCREC advance with the same number still has 'N', so nothing of it counts as written
    // off.
    EXPECT_EQ(valor(c, QStringLiteral("select dbo.ObterSaldoBaixaAdiantamento('DOCREC', 501)")), u"0");
}

// The document's own row and each further instalment, both sides; a blank situation pending.
inline void VisaoDosVencimentos(db::Connection &c)
{
    // Document 601 is worth 100, of which 60 is in its own row and 40 in the instalment. The blank
    // SITPGTO of 601 and the absent one of instalment 6021 are the two forms of "no situation"
    // that the view must show as 'P'.
    for (const QString &s : {QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAVENC, VALOR, VALORLCTO, SITPGTO, SITAUTQUI) "
                                            "values (601, 'Comum', 7, 'NF', 12, '2026-03-10', 60, 100, ' ', 'N')"),
                             QStringLiteral("insert into DOCPAGVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO, CODDOC, Historico) values (6011, 601, '2026-04-10', 40, 'Q', 'DP', 'Segunda')"),
                             QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, DATAVENC, VALOR, VALORLCTO, SITPGTO) "
                                            "values (602, 'Comum', 9, 'NFS', '2026-03-15', 70, 70, 'P')"),
                             QStringLiteral("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, \"Conta Para Cobrança\") values (6021, 602, '2026-05-15', 5, 3)")})
        sql(c, s);
    // A document's own row uses NUMINT as its Id. An instalment takes the partner, NUMDOC and
    // VALORLCTO from its document, but keeps its own CODDOC when it has one: 6011 shows 'DP',
    // while 6021 falls back to the document's 'NFS'. The fluxo is '-' for DOCPAG and '+' for
    // DOCREC, and style 103 writes the date as day/month/year.
    EXPECT_EQ(linhas(c, QStringLiteral("select NUMINT, Tabela, Id, fluxo, Numcad, CODDOC, coalesce(NUMDOC, 0), convert(varchar(10), DATAVENC, 103), Valor, "
                                       "VALORLCTO, sitpgto, coalesce(HISTORICO, ''), coalesce(\"Conta Para Cobrança\", 0) "
                                       "from DOCFINO where NUMINT in (601, 602) order by Tabela, Id")),
              (QStringList{u"601|DOCPAG|601|-|7|NF|12|10/03/2026|60|100|P||0"_qs, u"601|DOCPAGVC|6011|-|7|DP|12|10/04/2026|40|100|Q|Segunda|0"_qs,
                           u"602|DOCREC|602|+|9|NFS|0|15/03/2026|70|70|P||0"_qs, u"602|DOCRECVC|6021|+|9|NFS|0|15/05/2026|5|70|P||3"_qs}));
    // The filter must see the situation the view shows, since the table stores a blank. Of the two
    // rows of 601 only the document's own matches; its instalment is 'Q'.
    EXPECT_EQ(valor(c, QStringLiteral("select count(*) from DOCFINO where numint = 601 and Sitpgto = 'P' and sitautqui = 'N'")), u"1");
}

}
